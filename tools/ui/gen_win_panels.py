#!/usr/bin/env python3
"""Writes what the player sees after a won race: the two forms of the win screen and the
reward car screen. The level canvas places each once (the win screens inside its animated
panels "WinPanel" and "WinPanelReward"; the reward car screen over them).

Writes  assets/Resources/Prefabs/UI/Win Panel.json          the plain form
        assets/Resources/Prefabs/UI/Win Panel Reward.json   the bonus form
        assets/Resources/Prefabs/UI/Reward Panel.json       the reward car screen

Both win screens show on a card, top to bottom: the level just won, the finish list (three
rows: place, the bot's flag, the name, and the winner's crown on the first row), and the
counter that turns the trick points into coins. The plain form ends with the continue
button; on a level that offers a reward car it opens the reward car screen a while after
it shows. The bonus form adds the bar with the swinging arrow over its five multiplier
segments, the bonus button (paid by a rewarded ad) and, under it, the way to take only the
race's coins. Enter presses continue or the bonus button, Escape declines the bonus.

The reward car screen (switched off until a win screen opens it) shows the offered car in
the car viewer's picture, its name, the take button (a rewarded ad) and the way out. Its
root carries the offer itself (RewardManager), decided at every level load.

Run from the repository root: python3 tools/ui/gen_win_panels.py
"""

from prefab_builder import (BACK, CIRCLE, MIDDLE_CENTER, MIDDLE_LEFT, ROUNDED, SUBMIT, WHITE, Prefab, image, rect,
                            ref, stretch, text, with_id)

SHADE = [0, 0, 0, 0.55]
REWARD_SHADE = [0, 0, 0, 0.7]
CARD = [0.11, 0.15, 0.33, 0.97]
# Opaque and as wide as the win screens' card: it opens over the plain win screen, whose
# card and buttons would show through it or beside it.
REWARD_CARD = [0.11, 0.15, 0.33, 1]
ROW = [0.19, 0.25, 0.5, 1]
WIN_GOLD = [1.0, 0.83, 0.2, 1]  # the level, the winner's place, the crown, the coins
PLACE = [0.8, 0.85, 1, 1]
CROWN_TEXT = [0.35, 0.2, 0, 1]
POINTS = [0.75, 0.9, 1, 1]
COIN = [1.0, 0.72, 0.1, 1]
COIN_MARK = [0.45, 0.25, 0, 1]
CONTINUE = [0.22, 0.72, 0.3, 1]
BONUS = [1.0, 0.6, 0.15, 1]
AD_TAG = [0.2, 0.2, 0.25, 0.9]
QUIET = [0.75, 0.78, 0.9, 1]  # the ways out that take less: "... 就够了", "不用了"
CLEAR = [1, 1, 1, 0]
VIEW_BACK = [0.05, 0.07, 0.16, 1]

CANVAS_GROUP = {"type": "CanvasGroup"}  # the engine's defaults: opaque, interactable, blocking

ROWS = 3
ROW_PITCH = 165
CARD_WIDTH = 940
# The bar's segments left to right: the multiplier, and its colour by size.
BONUS_VALUES = [2, 3, 5, 3, 2]
SEGMENT_COLORS = {2: [0.25, 0.55, 0.95, 1], 3: [0.3, 0.8, 0.4, 1], 5: [0.95, 0.4, 0.25, 1]}
ARROW_SPEED = 0.8  # one sweep across the bar in 1.25 s
# The plain win screen opens the reward car screen this long (real seconds) after it shows.
REWARD_OPEN_DELAY = 2.5


def ad_tag(p, oid, parent):
    """The little "广告" tag on the top right corner of a button that plays a rewarded ad."""
    p.add(oid, "Ad", parent, [rect((1, 1), pivot=(1, 1), pos=(-20, 20), size=(110, 60)),
                              image(AD_TAG, ROUNDED, True)])
    p.add(oid + "label", "Label", oid, [stretch(), text("广告", 36)])


