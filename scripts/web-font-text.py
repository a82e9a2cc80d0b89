#!/usr/bin/env python3
"""Writes every character the game may show in a system-font label into OUT:
printable ASCII, the texts of the given property lists (the tip files) and
the string literals of the given C++ sources (texts the game's code holds,
as its notice that progress could not be saved). The page's fonts are cut
down to these characters.

usage: web-font-text.py OUT FILE...   (FILE: *.plist, or a C++ source)
"""
import plistlib
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def texts(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield str(key)
            yield from texts(item)
    elif isinstance(value, list):
        for item in value:
            yield from texts(item)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for path in sys.argv[2:]:
        if not path.endswith(".plist"):
            with open(path, encoding="utf-8", errors="replace") as f:
                for literal in LITERAL.findall(f.read()):
                    chars.update(c for c in literal if ord(c) > 0x7E)
            continue
        try:
            with open(path, "rb") as f:
                data = plistlib.load(f)
        except Exception as e:  # a damaged tip file must not stop the build
            print(f"web-font-text: {path}: {e}; its characters are left out", file=sys.stderr)
            continue
        for text in texts(data):
            chars.update(text)
    chars.discard("\n")
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))


if __name__ == "__main__":
    main()
