#!/usr/bin/env python3
"""The screens' prefab builder refuses what the engine would refuse at load time (the
shipped screens go through it whenever tools/check_generated.py runs their generators)."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "ui"))
import prefab_builder as ui  # noqa: E402


def panel():
    p = ui.Prefab()
    p.add("root", "Panel", None, [ui.stretch(), {"type": "Marker", "id": "root.marker", "fields": {
        "_label": ui.ref("label.text"), "_self": ui.ref("root.marker")}}])
    p.add("label", "Label", "root", [ui.stretch(), ui.text("1", 40, cid="label.text")])
    return p


class PrefabBuilderTest(unittest.TestCase):
    def test_a_sound_prefab_has_no_problems(self):
        self.assertEqual(panel().problems(), [])

    def test_each_fault_is_named(self):
        cases = [
            ("a child before its parent", lambda p: p.objects.insert(0, p.objects.pop()),
             ["label: parent root is not made before it"]),
            ("an id twice", lambda p: p.add("label", "Again", "root", []), ["id label is given twice"]),
            ("a dangling reference", lambda p: p.add("button", "Button", "root", [
                {"type": "Button", "fields": {"targetGraphic": ui.ref("missing.image")}}]),
             ["button: reference to no missing.image"]),
        ]
        for name, fault, expected in cases:
            with self.subTest(name):
                p = panel()
                fault(p)
                self.assertEqual(p.problems(), expected)


if __name__ == "__main__":
    unittest.main()
