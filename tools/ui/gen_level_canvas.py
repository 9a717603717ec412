#!/usr/bin/env python3
"""Writes the screens of a level: the canvas every level scene places once.

Writes  assets/Resources/Prefabs/UI/Level Canvas.json

The canvas holds, bottom to top: the stick's touch area (the whole screen, under every
button, so the first touch anywhere else starts the race), the steering hint, the menu,
the race screen with the progress bar and the trick display, the two win screens (their
inner layouts are the prefabs "Prefabs/UI/Win Panel" and "Prefabs/UI/Win Panel
Reward"), the reward car screen ("Prefabs/UI/Reward Panel"), the collection screen ("Prefabs/UI/
Collection Panel"), the lose screen, the pause screen, the settings screen ("Prefabs/UI/
Settings Panel", from the menu's settings button), the debug panel ("Prefabs/UI/Debug
Panel") and, over everything, the fade cover. The race screen has a restart button.
Layout units are those of the 1080 x 1920
reference screen.

Keys: Enter presses the screen's main button (start, try again, resume; the win screens
bring their own), Escape pauses the race and resumes it.

Run from the repository root: python3 tools/ui/gen_level_canvas.py
"""

import json
import os
import sys

import collection_button
import garage_screen

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Resources", "Prefabs", "UI", "Level Canvas.json")

ROUNDED = "Sprites/UI/Rounded"
CIRCLE = "Sprites/UI/Circle"
RING = "Sprites/UI/Ring"

# Text anchors (engine TextAnchor) and button shortcuts (engine ButtonShortcut).
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5
SUBMIT, BACK = 1, 2
SLICED = 1

WHITE = [1, 1, 1, 1]
DIM = [0, 0, 0, 0.45]
GREEN = [0.2, 0.74, 0.32, 1]
ORANGE = [0.95, 0.55, 0.15, 1]
GOLD = [1, 0.8, 0.12, 1]

objects = []


def add(oid, name, parent, components, active=None, scale=None):
    o = {"id": oid, "name": name}
    if parent is not None:
        o["parent"] = parent
    if active is not None:
        o["active"] = active
    if scale is not None:
        o["scale"] = scale
    o["components"] = components
    objects.append(o)
    return oid


def ref(oid):
    return {"ref": oid}


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
        "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=(0, 0)):
    return rect((0, 0), (1, 1), size=(-inset[0], -inset[1]))


def image(color, sprite=None, sliced=False, raycast=True):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = SLICED
        fields["border"] = [22, 22, 22, 22]
    return {"type": "Image", "fields": fields}


def text(value, size, color=WHITE, align=MIDDLE_CENTER):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": align}}


def group(alpha=1, interactable=True, blocks=True):
    return {"type": "CanvasGroup", "fields": {"alpha": alpha, "interactable": interactable,
                                              "blocksRaycasts": blocks}}


def animated_screen():
    # Interactable only from the end of its opening animation on.
    return [group(interactable=False), {"type": "ScreenAnimator", "fields": {"defaultState": "Open1"}},
            {"type": "AnimatedUIPanel"}]


def button(oid, name, parent, label, color, shortcut, pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
           font=80, extra=()):
    add(oid, name, parent, [rect(anchor, pivot=pivot, pos=pos, size=size), image(color, ROUNDED, True),
                            {"type": "Button", "fields": {"shortcut": shortcut}}] + list(extra))
    add(oid + "label", "Label", oid, [stretch(), text(label, font)])
    return oid


def long_trick_group(oid, name, caption):
    add(oid, name, "tricks", [rect(size=(440, 220)), group(alpha=0, interactable=False, blocks=False)])
    add(oid + "header", name.replace(" Group", "") + " Header", oid,
        [rect(pos=(0, 85), size=(440, 70)), text(caption, 48)])
    add(oid + "text", name.replace(" Group", "") + " Text", oid, [rect(size=(440, 110)), text("+50", 88)])


