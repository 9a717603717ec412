#!/usr/bin/env python3
"""Writes the collection screen: the car models in a strip of tiles, the viewed model in
the viewer's picture, and the action area (buy, buy by ad, the upgrade box, the top-level
text). The level canvas places it once, switched off; a button opens it.

Writes  assets/Resources/Prefabs/UI/Collection Panel.json

Layout, top to bottom on the 1080 x 1920 reference screen: the title with the way out
and the coins; the car viewer's picture; the action area; the strip along the bottom.
A tile shows the model's icon ("Sprites/Cars/<name>", made by stunt-merge --make-icons),
its name and three figures (health, speed, steering at its saved level); a gold frame on
the viewed tile, a lock on a model not owned, a tick on the race car's and a red dot when
the coins at hand buy or upgrade it. The upgrade box has five pips, one per upgrade level
(level L lights L + 1), the figures now with what the next step adds, and the step's
coin or ad button.

Run from the repository root: python3 tools/ui/gen_collection_panel.py
"""

from prefab_builder import (BACK, CIRCLE, DIM, GOLD, MIDDLE_LEFT, MIDDLE_RIGHT, RING, ROUNDED, WHITE, Prefab,
                            button_body, group, image, rect, ref, stretch, text)

BUTTON_ON = "Sprites/UI/Button Green"
BUTTON_OFF = "Sprites/UI/Button Grey"
BACKDROP = [0.09, 0.11, 0.17, 0.97]
CARD = [0.2, 0.24, 0.34, 1]
PANEL = [1, 1, 1, 0.07]
GAIN = [0.45, 0.95, 0.45, 1]
RED = [0.93, 0.16, 0.16, 1]
MUTED = [1, 1, 1, 0.7]
PURPLE = [0.56, 0.33, 0.86, 1]

# The strip's tiles.
SLOT_W, SLOT_H = 300, 440
SLOT_SPACING = 24
STRIP_PADDING = 30
PIPS = 5  # upgrade levels 0 to 4

SLOT_DOT_RANK = 0  # the tiles' dots; a button's dot that follows them ranks higher

p = Prefab()
add = p.add


def sliced(color, sprite=ROUNDED, raycast=True):
    return image(color, sprite, True, raycast)


def coin_price(oid, parent, x, size=46, font=56):
    """A coin and a price label to its right, centred on x in the parent."""
    add(oid + "coin", "Coin", parent, [rect(pos=(x - 88, 0), size=(size, size)), image(GOLD, CIRCLE, raycast=False)])
    add(oid, "Price", parent, [rect(pos=(x + 30, 0), size=(160, 90)), text("0", font, align=MIDDLE_LEFT)])
    return oid


def coin_button(oid, name, parent, label, pos, size, price_id, anchor=(0.5, 0.5)):
    """A green button with a caption on its left half and a coin price on its right."""
    add(oid, name, parent, [rect(anchor, pos=pos, size=size), image(WHITE, BUTTON_ON, True), button_body()])
    add(oid + "label", "Label", oid, [rect(pos=(-size[0] * 0.22, 0), size=(size[0] * 0.5, size[1])),
                                      text(label, 60)])
    coin_price(price_id, oid, size[0] * 0.2)


def ad_button(oid, name, parent, label, pos, size, anchor=(0.5, 0.5)):
    add(oid, name, parent, [rect(anchor, pos=pos, size=size), sliced(PURPLE), button_body()])
    add(oid + "label", "Label", oid, [stretch(), text("▶ " + label, 56)])


def header():
    add("title", "Title", "root", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -55), size=(600, 130)), text("收藏", 88)])
    add("close", "Close Button", "root", [rect((0, 1), pivot=(0, 1), pos=(40, -40), size=(130, 130)),
                                          sliced(DIM), button_body(BACK)])
    add("closelabel", "Label", "close", [stretch(), text("✕", 64)])
    p.coins_box("", "root", pos=(-40, -50))


