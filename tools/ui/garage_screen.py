"""The garage screen of the level canvas: what the player sees over the merge board.

Called by gen_level_canvas.py with the canvas's prefab, so the garage is part of the one
generated canvas and the flow can reference it.

Bottom to top: the open area over the board (touches there are cast onto the board's
cells), the car's figures and the coins at the top, the shop bar (which level the shop
sells next), the button row (paint, buy or buy by ad, race), the lesson's overlay and
hand, and the new-car popup. The button row leaves its right-hand place (x = +360, y = 340 next to
the buy button) to the collection's button.
"""

import collection_button
from prefab_builder import (CIRCLE, DIM, GOLD, GREEN, MIDDLE_LEFT, ORANGE, ROUNDED, SUBMIT, image, rect, stretch,
                            text)

PURPLE = [0.55, 0.3, 0.85, 1]
BLUE = [0.2, 0.5, 0.9, 1]
PANEL = [0.1, 0.12, 0.18, 0.88]
HAND = "Sprites/UI/Hand"


def stat(p, oid, parent, caption, x):
    p.add(oid, caption, parent, [rect((0.5, 0.5), pos=(x, 0), size=(300, 130))])
    p.add(oid + "cap", "Caption", oid, [rect(pos=(0, 32), size=(300, 56)), text(caption, 36, [1, 1, 1, 0.8])])
    p.add(oid + "val", "Value", oid, [rect(pos=(0, -24), size=(300, 76)), text("0", 60)])
    return oid + "val"


