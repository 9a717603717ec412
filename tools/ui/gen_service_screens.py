#!/usr/bin/env python3
"""Writes the game's own screens around its services: the settings screen (with the
rating screen inside it), the developer's debug panel and the game's consent screen.

Writes  assets/Resources/Prefabs/UI/Settings Panel.json
        assets/Resources/Prefabs/UI/Debug Panel.json
        assets/Resources/Prefabs/UI/GDPR Panel.json

The settings screen starts switched off; the menu's settings button opens it. It holds
the sound switch (a red cross over the note while sound is off), the privacy settings,
the consent settings button (shown only where the law asks for one) and the way to the
rating screen: five stars, a rate button that wakes once a star is chosen, and a way
out. The debug panel is a menu button and the panel itself: its buttons (clear saves,
ads off, unlock all cars, 1000 coins, mediation debugger), the tuning sliders and the
level drop-down. Layout units are those of the 1080 x 1920 reference screen.

Run from the repository root: python3 tools/ui/gen_service_screens.py
"""

import prefab_builder as ui
from prefab_builder import (BACK, CIRCLE, GOLD, GREEN, MIDDLE_LEFT, MIDDLE_CENTER, ROUNDED, SUBMIT, WHITE, image,
                            rect, ref, stretch)

SHADE = [0, 0, 0, 0.6]
CARD = [0.11, 0.15, 0.33, 0.97]
ROW = [0.2, 0.26, 0.48, 1]
GREY = [0.42, 0.45, 0.52, 1]
RED = [0.92, 0.2, 0.2, 1]
DARK = [0.05, 0.06, 0.1, 0.92]


class Prefab(ui.Prefab):
    """A screen of this file: its labels say outright that they take no touches, and each
    button's Button component has an id of its own ("<id>.button") for the screen's fields."""

    def __init__(self):
        super().__init__(label_raycast=False)

    def button(self, oid, name, parent, label, color, pos, size, anchor=(0.5, 0.5), font=56, **options):
        return super().button(oid, name, parent, label, color, pos=pos, size=size, anchor=anchor, font=font,
                              button_id=oid + ".button", **options)

    def write(self, name):
        return super().write("Prefabs/UI/" + name)


def text(value, size, color=WHITE, align=MIDDLE_CENTER, cid=None):
    return ui.text(value, size, color, align, raycast=False, cid=cid)


def rate_us(p, parent):
    p.add("rate", "Rate Us Panel", parent, [stretch(), image(SHADE), {"type": "RateUsPanel", "fields": {
        "_stars": [ref(f"star{i}filled") for i in range(1, 6)], "_rateBtn": ref("ratebtn.button"),
        "_starButtons": [ref(f"star{i}.button") for i in range(1, 6)], "_closeButton": ref("ratelater.button")}}],
          active=False)
    p.add("ratecard", "Card", "rate", [rect(size=(900, 760)), image(CARD, ROUNDED, True)])
    p.add("ratetitle", "Title", "ratecard", [rect((0.5, 1), pos=(0, -100), size=(800, 110)),
                                              text("喜欢这个游戏吗？", 64)])
    for i in range(1, 6):
        sid = f"star{i}"
        p.add(sid, f"Star {i}", "ratecard", [rect(pos=(-320 + 160 * (i - 1), 60), size=(140, 140)),
                                              image([1, 1, 1, 0.12], CIRCLE),
                                              {"type": "Button", "id": sid + ".button"}])
        p.add(sid + "empty", "Empty", sid, [stretch(), text("☆", 110, [1, 1, 1, 0.7])])
        p.add(sid + "filled", "Filled", sid, [stretch(), text("★", 110, GOLD)], active=False)
    p.button("ratebtn", "Rate Button", "ratecard", "评分", GREEN, pos=(0, -150), size=(520, 140), font=64,
             shortcut=SUBMIT, interactable=False)
    p.button("ratelater", "Rate Later", "ratecard", "以后再说", GREY, pos=(0, -300), size=(520, 110), font=48,
             shortcut=BACK)