def car_view():
    # The viewer camera's picture (768 x 508) at the width of the screen.
    add("view", "Car View", "root", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170), size=(968, 640)),
                                     {"type": "RawImage", "fields": {"raycastTarget": False}}])
    # Which model is on show, locked or not.
    add("viewname", "Car Name", "view", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(900, 90)),
                                         text("", 60)])


def figure_row(prefix, parent, caption, y):
    """One figure of the upgrade box: caption, the value now and the next step's gain."""
    add(prefix + "caption", caption + " Caption", parent,
        [rect(pos=(-330, y), size=(220, 70)), text(caption, 48, MUTED, MIDDLE_LEFT)])
    add(prefix, caption + " Value", parent, [rect(pos=(-60, y), size=(200, 70)), text("0", 56, align=MIDDLE_RIGHT)])
    add(prefix + "add", caption + " Gain", parent, [rect(pos=(130, y), size=(160, 70)), text("+0", 52, GAIN, MIDDLE_LEFT)])


def upgrade_box():
    add("upgrade", "Upgrade Panel", "root", [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -830), size=(1000, 540)), sliced(PANEL, raycast=False),
        {"type": "CollectionUpgradePanel", "fields": {
            "_progressBar": ref("pips"), "_buyButton": ref("upbuy"), "_adsButton": ref("upads"),
            "_disableBuyBtnSprite": BUTTON_OFF, "_upgradePriceText": ref("upprice"),
            "_speedText": ref("speed"), "_addSpeedText": ref("speedadd"),
            "_healthText": ref("health"), "_addHealthText": ref("healthadd"),
            "_steeringText": ref("steer"), "_addSteeringText": ref("steeradd")}}])
    add("levelcaption", "Level Caption", "upgrade", [rect(pos=(-330, 200), size=(220, 70)),
                                                     text("等级", 48, MUTED, MIDDLE_LEFT)])
    add("pips", "Level Pips", "upgrade", [rect(pos=(80, 200), size=(PIPS * 76, 70)),
                                          {"type": "PointProgressBar", "fields": {"_activeSprite": CIRCLE}}])
    for i in range(PIPS):
        add("pip%d" % i, "Pip %d" % (i + 1), "pips",
            [rect(pos=(-(PIPS - 1) * 38 + i * 76, 0), size=(56, 56)), image(GOLD, RING, raycast=False)])
    figure_row("speed", "upgrade", "速度", 110)
    figure_row("health", "upgrade", "生命", 35)
    figure_row("steer", "upgrade", "操控", -40)
    coin_button("upbuy", "Upgrade Button", "upgrade", "升级", (0, -165), (560, 150), "upprice")
    ad_button("upads", "Upgrade Ads Button", "upgrade", "看广告升级", (0, -165), (620, 150))


def action_area():
    # In the middle of the area under the picture, where the upgrade box stands.
    coin_button("buy", "Buy Button", "root", "购买", (0, -1100), (560, 170), "price", anchor=(0.5, 1))
    ad_button("ads", "Ads Button", "root", "看广告解锁", (0, -1100), (620, 170), anchor=(0.5, 1))
    add("maxlevel", "Max Level Text", "root", [rect((0.5, 1), pos=(0, -1100), size=(900, 140)),
                                               text("已满级", 80, GOLD)])
    upgrade_box()


