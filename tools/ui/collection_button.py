"""The button that opens the collection screen, with its red dot, for any screen of the
level canvas. Called by the screen's generator with its prefab.

The dot ranks above the collection tiles' dots (rank 0), so it lights while any tile's
dot is lit, and on its own when some listed model is affordable as the screen shows.
"""

from prefab_builder import CIRCLE, ROUNDED, image, rect, ref, stretch, text

RED = [0.93, 0.16, 0.16, 1]
TEAL = [0.1, 0.62, 0.66, 1]
DOT_RANK = 1
# The menu's garage button: above both the tiles' dots and the collection button's.
GARAGE_DOT_RANK = 2


def red_dot(p, oid, parent, rank):
    p.add(oid, "Red Dot", parent, [
        rect((1, 1), pivot=(0.5, 0.5), pos=(-14, -14), size=(46, 46)), image(RED, CIRCLE, raycast=False),
        {"type": "RedDotIndicator", "fields": {"_levelId": rank}}])


def add_collection_button(p, oid, parent, pos, size=(240, 150), anchor=(0.5, 0)):
    p.add(oid, "Collection Button", parent, [
        rect(anchor, pos=pos, size=size), image(TEAL, ROUNDED, True), {"type": "Button"},
        {"type": "CollectionOpenButton", "fields": {"_redDot": ref(oid + "dot")}}])
    p.add(oid + "label", "Label", oid, [stretch(), text("收藏", 54)])
    red_dot(p, oid + "dot", oid, DOT_RANK)
    return oid


def add_garage_button_dot(p, oid):
    """Gives the menu's garage button (already added as `oid`) its CollectionButton and dot."""
    p.find(oid)["components"].append({"type": "CollectionButton", "fields": {"_redDot": ref(oid + "dot")}})
    red_dot(p, oid + "dot", oid, GARAGE_DOT_RANK)
