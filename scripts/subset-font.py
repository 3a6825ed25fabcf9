#!/usr/bin/python3
"""Cuts a TrueType font down to the characters the game's font atlas bakes, for the page.

Usage: subset-font.py FIRST LAST SOURCE OUTPUT
FIRST and LAST are the first and last code points the atlas bakes. Exits non-zero, writing
nothing, when the cut font would lack a glyph for one of them: the page would draw it wrong.
Needs Debian's fonttools (python3-fonttools, under Debian's /usr/bin/python3).
"""
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def missing_characters(font, first, last):
    cmap = font.getBestCmap() or {}
    return [c for c in range(first, last + 1) if c not in cmap]


def describe(code):
    shown = chr(code) if chr(code).isprintable() else "?"
    return f"U+{code:04X} '{shown}'"


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__.strip())
    try:
        first, last = int(argv[1], 0), int(argv[2], 0)
    except ValueError:
        sys.exit(f"subset-font: FIRST and LAST must be code points, got {argv[1]!r} {argv[2]!r}")
    source, output = argv[3], argv[4]
    if not 0 <= first <= last <= 0x10FFFF:
        sys.exit(f"subset-font: no characters between {argv[1]} and {argv[2]}")

    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are no news
    options = subset.Options()
    # The atlas rasterises outlines and lays out one glyph after another: hinting and layout
    # tables would only weigh on the download.
    options.hinting = False
    options.layout_features = []
    options.notdef_outline = True
    try:
        font = subset.load_font(source, options)
    except Exception as e:  # fontTools raises many kinds for a file that is no font
        sys.exit(f"subset-font: cannot read the font {source}: {e}")
    missing = missing_characters(font, first, last)
    if not missing:
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=range(first, last + 1))
        subsetter.subset(font)
        missing = missing_characters(font, first, last)
    if missing:
        names = ", ".join(describe(c) for c in missing[:10]) + (" ..." if len(missing) > 10 else "")
        sys.exit(f"subset-font: {source} has no glyph for {len(missing)} character(s) the game draws: {names}")

    partial = output + ".part"
    subset.save_font(font, partial, options)
    os.replace(partial, output)  # never a half-written font where the page's build looks


if __name__ == "__main__":
    main(sys.argv)