def strip():
    # The window spans the screen with its pivot on the left edge, so the strip's place
    # is its left edge's distance from the screen's left edge.
    add("window", "Car Strip", "root", [
        rect((0, 0), (1, 0), pivot=(0, 0.5), pos=(0, 290), size=(0, SLOT_H + 40)),
        image([0, 0, 0, 0]), {"type": "CarStripScroll", "fields": {"_content": ref("content")}}])
    add("content", "Content", "window", [
        rect((0, 0.5), pivot=(0, 0.5), size=(SLOT_W, SLOT_H)),
        {"type": "HorizontalLayoutGroup", "fields": {
            "padding": [STRIP_PADDING, STRIP_PADDING, 0, 0], "spacing": SLOT_SPACING, "childAlignment": MIDDLE_LEFT,
            "controlChildWidth": False, "controlChildHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}}])


def frame_bars(parent):
    """The gold frame of the viewed tile: four bars along its edges."""
    t = 10
    for name, a_min, a_max, pivot, size in (
            ("Top", (0, 1), (1, 1), (0.5, 1), (0, t)), ("Bottom", (0, 0), (1, 0), (0.5, 0), (0, t)),
            ("Left", (0, 0), (0, 1), (0, 0.5), (t, 0)), ("Right", (1, 0), (1, 1), (1, 0.5), (t, 0))):
        add(parent + name.lower(), name, parent, [rect(a_min, a_max, pivot=pivot, size=size),
                                                  image(GOLD, raycast=False)])


def slot_figure(prefix, caption, y):
    add(prefix + "caption", caption + " Caption", "slot",
        [rect(pos=(-70, y), size=(130, 44)), text(caption, 32, MUTED, MIDDLE_LEFT)])
    add(prefix, caption + " Value", "slot", [rect(pos=(60, y), size=(120, 44)), text("0", 36, align=MIDDLE_RIGHT)])


def slot_template():
    add("slot", "Car Slot", "root", [
        rect(size=(SLOT_W, SLOT_H)), sliced(CARD), button_body(),
        {"type": "CarSlot", "fields": {
            "_nameText": ref("slotname"), "_icon": ref("sloticon"), "_hpText": ref("slothp"),
            "_speedText": ref("slotspeed"), "_steeringText": ref("slotsteer"),
            "_selectedFrame": ref("slotframe"), "_lockObject": ref("slotlock"),
            "_chooseObject": ref("slotchoose"), "_redDot": ref("slotdot")}}], active=False)
    add("sloticon", "Icon", "slot", [rect(pos=(0, 95), size=(250, 250)),
                                     {"type": "Image", "fields": {"preserveAspect": True, "raycastTarget": False}}])
    add("slotname", "Name", "slot", [rect(pos=(0, -55), size=(290, 56)), text("", 38)])
    slot_figure("slothp", "生命", -105)
    slot_figure("slotspeed", "速度", -145)
    slot_figure("slotsteer", "操控", -185)
    add("slotlock", "Lock", "slot", [stretch(), sliced([0, 0, 0, 0.5], raycast=False)])
    add("slotshackle", "Shackle", "slotlock", [rect(pos=(0, 122), size=(64, 76)), image([0.85, 0.87, 0.9, 1], RING, raycast=False)])
    add("slotpadlock", "Padlock", "slotlock", [rect(pos=(0, 88), size=(86, 66)), sliced([0.85, 0.87, 0.9, 1], raycast=False)])
    add("slotframe", "Selected Frame", "slot", [stretch()], active=False)
    frame_bars("slotframe")
    add("slotchoose", "Chosen", "slot", [rect((0, 1), pivot=(0, 1), pos=(14, -14), size=(64, 64)),
                                         image([0.2, 0.74, 0.32, 1], CIRCLE, raycast=False)], active=False)
    add("slotchoosemark", "Tick", "slotchoose", [stretch(), text("✓", 44)])
    add("slotdot", "Red Dot", "slot", [rect((1, 1), pivot=(1, 1), pos=(-12, -12), size=(44, 44)),
                                       image(RED, CIRCLE, raycast=False),
                                       {"type": "RedDotIndicator", "fields": {"_levelId": SLOT_DOT_RANK}}])


def build():
    add("root", "Collection Panel", None, [
        stretch(), image(BACKDROP), group(),
        {"type": "CollectionPanel", "fields": {
            "_carContent": ref("content"), "_carSlot": ref("slot"), "_buyButton": ref("buy"),
            "_adsButton": ref("ads"), "_upgradePanel": ref("upgrade"), "_maxLevelText": ref("maxlevel"),
            "_disableBuyBtnSprite": BUTTON_OFF, "_priceText": ref("price"), "_closeButton": ref("close"),
            "_carView": ref("view"), "_carNameText": ref("viewname"), "_stripScroll": ref("window")}}],
        active=False)
    header()
    car_view()
    action_area()
    strip()
    slot_template()
    return p


def main():
    build().write("Prefabs/UI/Collection Panel")


if __name__ == "__main__":
    main()