def settings_panel():
    p = Prefab()
    p.add("root", "Settings Panel", None, [stretch(), image(SHADE), {"type": "SettingsPanel", "fields": {
        "_soundsCross": ref("cross"), "_rateUsPanel": ref("rate"), "_closeButton": ref("close.button"),
        "_soundButton": ref("sound.button"), "_privacyButton": ref("privacy.button"),
        "_rateUsButton": ref("rateus.button")}}])
    p.add("card", "Card", "root", [rect(size=(900, 1240)), image(CARD, ROUNDED, True)])
    p.add("title", "Title", "card", [rect((0.5, 1), pos=(0, -110), size=(800, 130)), text("设置", 84)])
    p.add("sound", "Sound Button", "card", [rect(pos=(0, 330), size=(220, 220)), image(ROW, CIRCLE),
                                            {"type": "Button", "id": "sound.button"}])
    p.add("note", "Note", "sound", [stretch(), text("♪", 140)])
    p.add("cross", "Sounds Cross", "sound", [stretch(), text("✕", 170, RED)], active=False)
    p.add("soundlabel", "Sound Label", "card", [rect(pos=(0, 180), size=(600, 70)), text("声音", 48)])
    p.button("privacy", "Privacy Button", "card", "隐私设置", ROW, pos=(0, 40), size=(700, 130))
    p.button("cmp", "Consent Settings Button", "card", "同意设置", ROW, pos=(0, -120), size=(700, 130),
             extra=[{"type": "CMPButtonUi"}])
    p.button("rateus", "Rate Us Button", "card", "给我们评分", ROW, pos=(0, -280), size=(700, 130))
    p.button("close", "Settings Close", "card", "关闭", GREY, pos=(0, -480), size=(520, 130), shortcut=BACK)
    rate_us(p, "root")
    p.write("Settings Panel")


def slider(p, oid, name, parent, kind, caption, pos, low, high):
    p.add(oid, name, parent, [rect(pos=pos, size=(760, 120))])
    p.add(oid + "caption", "Caption", oid, [rect((0, 1), pos=(200, -20), size=(400, 50)),
                                              text(caption, 36, align=MIDDLE_LEFT)])
    p.add(oid + "value", "Value", oid, [rect((1, 1), pos=(-100, -20), size=(200, 50)),
                                          text("0", 36, GOLD, cid=oid + "value.text")])
    p.add(oid + "track", "Track", oid, [rect((0, 0), (1, 0), pos=(0, 30), size=(0, 36)),
                                          image([1, 1, 1, 0.18], ROUNDED, True),
                                          {"type": "Slider", "fields": {"minValue": low, "maxValue": high,
                                                                        "fillRect": ref(oid + "fill.rect"),
                                                                        "handleRect": ref(oid + "handle.rect")}},
                                          {"type": kind, "fields": {"_text": ref(oid + "value.text"),
                                                                    "_minValue": low, "_maxValue": high}}])
    fill = rect((0, 0), (0, 1), size=(0, 0), cid=oid + "fill.rect")
    p.add(oid + "fill", "Fill", oid + "track", [fill, image(GREEN, ROUNDED, True, raycast=False)])
    handle = rect((0, 0.5), (0, 0.5), size=(60, 60), cid=oid + "handle.rect")
    p.add(oid + "handle", "Handle", oid + "track", [handle, image(WHITE, CIRCLE, raycast=False)])


