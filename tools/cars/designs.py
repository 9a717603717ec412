"""All car designs, in palette order (player models by skin id, then bot-only models)."""

import designs_bot
import designs_player


def all_designs():
    return designs_player.DESIGNS + designs_bot.DESIGNS
