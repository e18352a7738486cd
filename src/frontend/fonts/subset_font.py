#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cuts a font down to the characters the game draws, to embed it in kelvora.exe
or to serve it with the browser's page.

    subset_font.py FONT OUTPUT --sources DIR... [--pages FILE...] [--code-page-932]
                   [--list FILE] [--flavor woff2]

The characters: every character beyond ASCII in the string literals of the
game's sources (the captions, tips, chants and banners), printable ASCII, the Japanese
punctuation, both kana and the full-width and half-width forms; with --pages
also every character beyond ASCII in those files (the web page's own text);
with --code-page-932 also every character of code page 932, for a face the
player types into. --list writes the characters taken from the sources and
ASCII, which the tests check the embedded fonts against. --flavor woff2 writes
the font compressed for the web instead of as a plain TrueType file.
Needs Debian's python3-fonttools, and python3-brotli for woff2.
"""

import argparse
import pathlib
import re
import sys

from fontTools import subset

RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x3000, 0x303F),  # Japanese punctuation
    (0x3041, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0xFF01, 0xFF9F),  # full-width and half-width forms
    (0xFFE0, 0xFFE6),  # full-width signs
]


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def source_characters(folders):
    found = set()
    for folder in folders:
        for path in sorted(pathlib.Path(folder).glob("*")):
            if path.suffix in (".cpp", ".h"):
                for literal in LITERAL.findall(path.read_text(encoding="utf-8")):
                    found |= {c for c in literal if ord(c) > 0x7E}
    return found


def page_characters(files):
    found = set()
    for path in files:
        found |= {c for c in pathlib.Path(path).read_text(encoding="utf-8") if ord(c) > 0x7E}
    return found


def code_page_932_characters():
    found = set()
    for lead in range(0x81, 0xFD):
        for trail in range(0x40, 0xFD):
            try:
                found |= set(bytes([lead, trail]).decode("cp932"))
            except UnicodeDecodeError:
                pass
    return {c for c in found if not 0xE000 <= ord(c) <= 0xF8FF}  # no user-defined characters


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("font")
    parser.add_argument("output")
    parser.add_argument("--sources", nargs="+", required=True)
    parser.add_argument("--pages", nargs="*", default=[])
    parser.add_argument("--code-page-932", action="store_true")
    parser.add_argument("--list")
    parser.add_argument("--flavor", choices=["woff2"])
    args = parser.parse_args()

    drawn = source_characters(args.sources) | page_characters(args.pages)
    drawn |= {chr(c) for c in range(0x20, 0x7F)}
    wanted = set(drawn)
    for first, last in RANGES:
        wanted |= {chr(c) for c in range(first, last + 1)}
    if args.code_page_932:
        wanted |= code_page_932_characters()

    output = pathlib.Path(args.output)
    output.parent.mkdir(parents=True, exist_ok=True)
    text_file = output.with_suffix(".characters.txt")
    text_file.write_text("".join(sorted(wanted)), encoding="utf-8")
    if args.list:
        pathlib.Path(args.list).write_text("".join(sorted(drawn)), encoding="utf-8")
    # Every name and language kept, so the licence notice stays in the font.
    flavor = [f"--flavor={args.flavor}"] if args.flavor else []
    return subset.main(flavor + [
        args.font,
        f"--text-file={text_file}",
        f"--output-file={output}",
        "--name-IDs=*",
        "--name-languages=*",
        "--name-legacy",
        "--notdef-outline",
        "--drop-tables+=FFTM",
    ])


if __name__ == "__main__":
    sys.exit(main())
