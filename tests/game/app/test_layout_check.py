#!/usr/bin/env python3
"""The screens-fit check itself: each kind of misfit is caught, and what fits passes."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_check  # noqa: E402

PANEL = [100, 100, 300, 400]
BUTTON = [150, 400, 120, 50]


def doc(labels, frames=None, safe=(0, 0, 540, 799)):
    return {"screen": [540, 799], "language": "TAMIL", "safeArea": list(safe), "latinByDesign": ["pakal"],
            "labels": labels, "frames": frames if frames is not None else [
                {"box": PANEL, "kind": "popup", "labelsBefore": 0},
                {"box": BUTTON, "kind": "button", "labelsBefore": 0}]}


def label(text, box, frame=PANEL, kind="popup"):
    return {"text": text, "box": box, "frame": frame, "frameKind": kind}


class LayoutCheckTest(unittest.TestCase):
    def found(self, labels, **kw):
        return layout_check.problems(doc(labels, **kw), "TAMIL")

    def test_what_fits_passes(self):
        self.assertEqual(self.found([label("சரி", [160, 410, 100, 30], BUTTON, "button"),
                                     label("தலைப்பு", [120, 120, 200, 40]),
                                     label("ஓரம்", [99.5, 200, 50, 20])]), [])

    def test_each_misfit_is_caught(self):
        cases = [
            ("leaves its button", [label("இரட்டை நாணயங்கள்", [120, 410, 200, 30], BUTTON, "button")]),
            ("leaves the safe area", [label("கோயம்புத்தூர்", [500, 50, 80, 30], None, "screen")]),
            ("of another frame", [label("ஒன்று", [120, 300, 100, 30]),
                                  label("இரண்டு", [150, 310, 100, 30], [100, 290, 300, 60], "banner")]),
            ("of another frame", [label("ஒன்று", [10, 10, 100, 30], None, "screen"),
                                  label("இரண்டு", [50, 20, 100, 30], None, "screen")]),
            ("crossed by a button", [label("செய்தி", [120, 380, 200, 40])]),
            ("in Latin letters", [label("AMERICA", [120, 120, 100, 30])]),
        ]
        for what, labels in cases:
            found = self.found(labels)
            self.assertTrue(any(what in line for line in found), "%s: %s" % (what, found))

    def test_latin_letters_the_game_means(self):
        self.assertEqual(self.found([label("Lexavo கணக்கு", [120, 120, 200, 30]),
                                     label("pakal", [120, 200, 100, 30]),
                                     label("× 25", [120, 250, 100, 30])]), [])
        self.assertEqual(layout_check.problems(doc([label("Next", [120, 120, 100, 30])]), "ENGLISH"), [])

    def test_a_panel_drawn_over_a_label_hides_it(self):
        frames = [{"box": PANEL, "kind": "popup", "labelsBefore": 0},
                  {"box": [0, 0, 540, 150], "kind": "banner", "labelsBefore": 1}]
        self.assertTrue(self.found([label("மேலே", [120, 120, 100, 40])], frames=frames))


class TextCheckTest(unittest.TestCase):
    def test_empty_boxes_and_letters_under_the_floor_are_caught(self):
        floor_540 = layout_check.legibility_floor([540, 800])
        self.assertEqual(floor_540, 12.0)
        self.assertEqual(layout_check.legibility_floor([1080, 1600]), 24.0)
        cases = [
            ("empty boxes", dict(notdef="0/", fontSize=20)),
            ("under the 12.0 px floor", dict(notdef="", fontSize=11.5)),
            ("cuts a word", dict(notdef="", fontSize=20, cutWord=True)),
        ]
        for what, extra in cases:
            found = layout_check.text_problems(doc([dict(label("୦/୨୭", [120, 120, 100, 30]), **extra)]))
            self.assertTrue(any(what in line for line in found), "%s: %s" % (what, found))
        fine = dict(label("ଓଡ଼ିଆ", [120, 120, 100, 30]), notdef="", fontSize=12)
        self.assertEqual(layout_check.text_problems(doc([fine])), [])
        # Larger text raises the floor of a text that can wrap; a single word keeps the plain one.
        large = dict(doc([fine, dict(label("சொல் ஒலி", [120, 200, 100, 30]), notdef="", fontSize=13)]),
                     textScale=1.25)
        found = layout_check.text_problems(large)
        self.assertEqual(len(found), 1, found)
        self.assertIn("சொல் ஒலி", found[0])


    def test_a_text_running_into_an_icon_badge_bar_or_rim_is_caught(self):
        obstacles = [{"box": [300, 150, 40, 40], "inner": [300, 150, 40, 40], "kind": "icon"},
                     {"box": [300, 250, 80, 24], "inner": [300, 250, 80, 24], "kind": "bar"},
                     {"box": [330, 140, 20, 14], "inner": [330, 140, 20, 14], "kind": "badge"},
                     {"box": PANEL, "inner": [110, 110, 280, 380], "kind": "edge"}]
        cases = [
            ("runs into a icon", label("நாணயம் வரை", [200, 160, 110, 20])),
            ("runs into a bar", label("0/30", [310, 245, 40, 34])),
            ("crosses the edge", label("ஓரத்தில்", [104, 300, 80, 20])),
        ]
        for what, bad in cases:
            found = layout_check.obstacle_problems(dict(doc([bad]), obstacles=obstacles))
            self.assertTrue(any(what in line for line in found), "%s: %s" % (what, found))
        # Wholly on a bar or a badge (a count on its dot, even where the dot sits on an icon), or clear of all.
        fine = [label("0/30", [310, 254, 40, 16]), label("5", [334, 142, 10, 10]),
                label("பணி", [150, 160, 100, 20]), label("பொத்தான்", [150, 410, 100, 30], BUTTON, "button")]
        self.assertEqual(layout_check.obstacle_problems(dict(doc(fine), obstacles=obstacles)), [])

    def test_with_high_contrast_a_pair_under_the_ratio_is_caught(self):
        dim = dict(label("மங்கல்", [120, 120, 100, 30]), contrast=3.2)
        clear = dict(label("தெளிவு", [120, 200, 100, 30]), contrast=4.6)
        unmeasured = dict(label("அளவில்லை", [120, 260, 100, 30]), contrast=None)
        on = dict(doc([dim, clear, unmeasured]), highContrast=True)
        found = layout_check.contrast_problems(on)
        self.assertEqual(len(found), 1, found)
        self.assertIn("3.20:1", found[0])
        self.assertEqual(layout_check.contrast_problems(dict(on, highContrast=False)), [])


if __name__ == "__main__":
    unittest.main()