def finish_row(p, i, y):
    oid = "row%d" % i
    p.add(oid, "Row %d" % (i + 1), "card", [rect(pos=(0, y), size=(820, 145)), image(ROW, ROUNDED, True)])
    p.add("place%d" % i, "Place", oid, [rect((0, 0.5), pos=(60, 0), size=(90, 120)),
                                        text(str(i + 1), 80, WIN_GOLD if i == 0 else PLACE)])
    p.add("flag%d" % i, "Flag", oid, [rect((0, 0.5), pos=(190, 0), size=(120, 80)),
                                      image(WHITE, cid="flag%d.image" % i, preserve_aspect=True)], active=False)
    p.add("name%d" % i, "Name", oid, [rect((0, 0.5), pivot=(0, 0.5), pos=(290, 0), size=(340, 120)),
                                      text("", 64, align=MIDDLE_LEFT, cid="name%d.text" % i)])


def trick_coins(p, y):
    """The counter: the trick points, " =", and the coins they make, in a row that packs them."""
    p.add("coinsrow", "Trick Coins", "card", [
        rect(pos=(0, y), size=(820, 130)),
        {"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 120, "childAlignment": MIDDLE_CENTER, "controlChildWidth": True, "childForceExpandWidth": False}},
        {"type": "TrickCoins", "id": "coins.counter", "fields": {
            "_trickText": ref("points.text"), "_coinsText": ref("coins.text")}}])
    p.add("points", "Trick Points", "coinsrow", [rect(size=(200, 110)), text("0 =", 84, POINTS, cid="points.text"),
                                                 CANVAS_GROUP])
    p.add("coins", "Coins", "coinsrow", [rect(size=(200, 110)), text("0", 90, WIN_GOLD, cid="coins.text")])
    p.add("coinicon", "Coin", "coins", [rect((0, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(76, 76)),
                                        image(COIN, CIRCLE)])
    p.add("coinmark", "Mark", "coinicon", [stretch(), text("金", 50, COIN_MARK)])


def win_screen(name, card_height, card_y, top, extra_root=()):
    """The part both forms share; `top` is the level label's height on the card, the
    finish list and the counter follow under it."""
    p = Prefab()
    p.add("root", name, None, [stretch(), image(SHADE)] + list(extra_root) + [
        {"type": "WinPanel", "fields": {
            "_levelText": ref("level.text"), "_trickCoinsPanel": ref("coins.counter"), "_crown": ref("crown"),
            "_names": [ref("name%d.text" % i) for i in range(ROWS)],
            "_flags": [ref("flag%d.image" % i) for i in range(ROWS)]}}])
    p.add("card", "Card", "root", [rect(pos=(0, card_y), size=(CARD_WIDTH, card_height)), image(CARD, ROUNDED, True)])
    p.add("level", "Level", "card", [rect(pos=(0, top), size=(800, 140)),
                                     text("关卡 1", 110, WIN_GOLD, cid="level.text")])
    first_row = top - 180
    for i in range(ROWS):
        finish_row(p, i, first_row - ROW_PITCH * i)
    p.add("crown", "Crown", "row0", [rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(150, 90)),
                                     image(WIN_GOLD, ROUNDED, True)], active=False)
    p.add("crownlabel", "Label", "crown", [stretch(), text("冠军", 56, CROWN_TEXT)])
    trick_coins(p, first_row - ROW_PITCH * ROWS - 40)
    return p


def plain_win_panel():
    p = win_screen("Win Panel", 1200, 40, 490,
                   extra_root=[{"type": "RewardPanelOpener", "fields": {"_openDelay": REWARD_OPEN_DELAY}}])
    p.button("continue", "Continue", "card", "继续", CONTINUE, pos=(0, -485), size=(620, 170), shortcut=SUBMIT,
             image_id="continue.image", extra=[{"type": "WinContinueButton"}])
    return p


def award_bar(p, y):
    n = len(BONUS_VALUES)
    p.add("bar", "Award Bar", "card", [
        rect(pos=(0, y), size=(820, 120)),
        with_id({"type": "AwardBar", "fields": {
            "_arrow": ref("arrow.rect"), "_moveType": 0, "_minMaxMoveValue": [0, 1], "_speed": ARROW_SPEED,
            "_bonusValues": BONUS_VALUES}}, "bar.award"),
        {"type": "AwardItems", "id": "bar.items", "fields": {
            "_items": [ref("seg%d.rect" % i) for i in range(n)]}}])
    for i, value in enumerate(BONUS_VALUES):
        oid = "seg%d" % i
        # Each segment fills its share of the bar, a small gap on either side.
        p.add(oid, "Segment %d" % (i + 1), "bar", [
            rect((i / n, 0), ((i + 1) / n, 1), size=(-8, 0), cid=oid + ".rect"),
            image(SEGMENT_COLORS[value], ROUNDED, True)])
        p.add(oid + "label", "Label", oid, [stretch(), text("x%d" % value, 64)])
    p.add("arrow", "Arrow", "bar", [rect(size=(22, 170), cid="arrow.rect"), image(WHITE)])
    p.add("arrowtip", "Tip", "arrow", [rect((0.5, 1), pivot=(0.5, 0), pos=(0, 12), size=(60, 40)), text("▼", 48)])


def bonus_win_panel():
    p = win_screen("Win Panel Reward", 1500, 0, 640)
    award_bar(p, -305)
    p.button("bonus", "Bonus", "card", "+0", BONUS, pos=(0, -505), size=(640, 170), font=84, shortcut=SUBMIT,
             image_id="bonus.image", label_id="bonus.text", extra=[{"type": "AwardButton", "fields": {
                 "_awardBar": ref("bar.award"), "_text": ref("bonus.text"),
                 "_cancelBtnText": ref("decline.text")}}])
    ad_tag(p, "adtag", "bonus")
    p.button("decline", "Decline", "card", "0 就够了", CLEAR, pos=(0, -665), size=(520, 100), font=56,
             label_color=QUIET, shortcut=BACK, sprite=None, image_id="decline.image", label_id="decline.text",
             extra=[{"type": "WinContinueButton"}])
    return p


def reward_panel():
    p = Prefab()
    p.add("root", "Reward Panel", None, [stretch(), {"type": "RewardManager"}])
    p.add("screen", "Reward Screen", "root", [
        stretch(), image(REWARD_SHADE), CANVAS_GROUP,
        {"type": "ScreenAnimator", "fields": {"defaultState": "Open3"}},
        {"type": "RewardPanel", "fields": {
            "_buttonsPanel": ref("buttons"), "_getButton": ref("get.button"), "_closeButton": ref("close.button"),
            "_carNameText": ref("carname.text"), "_carView": ref("carpicture.rawimage")}}], active=False)
    p.add("card", "Card", "screen", [rect(size=(CARD_WIDTH, 1300)), image(REWARD_CARD, ROUNDED, True)])
    p.add("title", "Title", "card", [rect(pos=(0, 540), size=(800, 140)), text("新车奖励", 100, WIN_GOLD)])
    # The main viewer camera's picture, in a dark frame.
    p.add("view", "Car View", "card", [rect(pos=(0, 160), size=(800, 540)), image(VIEW_BACK, ROUNDED, True)])
    p.add("carpicture", "Car Picture", "view", [
        stretch((32, 32)), {"type": "RawImage", "id": "carpicture.rawimage", "fields": {"raycastTarget": False}}])
    p.add("carname", "Car Name", "card", [rect(pos=(0, -170), size=(800, 110)), text("", 76, cid="carname.text")])
    p.add("buttons", "Buttons", "card", [rect(pos=(0, -420), size=(800, 360))])
    p.button("get", "Get", "buttons", "免费领取", CONTINUE, pos=(0, 80), size=(640, 170), font=76, shortcut=SUBMIT,
             image_id="get.image", button_id="get.button")
    ad_tag(p, "getad", "get")
    p.button("close", "Close", "buttons", "不用了", CLEAR, pos=(0, -100), size=(520, 100), font=56,
             label_color=QUIET, shortcut=BACK, sprite=None, image_id="close.image", button_id="close.button")
    return p


def main():
    plain_win_panel().write("Prefabs/UI/Win Panel")
    bonus_win_panel().write("Prefabs/UI/Win Panel Reward")
    reward_panel().write("Prefabs/UI/Reward Panel")


if __name__ == "__main__":
    main()