def build():
    add("canvas", "Level Canvas", None, [
        {"type": "Canvas"},
        {"type": "UIController", "fields": {
            "_menuPanel": ref("menu"), "_levelText": ref("level"), "_joystick": ref("joystick"),
            "_tutorialHand": ref("hand"), "_gamePanel": ref("gamepanel"), "_winPanel": ref("win"),
            "_winPanelReward": ref("winreward"), "_losePanel": ref("lose"), "_collectionButton": ref("garagebutton"),
            "_mergePanel": ref("garage.panel"),
            "_fading": ref("fade"), "_startButton": ref("start"), "_loseButton": ref("retry"),
            "_pauseButton": ref("pause"), "_pausePanel": ref("pausepanel"),
            "_resumeButtons": [ref("resume"), ref("unpause")]}},
        # On the canvas, so the way to the finish is measured from the scene's start.
        {"type": "LevelProgress", "fields": {"_line": ref("progressfill")}},
    ])

    # The stick: the whole screen below the buttons.
    add("joystick", "Joystick", "canvas", [
        stretch(), image([0, 0, 0, 0]), {"type": "Joystick"},
        {"type": "JoystickTouchArea", "fields": {"_base": ref("stickbase"), "_knob": ref("stickknob"),
                                                 "_knobReach": 110}}])
    add("stickbase", "Stick Base", "joystick", [rect(size=(280, 280)), image([1, 1, 1, 0.55], RING, raycast=False)])
    add("stickknob", "Stick Knob", "stickbase", [rect(size=(130, 130)), image([1, 1, 1, 0.8], CIRCLE, raycast=False)])

    # How to steer; fades away after the start.
    add("hand", "Tutorial Hand", "canvas", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 230), size=(900, 300)),
                                            group(interactable=False, blocks=False)])
    add("handtext", "Hint", "hand", [rect(pos=(0, 80), size=(900, 80)), text("按住屏幕，左右滑动来转向", 50)])
    add("handleft", "Left", "hand", [rect(pos=(-190, -50), size=(120, 120)), text("←", 90)])
    add("handfinger", "Finger", "hand", [rect(pos=(0, -50), size=(110, 110)), image([1, 1, 1, 0.9], CIRCLE, raycast=False)])
    add("handright", "Right", "hand", [rect(pos=(190, -50), size=(120, 120)), text("→", 90)])

    # The menu.
    add("menu", "Menu", "canvas", [stretch()] + animated_screen())
    add("level", "Level Text", "menu", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -300), size=(900, 170)),
                                        text("关卡 1", 124)])
    add("coins", "Coins", "menu", [rect((1, 1), pivot=(1, 1), pos=(-40, -50), size=(340, 100)),
                                   image(DIM, ROUNDED, True, raycast=False)])
    add("coinicon", "Coin", "coins", [rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(70, 70)),
                                      image(GOLD, CIRCLE, raycast=False)])
    add("coinstext", "Coins Text", "coins", [rect((1, 0.5), pivot=(1, 0.5), pos=(-28, 0), size=(220, 100)),
                                             text("0", 58, align=MIDDLE_RIGHT), {"type": "CoinsInfo"}])
    button("start", "Start Button", "menu", "开始", GREEN, SUBMIT, pos=(0, 760), size=(600, 180),
           anchor=(0.5, 0), font=88)
    button("settingsbtn", "Settings Button", "menu", "设置", DIM, 0, pos=(40, -50), size=(170, 110),
           anchor=(0, 1), pivot=(0, 1), font=48, extra=[{"type": "SettingsPanelOpener"}])
    # Shown from the second level on; opens the garage over the menu.
    button("garagebutton", "Garage Button", "menu", "车库", ORANGE, 0, pos=(0, 540), size=(420, 150),
           anchor=(0.5, 0), font=70)
    collection_button.add_garage_button_dot(sys.modules[__name__], "garagebutton")

    # The garage, over the menu from the second level on.
    garage_screen.add_garage(sys.modules[__name__], "canvas")

    # The race screen.
    add("gamepanel", "Game Panel", "canvas", [stretch()] + animated_screen(), active=False)
    add("progress", "Level Progress", "gamepanel", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -70), size=(760, 44)),
                                                    image(DIM, ROUNDED, True, raycast=False)])
    add("progressfill", "Fill", "progress", [rect((0, 0), (0, 1), pivot=(0, 0.5), size=(0, -12)),
                                             image(GOLD, raycast=False)])
    button("pause", "Pause Button", "gamepanel", "II", DIM, BACK, pos=(40, -40), size=(130, 130),
           anchor=(0, 1), pivot=(0, 1), font=60)
    # The in-race restart.
    button("restart", "Restart Button", "gamepanel", "重来", DIM, 0, pos=(-40, -40), size=(170, 130),
           anchor=(1, 1), pivot=(1, 1), font=48, extra=[{"type": "ResetButton"}])
    add("tricks", "Trick Panel", "gamepanel", [stretch(), {"type": "TrickPanel", "fields": {
        "_totalScoreText": ref("total"), "_simpleTrickTemplate": ref("template"),
        "_driftGroup": ref("drift"), "_driftText": ref("drifttext"), "_driftHeader": ref("driftheader"),
        "_onAirGroup": ref("onair"), "_onAirText": ref("onairtext"), "_onAirHeader": ref("onairheader"),
        # Pale yellow at the start, orange by 150 points, hot pink from 300 on.
        "_scoreGradient": [[0, 1, 0.96, 0.55, 1], [0.5, 1, 0.62, 0.12, 1], [1, 1, 0.22, 0.45, 1]]}}])
    add("totalheader", "Total Header", "tricks", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(600, 70)),
                                                  text("特技分", 44, [1, 1, 1, 0.85])])
    add("total", "Total Score", "tricks", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -215), size=(700, 120)),
                                           text("0", 104)])
    add("template", "Simple Trick Template", "tricks",
        [rect(size=(500, 130)), group(alpha=0, interactable=False, blocks=False), text("+100", 84)],
        scale=[0.5, 0.5, 1])
    long_trick_group("drift", "Drift Group", "漂移")
    long_trick_group("onair", "On Air Group", "飞行")

    # The win screens: the flow opens and closes these; what they show is their own.
    add("win", "WinPanel", "canvas", [stretch()] + animated_screen(), active=False)
    objects.append({"id": "winlayout", "prefab": "Prefabs/UI/Win Panel", "parent": "win"})
    add("winreward", "WinPanelReward", "canvas", [stretch()] + animated_screen(), active=False)
    objects.append({"id": "winrewardlayout", "prefab": "Prefabs/UI/Win Panel Reward", "parent": "winreward"})
    # Drawn over the win screens it opens from; its offer is decided at the scene load.
    objects.append({"id": "reward", "prefab": "Prefabs/UI/Reward Panel", "parent": "canvas"})
    # The collection screen, switched off until its button opens it (over whatever is shown).
    objects.append({"id": "collection", "prefab": "Prefabs/UI/Collection Panel", "parent": "canvas"})

    # The lose screen.
    add("lose", "Lose Panel", "canvas", [stretch(), image([0, 0, 0, 0.6])] + animated_screen(), active=False)
    add("losetitle", "Title", "lose", [rect(pos=(0, 250), size=(900, 170)), text("失败了", 124)])
    button("retry", "Lose Button", "lose", "再试一次", ORANGE, SUBMIT, pos=(0, -250), size=(600, 180), font=76)

    # The pause screen.
    add("pausepanel", "Pause Panel", "canvas", [stretch(), image([0, 0, 0, 0.55])] + animated_screen(), active=False)
    add("pausetitle", "Title", "pausepanel", [rect(pos=(0, 250), size=(900, 170)), text("暂停", 124)])
    button("resume", "Resume Button", "pausepanel", "继续", GREEN, SUBMIT, pos=(0, -250), size=(600, 180), font=88)
    button("unpause", "Back Button", "pausepanel", "▶", DIM, BACK, pos=(40, -40), size=(130, 130),
           anchor=(0, 1), pivot=(0, 1), font=60)

    # The settings screen (opened from the menu) and the developer's panel, which removes
    # itself unless the build settings keep it.
    objects.append({"id": "settings", "prefab": "Prefabs/UI/Settings Panel", "parent": "canvas", "active": False})
    objects.append({"id": "debug", "prefab": "Prefabs/UI/Debug Panel", "parent": "canvas"})

    # Over everything: the cover that fades the picture around scene loads and resets.
    add("fade", "Fade", "canvas", [stretch(), image([0, 0, 0, 1]), group(), {"type": "FadeCover"}])
    return {"objects": objects}


def main():
    text_out = json.dumps(build(), ensure_ascii=False, indent=1) + "\n"
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text_out)
    print("wrote", os.path.relpath(OUT, ROOT), f"({len(objects)} objects)")


if __name__ == "__main__":
    main()