def add_garage(p, parent):
    """Adds the garage under `parent` of the prefab `p`; returns the id of its MergePanel component."""
    add = p.add
    add("garage", "Garage", parent, [
        stretch(),
        {"type": "MergePanel", "id": "garage.panel", "fields": {
            "_hpText": {"ref": "ghpval"}, "_speedText": {"ref": "gspeedval"}, "_steerText": {"ref": "gsteerval"},
            "_paintButton": {"ref": "gpaint"}, "_paintButtonAds": {"ref": "gpaintads"},
            "_raceButton": {"ref": "grace"}, "_buyButton": {"ref": "gbuy"}, "_adsButton": {"ref": "gads"},
            "_buyPriceText": {"ref": "gbuyprice"}, "_coinsIcon": {"ref": "gbuycoin"},
            "_newCarPopup": {"ref": "gpopup.popup"}}},
        {"type": "Tutorial", "fields": {
            "_step1Panel": {"ref": "gstep1"}, "_step1DublicateButton": {"ref": "gbuy"},
            "_buttonsPanel": {"ref": "gbuttons"}, "_mergeCarsText": {"ref": "ghint"},
            "_raceButton": {"ref": "grace"}, "_finger": {"ref": "gfinger"}, "paintButton": {"ref": "gpaint"}}},
    ], active=False)

    # Under everything: a press here is a finger on the board.
    add("gtouch", "Board Touch Area", "garage", [stretch(), image([0, 0, 0, 0]), {"type": "BoardTouchArea"}])

    # The race car's figures, and the coins.
    add("gstats", "Car Status", "garage", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(980, 130)),
                                           image(DIM, ROUNDED, True, raycast=False)])
    stat(p, "ghp", "gstats", "生命", -320)
    stat(p, "gspeed", "gstats", "速度", 0)
    stat(p, "gsteer", "gstats", "操控", 320)
    p.coins_box("g", "garage", pos=(-40, -40))
    add("gtitle", "Title", "garage", [rect((0, 1), pivot=(0, 1), pos=(40, -40), size=(400, 100)),
                                      text("车库", 64, align=MIDDLE_LEFT)])

    # Which level the shop sells next, and how far toward the one after.
    add("gshop", "Shop Bar", "garage", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 430), size=(760, 100)),
                                        {"type": "ProgressBar", "fields": {
                                            "_fillLine": {"ref": "gshopfill"}, "_levelText": {"ref": "gshoptext"}}}])
    add("gshoptext", "Level Text", "gshop", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(760, 60)),
                                             text("关卡 1", 44)])
    add("gshopbar", "Bar", "gshop", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(760, 40)),
                                     image(DIM, ROUNDED, True, raycast=False)])
    add("gshopfill", "Fill", "gshopbar", [rect((0, 0), (0, 1), pivot=(0, 0.5), size=(0, -12)),
                                          image(GOLD, raycast=False)])

    # The button row; hidden while the lesson shows how to merge.
    add("gbuttons", "Buttons", "garage", [stretch()])
    add("gbuy", "Buy Button", "gbuttons", [rect((0.5, 0), pos=(0, 340), size=(440, 150)),
                                           image(ORANGE, ROUNDED, True), {"type": "Button"}])
    add("gbuycap", "Caption", "gbuy", [rect(pos=(0, 36), size=(440, 56)), text("买车", 40)])
    add("gbuycoin", "Coin", "gbuy", [rect(pos=(-90, -24), size=(52, 52)), image(GOLD, CIRCLE, raycast=False)])
    add("gbuyprice", "Price", "gbuy", [rect(pos=(30, -24), size=(300, 76)), text("0", 56)])
    add("gads", "Ads Button", "gbuttons", [rect((0.5, 0), pos=(0, 340), size=(440, 150)),
                                           image(PURPLE, ROUNDED, True), {"type": "Button"}], active=False)
    add("gadscap", "Label", "gads", [stretch(), text("▶ 看广告得车", 50)])
    add("gpaint", "Paint Button", "gbuttons", [rect((0.5, 0), pos=(-360, 340), size=(240, 150)),
                                               image(BLUE, ROUNDED, True), {"type": "Button"}])
    add("gpaintcap", "Label", "gpaint", [stretch(), text("喷漆", 54)])
    add("gpaintads", "Paint Ads Button", "gbuttons", [rect((0.5, 0), pos=(-360, 340), size=(240, 150)),
                                                      image(PURPLE, ROUNDED, True), {"type": "Button"}],
        active=False)
    add("gpaintadscap", "Label", "gpaintads", [stretch(), text("▶ 喷漆", 50)])
    add("grace", "Race Button", "gbuttons", [rect((0.5, 0), pos=(0, 150), size=(600, 150)),
                                             image(GREEN, ROUNDED, True),
                                             {"type": "Button", "fields": {"shortcut": SUBMIT}}])
    add("gracecap", "Label", "grace", [stretch(), text("比赛", 84)])
    collection_button.add_collection_button(p, "gcollection", "gbuttons", pos=(360, 340))

    # The lesson: how to merge (step 2), the dimmed screen around the buy button (step 1).
    add("ghint", "Merge Hint", "garage", [rect((0.5, 0), pos=(0, 300), size=(1000, 120)),
                                          text("把两辆相同的车拖到一起", 56)], active=False)
    add("gstep1", "Lesson Step 1", "garage", [stretch(), image([0, 0, 0, 0.6])], active=False)
    add("gstep1text", "Hint", "gstep1", [rect((0.5, 0), pos=(0, 560), size=(1000, 120)),
                                         text("点这里获得一辆车", 56)])
    add("gfinger", "Finger", "garage", [rect(pivot=(0.41, 0.875), size=(170, 170)),
                                        image([1, 1, 1, 1], HAND, raycast=False)], active=False)

    # A new top car.
    add("gpopup", "New Car Popup", "garage", [stretch(), image([0, 0, 0, 0.65]),
                                              {"type": "NewCarPopup", "id": "gpopup.popup", "fields": {
                                                  "_carNameText": {"ref": "gpopupname"},
                                                  "_okButton": {"ref": "gpopupok"},
                                                  "_carView": {"ref": "gpopupview.view"}}}], active=False)
    add("gpopuppanel", "Panel", "gpopup", [rect(size=(920, 1000)), image(PANEL, ROUNDED, True, raycast=False)])
    add("gpopuptitle", "Title", "gpopuppanel", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(900, 110)),
                                                text("新车！", 80, GOLD)])
    add("gpopupview", "Car View", "gpopuppanel", [rect(pos=(0, 70), size=(840, 555)),
                                                  {"type": "RawImage", "id": "gpopupview.view"}])
    add("gpopupname", "Name", "gpopuppanel", [rect(pos=(0, -270), size=(900, 90)), text("", 60)])
    add("gpopupok", "OK Button", "gpopuppanel", [rect((0.5, 0), pos=(0, 110), size=(420, 150)),
                                                 image(GREEN, ROUNDED, True), {"type": "Button"}])
    add("gpopupokcap", "Label", "gpopupok", [stretch(), text("好的", 70)])
    return "garage.panel"
