#!/usr/bin/env python3
"""Checks that the missing-asset scan finds the names the code uses and only those."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_assets as ca  # noqa: E402

PLACE_MAP = {
    "Countries": ["India", "Japan"],
    "Cntry_States": {"India": ["Delhi", "Goa"], "Japan": ["Kyoto", "Nara"]},
}


class Tree:
    """A throw-away repository: sources under src/, files under assets/."""

    def __init__(self, sources, files, place_map=PLACE_MAP):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for rel, text in sources.items():
            self.write(os.path.join("src", rel), text)
        for rel in files:
            self.write(os.path.join("assets", rel), "x")
        if place_map is not None:
            text = place_map if isinstance(place_map, str) else json.dumps(place_map)
            self.write("assets/Regions_Data.json", text)

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def missing(self, named=(), writable=()):
        return [n for n, _ in ca.missing_assets(self.root, list(named), list(writable))]


PLACES = ["Countries/India.png", "Countries/Japan.png", "In_Regions/Delhi.png", "In_Regions/Goa.png",
          "Japan/Kyoto.png", "Japan/Nara.png"]


class NameRecognition(unittest.TestCase):
    def test_whole_paths_only(self):
        cases = [
            ("coins.png", True), ("Sound/sfx_coin_collect.mp3", True), ("fonts/FUTURAXK_0.TTF", True),
            ("Challenge World.png", True), ("Splash-bg.jpg", True),
            (".png", False), ("-Bold.ttf", False), ("In_Regions/", False), ("Countries/", False),
            ("level.json", False), ("/abs/path.png", False), ("notes.txt", False),
        ]
        for name, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(ca.is_asset_name(name), expected)

    def test_literals_handle_escapes_and_comments(self):
        src = 'auto a = "a\\"b.png"; // "c.png"\nconst char* d = "d.mp3", *e = "";'
        self.assertEqual(ca.literals(src), ['a"b.png', "c.png", "d.mp3", ""])


class MissingAssets(unittest.TestCase):
    def tree(self, *args, **kwargs):
        t = Tree(*args, **kwargs)
        self.addCleanup(t.dir.cleanup)
        return t

    def test_reports_only_absent_names(self):
        t = self.tree({"a/A.cpp": 'show("coins.png"); play("Sound/sfx_button_click.mp3");'}, PLACES + ["coins.png"])
        self.assertEqual(t.missing(), ["Sound/sfx_button_click.mp3"])

    def test_bare_font_name_resolves_under_fonts(self):
        t = self.tree({"F.cpp": 'find("arial.ttf"); find("fonts/other.ttf");'}, PLACES + ["fonts/arial.ttf"])
        self.assertEqual(t.missing(), ["fonts/other.ttf"])

    def test_place_patterns_expand_over_place_map(self):
        src = 'f("In_Regions/%s.png"); f("%s/%s.png"); f("Countries/%s.png"); f("%dst.png");'
        t = self.tree({"P.cpp": src}, ["In_Regions/Delhi.png", "Countries/India.png", "Japan/Kyoto.png", "2st.png"])
        self.assertEqual(
            t.missing(),
            ["1st.png", "3st.png", "Countries/Japan.png", "In_Regions/Goa.png", "Japan/Nara.png"],
        )

    def test_place_map_pictures_are_required_without_code(self):
        t = self.tree({}, PLACES[1:])
        self.assertEqual(t.missing(), ["Countries/India.png"])

    def test_unknown_patterns_and_writable_files_are_skipped(self):
        src = 'f("moreGamesIcon%d.png"); f("popupPromoIcon.png"); f("thing_%d_%s.png");'
        t = self.tree({"W.cpp": src}, PLACES)
        self.assertEqual(t.missing(writable=["popupPromoIcon.png"]), [])

    def test_named_list_is_checked(self):
        t = self.tree({}, PLACES + ["PopUp_Bg.png"])
        self.assertEqual(t.missing(named=["PopUp_Bg.png", "PopUp_Top.png"]), ["PopUp_Top.png"])

    def test_bad_place_map_still_requires_fallbacks(self):
        for text in ["{not json", "[]", '{"Countries": "India", "Cntry_States": []}', ""]:
            with self.subTest(text=text):
                t = self.tree({"P.cpp": 'f("In_Regions/%s.png");'}, [], place_map=text)
                self.assertEqual(t.missing(), ["Countries/India.png", "In_Regions/Delhi.png"])


class ShippedTree(unittest.TestCase):
    def test_every_named_asset_is_present(self):
        root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        gaps = ca.missing_assets(root)
        self.assertEqual(gaps, [], "\n".join(f"assets/{n} (named in {w})" for n, w in gaps))


if __name__ == "__main__":
    unittest.main()
