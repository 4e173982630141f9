#!/usr/bin/python3
# The Japanese font the page carries is cut down to the characters the game shows; this checks
# that it still holds a glyph for every character of every text in platform/base/texts.h (each text's
# characters are in the UTF-8 comment above its bytes, which texts_test checks).
# usage: font_covers_texts.py SUBSET_FONT TEXTS_HEADER
import sys
from fontTools.ttLib import TTFont

font, header = sys.argv[1], sys.argv[2]
cmap = TTFont(font).getBestCmap()
lines = open(header, encoding="utf-8").read().splitlines()
# Every comment line of the block of constants: the UTF-8 of each text (the usage text has one
# a line).
start, end = lines.index("// clang-format off"), lines.index("// clang-format on")
texts = [line[3:] for line in lines[start:end] if line.startswith("// ")]
if not texts:
    sys.exit(f"no texts found in {header}")
missing = sorted({ch for text in texts for ch in text if ord(ch) not in cmap})
if missing:
    sys.exit(f"{font} lacks {len(missing)} characters the game shows: {''.join(missing)}")
print(f"{font} covers the {len(texts)} texts of {header}")
