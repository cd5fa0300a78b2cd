#!/usr/bin/env python3
"""Writes JapaneseWeights.h, the character-class weights the encoding decision scores by.

The weights are learnt from the Japanese manual pages that Debian's package manpages-ja
ships (its roff text, requests and escapes stripped), once as they are and once with their
katakana written half-width, as older dictionaries write them. A weight is how likely a
character class is after the class before it, in natural logarithms (in 1/256 units), less
the logarithm of the number of characters in the class: the log-probability of one
character of the class, so that readings of the same bytes can be compared by their sums.

Run on Debian 12, from the repository root:
    apt-get install manpages-ja
    python3 thinning/encoding/weights/make_japanese_weights.py \
        > thinning/encoding/weights/JapaneseWeights.h
    clang-format -i thinning/encoding/weights/JapaneseWeights.h
"""

import gzip
import math
import re
import subprocess
import sys
import unicodedata

# The classes, in the order of CharacterClass in thinning/encoding/CharacterClasses.h.
CLASSES = [
    "AsciiWord", "AsciiOther", "Hiragana", "Katakana", "HalfWidthKana", "Kanji1", "Kanji2",
    "Symbol", "FullWidthAlnum", "Extension", "JisX0212", "Unassigned", "Hangul", "Other",
]
INDEX = {name: k for k, name in enumerate(CLASSES)}

PROLONGED_SOUND = "\u30fc"


def jis_row_cell(ch):
    """Row and cell of a JIS X 0208 character, or None."""
    try:
        code = ch.encode("euc_jp")
    except UnicodeEncodeError:
        return None
    if len(code) != 2 or code[0] < 0xA1:
        return None
    return code[0] - 0xA0, code[1] - 0xA0


def class_of(ch):
    """The class of one character, as the C++ side gives it for its bytes."""
    code = ord(ch)
    if code < 0x80:
        return "AsciiWord" if ch.isascii() and ch.isalnum() else "AsciiOther"
    if 0xFF61 <= code <= 0xFF9F:
        return "HalfWidthKana"
    if 0xAC00 <= code <= 0xD7AF or 0x1100 <= code <= 0x11FF or 0x3130 <= code <= 0x318F:
        return "Hangul"
    if ch == PROLONGED_SOUND:
        return "Katakana"
    place = jis_row_cell(ch)
    if place:
        row = place[0]
        if row == 3:
            return "FullWidthAlnum"
        if row == 4:
            return "Hiragana"
        if row == 5:
            return "Katakana"
        if 16 <= row <= 47:
            return "Kanji1"
        if 48 <= row <= 84:
            return "Kanji2"
        return "Symbol"
    try:
        ch.encode("cp932")
        return "Extension"
    except UnicodeEncodeError:
        pass
    try:
        if len(ch.encode("euc_jp")) == 3:
            return "JisX0212"
    except UnicodeEncodeError:
        pass
    return "Other"


def kana_index(ch, name):
    """Which one of its class a kana is, as the C++ side numbers them."""
    if name == "HalfWidthKana":
        return ord(ch) - 0xFF61
    if ch == PROLONGED_SOUND:
        return 86
    return jis_row_cell(ch)[1] - 1


KANA = {"Hiragana": 83, "Katakana": 87, "HalfWidthKana": 63}


def class_sizes():
    """How many characters each class holds, counted over the codes that spell them."""
    sizes = dict.fromkeys(CLASSES, 0)
    sizes["AsciiWord"] = 62
    sizes["AsciiOther"] = 128 - 62
    sizes["HalfWidthKana"] = 63
    for row in range(1, 85):
        if row == 13:
            continue
        for cell in range(1, 95):
            try:
                ch = bytes([row + 0xA0, cell + 0xA0]).decode("euc_jp")
            except UnicodeDecodeError:
                sizes["Unassigned"] += 1
                continue
            sizes[class_of(ch)] += 1
    for lead in range(0xA1, 0xFF):
        for trail in range(0xA1, 0xFF):
            try:
                bytes([0x8F, lead, trail]).decode("euc_jp")
                sizes["JisX0212"] += 1
            except UnicodeDecodeError:
                pass
    # Row 13 (NEC's), rows 85 to 94 (the IBM rows, EUC-JP's user area) and cp932's user
    # area and IBM rows from F0 to FC.
    sizes["Extension"] = 11 * 94 + 13 * 188
    sizes["Hangul"] = 11172
    sizes["Other"] = 0x10000
    return sizes


