"""The button that opens the collection screen, with its red dot, for any screen of the
level canvas. Called by the screen's generator with its ui helpers (add/rect/image/text).

The dot ranks above the collection tiles' dots (rank 0), so it lights while any tile's
dot is lit, and on its own when some listed model is affordable as the screen shows.
"""

RED = [0.93, 0.16, 0.16, 1]
TEAL = [0.1, 0.62, 0.66, 1]
DOT_RANK = 1
# The menu's garage button: above both the tiles' dots and the collection button's.
GARAGE_DOT_RANK = 2


def red_dot(ui, oid, parent, rank):
    ui.add(oid, "Red Dot", parent, [
        ui.rect((1, 1), pivot=(0.5, 0.5), pos=(-14, -14), size=(46, 46)), ui.image(RED, ui.CIRCLE, raycast=False),
        {"type": "RedDotIndicator", "fields": {"_levelId": rank}}])


def add_collection_button(ui, oid, parent, pos, size=(240, 150), anchor=(0.5, 0)):
    ui.add(oid, "Collection Button", parent, [
        ui.rect(anchor, pos=pos, size=size), ui.image(TEAL, ui.ROUNDED, True), {"type": "Button"},
        {"type": "CollectionOpenButton", "fields": {"_redDot": {"ref": oid + "dot"}}}])
    ui.add(oid + "label", "Label", oid, [ui.stretch(), ui.text("收藏", 54)])
    red_dot(ui, oid + "dot", oid, DOT_RANK)
    return oid


def add_garage_button_dot(ui, oid):
    """Gives the menu's garage button (already added as `oid`) its CollectionButton and dot."""
    button = next(o for o in ui.objects if o["id"] == oid)
    button["components"].append({"type": "CollectionButton", "fields": {"_redDot": {"ref": oid + "dot"}}})
    red_dot(ui, oid + "dot", oid, GARAGE_DOT_RANK)