def debug_panel():
    p = Prefab()
    p.add("root", "Debug", None, [stretch()])
    p.add("menu", "Debug Menu Button", "root", [rect((0, 1), pos=(105, -230), size=(130, 110)),
                                                image(DARK, ROUNDED, True), {"type": "Button"},
                                                {"type": "CanvasGroup", "id": "menu.group"}])
    p.add("menulabel", "Label", "menu", [stretch(), text("调试", 40)])
    p.add("panel", "Debug Panel", "root", [stretch(), {"type": "DebugPanel", "fields": {
        "_menuButton": ref("menu.group"), "_adsDisabledIcon": ref("noads"), "_content": ref("content"),
        "_clearSavesButton": ref("clear.button"), "_removeAdsButton": ref("ads.button"),
        "_unlockAllButton": ref("unlock.button"), "_coinsButton": ref("coins.button"),
        "_mediationButton": ref("mediation.button")}}])
    p.add("content", "Content", "panel", [rect(pos=(0, -90), size=(900, 1500)), image(DARK, ROUNDED, True)],
          active=False)
    p.add("title", "Title", "content", [rect((0.5, 1), pos=(0, -70), size=(800, 90)), text("调试面板", 56)])
    buttons = [("clear", "Clear Saves", "清除存档"), ("ads", "Remove Ads", "关闭广告"),
               ("unlock", "Unlock All Cars", "解锁全部车辆"), ("coins", "Get 1000 Coins", "+1000 金币"),
               ("mediation", "Mediation Debugger", "广告调试")]
    for i, (oid, name, label) in enumerate(buttons):
        col, row = i % 2, i // 2
        p.button(oid, name, "content", label, ROW, pos=(-205 + 410 * col, 560 - 130 * row), size=(390, 110),
                 font=40)
    p.add("noads", "Ads Disabled Icon", "ads", [rect((1, 1), pos=(-20, -20), size=(60, 60)),
                                                 image(RED, CIRCLE, raycast=False)], active=False)
    sliders = [("accel", "Slider Acceleration", "SliderAcceleration", "加速力", 1000, 12000),
               ("inertia", "Slider Inertia", "SliderInertia", "惯性", 0, 1),
               ("maxspeed", "Slider Max Speed", "SliderMaxSpeed", "最高速度", 50, 200),
               ("rotate", "Slider Rotate Power", "SliderRotatePower", "转向力", 0.5, 6),
               ("level", "Slider Level", "SliderLevel", "升级等级", 0, 7)]
    for i, (oid, name, kind, caption, low, high) in enumerate(sliders):
        slider(p, oid, name, "content", kind, caption, (0, 170 - 140 * i), low, high)
    p.add("levels", "Level Select", "content", [rect(pos=(0, -560), size=(600, 100)),
                                                 image(ROW, ROUNDED, True),
                                                 {"type": "Dropdown", "id": "levels.dropdown",
                                                  "fields": {"captionText": ref("levelscaption.text"),
                                                             "fontSize": 40}},
                                                 {"type": "DebugLevelSelect",
                                                  "fields": {"_dropdown": ref("levels.dropdown"),
                                                             "_startScene": 1}}])
    p.add("levelscaption", "Caption", "levels", [stretch(), text("关卡 1", 44, cid="levelscaption.text")])
    p.write("Debug Panel")


def gdpr_panel():
    p = Prefab()
    p.add("root", "GDPR Panel", None, [stretch(), image(SHADE), {"type": "GDPRPanel", "fields": {
        "_termsButton": ref("terms.button"), "_privacyButton": ref("privacy.button"),
        "_acceptButton": ref("accept.button")}}])
    p.add("card", "Card", "root", [rect(size=(900, 1000)), image(CARD, ROUNDED, True)])
    p.add("title", "Title", "card", [rect((0.5, 1), pos=(0, -110), size=(800, 120)), text("欢迎来到特技合并", 64)])
    p.add("body", "Body", "card", [rect(pos=(0, 120), size=(780, 360)),
                                    text("开始游戏前，请阅读我们的用户协议和隐私政策。", 44)])
    p.button("terms", "Terms Button", "card", "用户协议", ROW, pos=(-200, -120), size=(370, 110), font=44)
    p.button("privacy", "Privacy Button", "card", "隐私政策", ROW, pos=(200, -120), size=(370, 110), font=44)
    p.button("accept", "Accept Button", "card", "接受", GREEN, pos=(0, -340), size=(560, 150), font=64,
             shortcut=SUBMIT)
    p.write("GDPR Panel")


def main():
    settings_panel()
    debug_panel()
    gdpr_panel()


if __name__ == "__main__":
    main()
