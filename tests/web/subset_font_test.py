"""The page's fonts are cut to the characters the atlas bakes, and a cut that would lack one of
them fails instead of shipping a font that draws boxes. Skipped (77) without Debian's fonttools
or the DejaVu font."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "subset-font.py")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def cut(first, last, source, output):
    return subprocess.run([sys.executable, SCRIPT, str(first), str(last), source, output],
                          capture_output=True, text=True)


class SubsetFontTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.output = os.path.join(self.folder.name, "cut.ttf")

    def tearDown(self):
        self.folder.cleanup()

    def test_the_cut_holds_the_baked_characters_and_no_others(self):
        done = cut(32, 126, FONT, self.output)
        self.assertEqual(done.returncode, 0, done.stderr)
        from fontTools.ttLib import TTFont
        cmap = TTFont(self.output).getBestCmap()
        self.assertEqual(sorted(cmap), list(range(32, 127)))
        self.assertLess(os.path.getsize(self.output), os.path.getsize(FONT) // 10)

    def test_a_character_the_font_lacks_fails_naming_it_and_writes_nothing(self):
        # DejaVu Sans has no CJK ideographs.
        done = cut(0x4E00, 0x4E01, FONT, self.output)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("U+4E00", done.stderr)
        self.assertIn("2 character(s)", done.stderr)
        self.assertEqual(os.listdir(self.folder.name), [])

    def test_bad_arguments_say_what_is_wrong(self):
        cases = [
            (("32", "x", FONT), "must be code points"),
            (("126", "32", FONT), "no characters between"),
            (("32", "126", SCRIPT), "cannot read the font"),
        ]
        for (first, last, source), message in cases:
            with self.subTest(message=message):
                done = cut(first, last, source, self.output)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(message, done.stderr)
                self.assertFalse(os.path.exists(self.output))


if __name__ == "__main__":
    try:
        import fontTools.subset  # noqa: F401
    except ImportError:
        print("subset font test: no fontTools (scripts/install-web-deps.sh installs it)")
        sys.exit(77)
    if not os.path.isfile(FONT):
        print(f"subset font test: no {FONT} (fonts-dejavu-core)")
        sys.exit(77)
    unittest.main()
