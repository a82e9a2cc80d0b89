"""The asset generator's own rules, on small source folders: which modules are
triple sources and in what order, and that a sound or tip two files define,
or a tip in one language only, stops the run before anything is drawn or
written. Run with: python3 tests/assets/generate_test.py (or
through ctest, "assets.generator_sources")."""
import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "assets", "tools"))

import generate  # noqa: E402

TRIPLE = "def build(t):\n    pass\n"


class SourceFolder(unittest.TestCase):
    """A throw-away assets/src with the given files, and a data folder that must stay unwritten."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "src")
        self.data = os.path.join(self.tmp.name, "data")
        os.mkdir(self.src)
        self.saved = generate.SRC, generate.DATA
        generate.SRC, generate.DATA = self.src, self.data

    def tearDown(self):
        generate.SRC, generate.DATA = self.saved
        self.tmp.cleanup()

    def write(self, files):
        for name, text in files.items():
            with open(os.path.join(self.src, name), "w", encoding="utf-8") as f:
                f.write(textwrap.dedent(text))

    def run_main(self, argv):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
            status = generate.main(argv)
        return status, err.getvalue()


class FindTriples(SourceFolder):
    def test_build_marks_a_triple_and_order_is_title_menu_then_natural(self):
        self.write({"level10.py": TRIPLE, "level2.py": TRIPLE, "menu.py": TRIPLE, "level1.py": TRIPLE,
                    "back_exit_clear.py": TRIPLE, "shop.py": TRIPLE,
                    "font1.py": "def write(outdir):\n    pass\n",           # writes files, is no triple
                    "sounds.py": "SOUNDS = {}\n", "tips.py": "TIPS_EN = {}\nTIPS_ZH = {}\n",
                    "helpers.py": "def helper():\n    def build(t):\n        pass\n",  # build not top-level
                    "notes.txt": TRIPLE})
        os.mkdir(os.path.join(self.src, "drop-in.py"))                       # a folder, not a source
        self.assertEqual(generate.find_triples(),
                         ["back_exit_clear", "menu", "level1", "level2", "level10", "shop"])

    def test_the_real_sources_keep_their_order(self):
        generate.SRC = self.saved[0]
        names = generate.find_triples()
        self.assertEqual(names[:2], ["back_exit_clear", "menu"])
        numbers = [int(n[len("level"):]) for n in names[2:]]
        self.assertEqual(numbers, list(range(1, len(numbers) + 1)))
        self.assertGreaterEqual(len(numbers), 20)

    def test_a_source_that_does_not_parse_is_named(self):
        self.write({"level1.py": TRIPLE, "level2.py": "def build(t):\n    return (\n"})
        status, err = self.run_main([])
        self.assertEqual(status, 1)
        self.assertRegex(err, r"^generate.py: level2.py, line \d+: ")
        self.assertFalse(os.path.exists(self.data))


class UnknownNames(SourceFolder):
    def test_names_that_are_no_triple_stop_with_status_2_listing_the_triples(self):
        generate.SRC = self.saved[0]
        loaded_before = "mwasset" in sys.modules
        for argv, expected in (
                (["level21"], "unknown triple level21"),
                (["sounds"], "unknown triple sounds"),            # a source, but not a triple
                (["tips", "level1"], "unknown triple tips"),
                (["font1"], "unknown triple font1"),
                (["--no-sound"], "unknown flag --no-sound")):
            with self.subTest(argv=argv):
                status, err = self.run_main(argv)
                self.assertEqual(status, 2)
                self.assertIn(expected, err)
                self.assertIn("(triples: back_exit_clear menu level1 level2 ", err)
                self.assertNotIn("sounds", err.split("triples:")[1])
        if not loaded_before:
            self.assertNotIn("mwasset", sys.modules, "the drawing library is not loaded for a bad command line")


class SoundsAndTips(SourceFolder):
    SHARED = {"sounds.py": 'SOUNDS = {"audio/bg/bg0.mp3": None}\ndef write(make, path):\n    pass\n',
              "tips.py": 'TIPS_EN = {"level16": "a"}\nTIPS_ZH = {"level16": "b"}\n',
              "languages.txt": "zh 2 menu/tip\nen - menu/tip_en\n"}

    def test_each_source_adds_its_own_sounds_and_tips(self):
        self.write(dict(self.SHARED, **{
            "level1.py": TRIPLE + 'SOUNDS = {"audio/level1/car.mp3": None}\n'
                                  'TIPS_EN = {"level1": "en"}\nTIPS_ZH = {"level1": "zh"}\n',
            "level2.py": TRIPLE}))
        _, sounds, tips, _ = generate.read_sources(generate.find_triples())
        by_code = {lang.code: texts for lang, texts in tips.items()}
        self.assertEqual(sorted(sounds), ["audio/bg/bg0.mp3", "audio/level1/car.mp3"])
        self.assertEqual(by_code["en"], {"level16": "a", "level1": "en"})
        self.assertEqual(by_code["zh"], {"level16": "b", "level1": "zh"})

    def test_a_language_may_keep_all_its_tips_in_one_file(self):
        self.write(dict(self.SHARED, **{
            "level1.py": TRIPLE + 'TIPS_ZH = {"level1": "zh"}\n',
            "level2.py": TRIPLE + 'TIPS_ZH = {"level2": "zh2"}\n',
            "tips_en.py": 'TIPS_EN = {"level1": "en", "level2": "en2"}\n'}))
        _, _, tips, _ = generate.read_sources(generate.find_triples())
        by_code = {lang.code: texts for lang, texts in tips.items()}
        self.assertEqual(by_code["en"], {"level16": "a", "level1": "en", "level2": "en2"})

    def test_a_key_in_two_files_or_a_tip_in_one_language_stops_the_run(self):
        level3_win = TRIPLE + 'SOUNDS = {"audio/level3/win.mp3": None}\n'
        tip = TRIPLE + 'TIPS_EN = {"level3": "en"}\nTIPS_ZH = {"level3": "zh"}\n'
        for name, files, message in (
                ("sound in a level and the shared file",
                 {"level3.py": level3_win,
                  "sounds.py": 'SOUNDS = {"audio/level3/win.mp3": None}\n'},
                 'sound "audio/level3/win.mp3" is defined in both sounds.py and level3.py'),
                ("sound in two levels", {"level3.py": level3_win, "level4.py": level3_win},
                 'sound "audio/level3/win.mp3" is defined in both level3.py and level4.py'),
                ("tip in a level and the shared file",
                 {"level3.py": tip, "tips.py": 'TIPS_EN = {"level3": "a"}\nTIPS_ZH = {"level3": "b"}\n'},
                 'tip "level3" is defined in both tips.py and level3.py'),
                ("tip in two levels", {"level3.py": tip, "level10.py": tip},
                 'tip "level3" is defined in both level3.py and level10.py'),
                ("tip without its Chinese", {"level3.py": TRIPLE + 'TIPS_EN = {"level3": "en"}\n'},
                 'level3.py: tip "level3" has no zh text (TIPS_ZH)'),
                ("tip without its English", {"level3.py": TRIPLE + 'TIPS_ZH = {"level3": "zh"}\n'},
                 'level3.py: tip "level3" has no en text (TIPS_EN)'),
                ("sounds not a table", {"level3.py": TRIPLE + 'SOUNDS = ["audio/level3/win.mp3"]\n'},
                 'level3.py: SOUNDS is not a dict')):
            with self.subTest(name):
                for f in os.listdir(self.src):
                    os.remove(os.path.join(self.src, f))
                self.write(dict(self.SHARED, **files))
                status, err = self.run_main([])
                self.assertEqual(status, 1)
                self.assertEqual(err, "generate.py: %s\n" % message)
                self.assertFalse(os.path.exists(self.data), "nothing is written")


if __name__ == "__main__":
    unittest.main()
