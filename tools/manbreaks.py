#!/usr/bin/env python3
"""Sets a translated man page flush left and unhyphenated (groff's patterns
are English ones), and lets groff break its lines between Japanese and
Chinese characters, which stand without spaces: an optional break (\\:)
after each such character in the page's text lines, never inside a
request's name.

    manbreaks.py PAGE    (rewrites PAGE in place)
"""
import re
import sys

# Ideographs, kana, full-width forms and CJK punctuation.
WIDE = re.compile(
    "([\u3000-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef])"
    "(?=[\u3000-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef])")


def with_breaks(line):
    if line.startswith((".", "'")):
        # A request: only its arguments are text.
        name, _, rest = line.partition(" ")
        return name + (" " + WIDE.sub(r"\1\\:", rest) if rest else "")
    return WIDE.sub(r"\1\\:", line)


def main():
    path = sys.argv[1]
    with open(path, encoding="utf-8") as page:
        lines = page.read().split("\n")
    # Lines of such text can't be stretched between spaces to both margins:
    # they stand flush left, as man pages in these languages do.
    out = []
    for line in lines:
        out.append(with_breaks(line))
        if line.startswith(".TH "):
            out += [".ad l", ".nh"]
    with open(path, "w", encoding="utf-8") as page:
        page.write("\n".join(out))


if __name__ == "__main__":
    main()
