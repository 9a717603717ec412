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

import collection_button
import garage_screen
from prefab_builder import (BACK, CIRCLE, DIM, GOLD, GREEN, ORANGE, RING, ROUNDED, SUBMIT,
                            Prefab, animated_screen, group, image, rect, ref, stretch, text)


def long_trick_group(p, oid, name, caption):
    add = p.add
    add(oid, name, "tricks", [rect(size=(440, 220)), group(alpha=0, interactable=False, blocks=False)])
    add(oid + "header", name.replace(" Group", "") + " Header", oid,
        [rect(pos=(0, 85), size=(440, 70)), text(caption, 48)])
    add(oid + "text", name.replace(" Group", "") + " Text", oid, [rect(size=(440, 110)), text("+50", 88)])


def build():
    p = Prefab()
    add = p.add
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
    # Under the waiting car, where the road is free: above it the hint sat on the car's roof
    # and under the garage button.
    add("handtext", "Hint", "hand", [rect(pos=(0, -250), size=(900, 80)), text("按住屏幕，左右滑动来转向", 50)])
    add("handleft", "Left", "hand", [rect(pos=(-190, -50), size=(120, 120)), text("←", 90)])
    add("handfinger", "Finger", "hand", [rect(pos=(0, -50), size=(110, 110)), image([1, 1, 1, 0.9], CIRCLE, raycast=False)])
    add("handright", "Right", "hand", [rect(pos=(190, -50), size=(120, 120)), text("→", 90)])

    # The menu.
    add("menu", "Menu", "canvas", [stretch()] + animated_screen())
    # A dim plate under the level's name: the chase camera has the start gate's checkered
    # banner right behind it.
    add("levelplate", "Level Plate", "menu", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -300), size=(480, 170)),
                                             image([0, 0, 0, 0.6], ROUNDED, True, raycast=False)])
    add("level", "Level Text", "menu", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -300), size=(900, 170)),
                                        text("关卡 1", 124)])
    p.coins_box("", "menu", pos=(-40, -50))
    p.button("start", "Start Button", "menu", "开始", GREEN, shortcut=SUBMIT, pos=(0, 760), size=(600, 180),
             anchor=(0.5, 0), font=88)
    p.button("settingsbtn", "Settings Button", "menu", "设置", DIM, pos=(40, -50), size=(170, 110),
             anchor=(0, 1), pivot=(0, 1), font=48, extra=[{"type": "SettingsPanelOpener"}])
    # Shown from the second level on; opens the garage over the menu.
    p.button("garagebutton", "Garage Button", "menu", "车库", ORANGE, pos=(0, 540), size=(420, 150),
             anchor=(0.5, 0), font=70)
    collection_button.add_garage_button_dot(p, "garagebutton")

    # The garage, over the menu from the second level on.
    garage_screen.add_garage(p, "canvas")

    # The race screen.
    add("gamepanel", "Game Panel", "canvas", [stretch()] + animated_screen(), active=False)
    add("progress", "Level Progress", "gamepanel", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -70), size=(760, 44)),
                                                    image([0, 0, 0, 0.6], ROUNDED, True, raycast=False)])
    add("progressfill", "Fill", "progress", [rect((0, 0), (0, 1), pivot=(0, 0.5), size=(0, -12)),
                                             image(GOLD, raycast=False)])
    p.button("pause", "Pause Button", "gamepanel", "II", DIM, shortcut=BACK, pos=(40, -40), size=(130, 130),
             anchor=(0, 1), pivot=(0, 1), font=60)
    # The in-race restart.
    p.button("restart", "Restart Button", "gamepanel", "重来", DIM, pos=(-40, -40), size=(170, 130),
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
    long_trick_group(p, "drift", "Drift Group", "漂移")
    long_trick_group(p, "onair", "On Air Group", "飞行")

    # The win screens: the flow opens and closes these; what they show is their own.
    add("win", "WinPanel", "canvas", [stretch()] + animated_screen(), active=False)
    p.instance("winlayout", "Prefabs/UI/Win Panel", "win")
    add("winreward", "WinPanelReward", "canvas", [stretch()] + animated_screen(), active=False)
    p.instance("winrewardlayout", "Prefabs/UI/Win Panel Reward", "winreward")
    # Drawn over the win screens it opens from; its offer is decided at the scene load.
    p.instance("reward", "Prefabs/UI/Reward Panel", "canvas")
    # The collection screen, switched off until its button opens it (over whatever is shown).
    p.instance("collection", "Prefabs/UI/Collection Panel", "canvas")

    # The lose screen.
    add("lose", "Lose Panel", "canvas", [stretch(), image([0, 0, 0, 0.6])] + animated_screen(), active=False)
    add("losetitle", "Title", "lose", [rect(pos=(0, 250), size=(900, 170)), text("失败了", 124)])
    p.button("retry", "Lose Button", "lose", "再试一次", ORANGE, shortcut=SUBMIT, pos=(0, -250), size=(600, 180), font=76)

    # The pause screen.
    add("pausepanel", "Pause Panel", "canvas", [stretch(), image([0, 0, 0, 0.55])] + animated_screen(), active=False)
    add("pausetitle", "Title", "pausepanel", [rect(pos=(0, 250), size=(900, 170)), text("暂停", 124)])
    p.button("resume", "Resume Button", "pausepanel", "继续", GREEN, shortcut=SUBMIT, pos=(0, -250), size=(600, 180),
             font=88)
    p.button("unpause", "Back Button", "pausepanel", "▶", DIM, shortcut=BACK, pos=(40, -40), size=(130, 130),
             anchor=(0, 1), pivot=(0, 1), font=60)

    # The settings screen (opened from the menu) and the developer's panel, which removes
    # itself unless the build settings keep it.
    p.instance("settings", "Prefabs/UI/Settings Panel", "canvas", active=False)
    p.instance("debug", "Prefabs/UI/Debug Panel", "canvas")

    # Over everything: the cover that fades the picture around scene loads and resets.
    add("fade", "Fade", "canvas", [stretch(), image([0, 0, 0, 1]), group(), {"type": "FadeCover"}])
    return p


def main():
    build().write("Prefabs/UI/Level Canvas")


if __name__ == "__main__":
    main()
