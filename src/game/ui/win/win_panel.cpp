/*
 * Fills the win screen once, when it starts: level number, coin counter, finish list and win
 * sound. The rows come from FinishList's order, and each takes one of three forms: blank, player
 * or bot. Name and flag lists are matched by index and may differ in length.
 */
#include "game/ui/win/win_panel.h"

#include <algorithm>

#include "game/car/car.h"
#include "game/core/key_save.h"
#include "game/race/game.h"
#include "game/ui/win/finish_list.h"
#include "game/ui/win/trick_coins.h"
#include "game/world/bot_nickname_info.h"
#include "game/world/sound_manager.h"

SM_DEFINE_COMPONENT(WinPanel) {
    f("_levelText", &WinPanel::_levelText);
    f("_trickCoinsPanel", &WinPanel::_trickCoinsPanel);
    f("_crown", &WinPanel::_crown);
    f("_names", &WinPanel::_names);
    f("_flags", &WinPanel::_flags);
}

void WinPanel::Start() {
    // The screen opens after the win raised the saved level, so it is the shown number
    // of the level just won.
    if (_levelText) _levelText->SetText("关卡 " + std::to_string(KeySave::GetInt(KeySave::level)));
    const Game* game = Game::Instance();
    // Without a race there is nothing to count or rank, so the rows are blanked and neither the
    // coin counter nor the win sound starts.
    if (!game) {
        Log::Warning("WinPanel: no race in this scene; the finish list stays empty");
        FillRows({});
        return;
    }
    if (_trickCoinsPanel)
        _trickCoinsPanel->UpdateValues(game->PlayerTrickCoins(), game->LevelCoins(), CountDelay);
    FillRows(FinishList::Order(*game));
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayWin();
}

void WinPanel::FillRows(const std::vector<Car*>& cars) {
    // A different number of cars is only reported: missing ones leave blank rows, and cars beyond
    // the last row are not shown.
    if (cars.size() != static_cast<std::size_t>(FinishList::Rows))
        Log::Warning("WinPanel: a race holds " + std::to_string(FinishList::Rows) +
                     " cars, this one " + std::to_string(cars.size()));
    // The longer list sets the row count, so a name without a flag, or a flag without a name, is
    // still filled or cleared.
    const std::size_t rows = std::max(_names.size(), _flags.size());
    for (std::size_t row = 0; row < rows; ++row)
        FillRow(row, row < cars.size() ? cars[row] : nullptr);
}

void WinPanel::FillRow(std::size_t row, Car* car) {
    engine::Text* name = row < _names.size() ? _names[row].Get() : nullptr;
    engine::Image* flag = row < _flags.size() ? _flags[row].Get() : nullptr;
    if (!car) {
        if (name) name->SetText("");
        if (flag) flag->gameObject().SetActive(false);
        return;
    }
    if (FinishList::IsPlayer(*car)) {
        // The crown is switched only here, in the player's row: on for row 0, off for any other. A
        // list without the player leaves it as it was.
        if (_crown) _crown->SetActive(row == 0);
        if (flag) flag->gameObject().SetActive(false);
        if (name) {
            name->SetText(PlayerName);
            name->color = PlayerNameColor;
        }
        return;
    }
    const BotNicknameInfo* info = BotNicknameInfo::FindOn(car->gameObject());
    if (!info)
        Log::Warning("WinPanel: \"" + car->gameObject().name +
                     "\" has no nickname label; its row stays blank");
    if (flag) {
        // An empty flag name hides the image, so no sprite is set from an empty string.
        const bool hasFlag = info && !info->Flag().empty();
        flag->gameObject().SetActive(hasFlag);
        if (hasFlag) flag->SetSprite(info->Flag());
    }
    if (name) {
        name->SetText(info ? info->Name() : "");
        // Goes back to white, because on a repeated fill this row may still have the player's
        // colour.
        name->color = glm::vec4(1.0f);
    }
}