REQUEST = re.compile(r"^[.'][A-Za-z]+\s?")
ESCAPE = re.compile(r"\\(f(\[[^]]*\]|\(..|.)|\(..|\[[^]]*\]|[-&e/,|^~ %])")


def manual_text(path):
    """The text of one manual page, without roff's requests, comments and escapes."""
    with gzip.open(path, "rt", encoding="utf-8", errors="replace") as page:
        for line in page:
            if line.startswith(('.\\"', "'\\\"")):
                continue
            yield ESCAPE.sub(" ", REQUEST.sub("", line.rstrip("\n")))


def half_width(text):
    """The text with its katakana written half-width."""
    table = {}
    for code in range(0xFF61, 0xFFA0):
        wide = unicodedata.normalize("NFKC", chr(code))
        table.setdefault(wide, chr(code))
    out = []
    for ch in text:
        decomposed = unicodedata.normalize("NFD", ch)
        if ch in table:
            out.append(table[ch])
        elif decomposed[0] in table and len(decomposed) == 2 and "\u3099" <= decomposed[1] <= "\u309a":
            out.append(table[decomposed[0]] + ("\uff9e" if decomposed[1] == "\u3099" else "\uff9f"))
        else:
            out.append(ch)
    return "".join(out)


def main():
    pages = subprocess.run(["dpkg", "-L", "manpages-ja"], capture_output=True, text=True,
                           check=True).stdout.split()
    pages = sorted(p for p in pages if p.endswith(".gz") and "/man/ja/" in p)
    pairs = [[0] * len(CLASSES) for _ in CLASSES]
    kana = {name: [0] * size for name, size in KANA.items()}
    for path in pages:
        text = "\n".join(manual_text(path)) + "\n"
        for form in (text, half_width(text)):
            previous = INDEX["AsciiOther"]
            for ch in form:
                name = class_of(ch)
                if name in kana:
                    kana[name][kana_index(ch, name)] += 1
                current = INDEX[name]
                pairs[previous][current] += 1
                previous = current
    sizes = class_sizes()
    print("// The character-class weights of the encoding decision: weight[before][class] is the")
    print("// natural log-probability of one character of `class` after one of `before`, in 1/256")
    print("// units. Generated by make_japanese_weights.py beside this file (see its opening for")
    print(f"// how to run it) from the {len(pages)} Japanese manual pages of Debian's manpages-ja.")
    print()
    print("#pragma once")
    print()
    print("#include <array>")
    print("#include <cstdint>")
    print()
    print("#include \"thinning/encoding/CharacterClasses.h\"")
    print()
    print("inline constexpr std::array<std::array<std::int16_t, kCharacterClasses>,")
    print("                            kCharacterClasses>")
    print("    kJapaneseWeights{{")
    for before, row in enumerate(pairs):
        total = sum(row) + 0.5 * len(row)
        weights = []
        for current, count in enumerate(row):
            probability = (count + 0.5) / total
            weight = math.log(probability) - math.log(sizes[CLASSES[current]])
            weights.append(str(max(-32767, round(256 * weight))))
        print(f"        {{{', '.join(weights)}}},  // after {CLASSES[before]}")
    print("    }};")
    print()
    print("// How much likelier each kana is than the average of its class, in 1/256 nats.")
    for name, counts in kana.items():
        total = sum(counts) + 0.5 * len(counts)
        weights = [str(round(256 * math.log((count + 0.5) / total * len(counts))))
                   for count in counts]
        constant = "k" + name + "Weights"
        size = "k" + name
        print(f"inline constexpr std::array<std::int16_t, {size}> {constant}{{{{")
        print(f"    {', '.join(weights)}}}}};")
    return 0


if __name__ == "__main__":
    sys.exit(main())
