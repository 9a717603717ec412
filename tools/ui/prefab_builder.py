"""What every screen generator builds its prefab with: the prefab's list of objects and
the component records the engine's UI reads (rect transforms, images, texts, canvas
groups, buttons). Layout units are those of the 1080 x 1920 reference screen.

A prefab is written as `{"objects": [...]}`; every object has an id that references
(`ref`) and children's `parent` name, and a component may carry an id of its own when
a field points at that component rather than at its object.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import json_out  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESOURCES = os.path.join(ROOT, "assets", "Resources")

# The white shapes of tools/ui/gen_ui_sprites.py; an image's colour tints them.
ROUNDED = "Sprites/UI/Rounded"
CIRCLE = "Sprites/UI/Circle"
RING = "Sprites/UI/Ring"

# Text anchors (engine TextAnchor), button shortcuts (engine ButtonShortcut), image types.
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5
SUBMIT, BACK = 1, 2
SLICED = 1
SLICE_BORDER = [22, 22, 22, 22]  # texels of the rounded square that keep their size

# Colours the screens share.
WHITE = [1, 1, 1, 1]
DIM = [0, 0, 0, 0.45]
GREEN = [0.2, 0.74, 0.32, 1]
ORANGE = [0.95, 0.55, 0.15, 1]
GOLD = [1, 0.8, 0.12, 1]


def ref(oid):
    return {"ref": oid}


def with_id(component, cid):
    """The component with an id of its own, for fields that point at it."""
    if cid:
        component["id"] = cid
    return component


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100), cid=None):
    return with_id({"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
        "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}, cid)


def stretch(inset=(0, 0)):
    """Fills the parent, `inset` narrower and lower in all."""
    return rect((0, 0), (1, 1), size=(-inset[0], -inset[1]))


def image(color, sprite=None, sliced=False, raycast=True, cid=None, preserve_aspect=False):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = SLICED
        fields["border"] = list(SLICE_BORDER)
    if preserve_aspect:
        fields["preserveAspect"] = True
    return with_id({"type": "Image", "fields": fields}, cid)


def text(value, size, color=WHITE, align=MIDDLE_CENTER, raycast=None, cid=None):
    """A label; it takes no touches unless `raycast` says so (the engine's default)."""
    fields = {"text": value, "fontSize": size, "color": color, "alignment": align}
    if raycast is not None:
        fields["raycastTarget"] = raycast
    return with_id({"type": "Text", "fields": fields}, cid)


def group(alpha=1, interactable=True, blocks=True):
    return {"type": "CanvasGroup", "fields": {"alpha": alpha, "interactable": interactable,
                                              "blocksRaycasts": blocks}}


def animated_screen(default_state="Open1"):
    """A screen the flow opens with an animation: interactable only once it has played."""
    return [group(interactable=False), {"type": "ScreenAnimator", "fields": {"defaultState": default_state}},
            {"type": "AnimatedUIPanel"}]


def button_body(shortcut=None, interactable=True, target=None, cid=None):
    """The Button component: `shortcut` is the key that presses it, `target` the graphic it tints."""
    c = {"type": "Button"}
    if cid:
        c["id"] = cid
    fields = {}
    if target:
        fields["targetGraphic"] = ref(target)
    if shortcut is not None:
        fields["shortcut"] = shortcut
    if not interactable:
        fields["interactable"] = False
    c["fields"] = fields
    return c


class Prefab:
    """The objects of one prefab, in the order the engine creates them (parents first)."""

    def __init__(self, label_raycast=None):
        self.objects = []
        self.label_raycast = label_raycast  # what button labels say about touches

    def add(self, oid, name, parent, components, active=None, layer=None, position=None, rotation=None,
            scale=None):
        o = {"id": oid, "name": name}
        if parent is not None:
            o["parent"] = parent
        if active is not None:
            o["active"] = active
        if layer is not None:
            o["layer"] = layer
        if position is not None:
            o["position"] = position
        if rotation is not None:
            o["rotation"] = rotation
        if scale is not None:
            o["scale"] = scale
        o["components"] = components
        self.objects.append(o)
        return oid

    def instance(self, oid, prefab, parent, active=None):
        """Places another prefab (a resource path) under `parent`."""
        o = {"id": oid, "prefab": prefab, "parent": parent}
        if active is not None:
            o["active"] = active
        self.objects.append(o)
        return oid

    def find(self, oid):
        return next(o for o in self.objects if o["id"] == oid)

    def button(self, oid, name, parent, label, color, *, pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
               font=80, label_color=WHITE, shortcut=0, interactable=True, sprite=ROUNDED, button_id=None,
               image_id=None, label_id=None, extra=()):
        """A button of `color` (a sliced `sprite`, or a plain box without one) with a centred
        label. `image_id` names its image and makes it the graphic the button tints;
        `button_id` and `label_id` name the Button and the label's Text."""
        self.add(oid, name, parent, [rect(anchor, pivot=pivot, pos=pos, size=size),
                                     image(color, sprite, bool(sprite), cid=image_id),
                                     button_body(shortcut, interactable, target=image_id, cid=button_id)]
                 + list(extra))
        self.add(oid + "label", "Label", oid,
                 [stretch(), text(label, font, label_color, raycast=self.label_raycast, cid=label_id)])
        return oid

    def coins_box(self, prefix, parent, pos):
        """The coins at hand in the top right corner: a coin and the balance the game keeps
        current (CoinsInfo). Its objects are `prefix` + "coins", "coinicon", "coinstext"."""
        oid = prefix + "coins"
        self.add(oid, "Coins", parent, [rect((1, 1), pivot=(1, 1), pos=pos, size=(340, 100)),
                                        image(DIM, ROUNDED, True, raycast=False)])
        self.add(prefix + "coinicon", "Coin", oid, [rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(70, 70)),
                                                    image(GOLD, CIRCLE, raycast=False)])
        self.add(prefix + "coinstext", "Coins Text", oid, [
            rect((1, 0.5), pivot=(1, 0.5), pos=(-28, 0), size=(220, 100)), text("0", 58, align=MIDDLE_RIGHT),
            {"type": "CoinsInfo"}])
        return oid

    def document(self):
        return {"objects": self.objects}

    def problems(self):
        """What the engine would refuse when it loads the prefab: an id given twice, a
        parent not made before its child, a reference to no object or component."""
        found, ids = [], set()
        for o in self.objects:
            if o.get("parent") is not None and o["parent"] not in ids:
                found.append("%s: parent %s is not made before it" % (o["id"], o["parent"]))
            for cid in [o["id"]] + [c["id"] for c in o.get("components", []) if "id" in c]:
                if cid in ids:
                    found.append("id %s is given twice" % cid)
                ids.add(cid)

        def refs(value):
            if isinstance(value, dict):
                if set(value) == {"ref"}:
                    yield value["ref"]
                for item in value.values():
                    yield from refs(item)
            elif isinstance(value, list):
                for item in value:
                    yield from refs(item)

        for o in self.objects:
            found += ["%s: reference to no %s" % (o["id"], r) for r in refs(o.get("components", [])) if r not in ids]
        return found

    def write(self, resource):
        """Writes the prefab as the resource `resource` (e.g. "Prefabs/UI/Win Panel"); a
        prefab the engine would refuse is not written."""
        problems = self.problems()
        if problems:
            raise SystemExit("%s: %s" % (resource, "; ".join(problems)))
        path = os.path.join(RESOURCES, *resource.split("/")) + ".json"
        json_out.write_verbatim(path, self.document())
        print("wrote", os.path.relpath(path, ROOT), f"({len(self.objects)} objects)")
        return path
