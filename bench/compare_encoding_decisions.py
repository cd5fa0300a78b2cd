#!/usr/bin/env python3
"""Compares the encoding decision of goibako-thin with `nkf --guess` and uchardet.

The corpus is made from the message catalogues that Debian's packages install under
/usr/share/locale: each translated message becomes a dictionary line `■word : text`, the
word from the English original. Japanese catalogues are saved as Shift_JIS (cp932),
EUC-JP and UTF-8, and once more with their katakana written half-width; Chinese ones as
GBK, GB18030 and Big5, Korean ones as EUC-KR, German and French ones as Latin-1 and
Windows-1252; each at 1, 3, 10 and 100 lines and whole. A Japanese file is decided right
when its encoding is named; a foreign one when it is refused (goibako-thin) or named
(uchardet); nkf knows only Japanese encodings, so every foreign file counts wrong for it.

Run on Debian 12 after a build, from the repository root:
    apt-get install nkf uchardet
    python3 bench/compare_encoding_decisions.py build/default/cli/goibako-thin
It prints one table per program; the files are made in a temporary folder and removed
(KEEP_CORPUS=FOLDER keeps them there, SHOW_MISTAKES=1 lists the tool's).
"""

import concurrent.futures
import gettext
import glob
import os
import random
import re
import subprocess
import sys
import tempfile
import unicodedata
from collections import defaultdict

LEAD_MARK = "\u25a0"  # ■
SIZES = {"1": 1, "3": 3, "10": 10, "100": 100, "whole": None}
SAMPLES = {"1": 12, "3": 8, "10": 6, "100": 3, "whole": 1}

LANGUAGES = {
    "ja": ["shift_jis", "euc-jp", "utf-8"],
    "zh_CN": ["gbk", "gb18030"],
    "zh_TW": ["big5"],
    "ko": ["euc-kr"],
    "de": ["latin-1", "windows-1252"],
    "fr": ["latin-1", "windows-1252"],
}
PYTHON_CODEC = {"shift_jis": "cp932", "euc-jp": "euc_jp", "utf-8": "utf-8", "gbk": "gbk",
                "gb18030": "gb18030", "big5": "big5", "euc-kr": "euc_kr",
                "latin-1": "latin-1", "windows-1252": "cp1252"}
JAPANESE = {"shift_jis", "euc-jp", "utf-8"}
# What each program calls the encodings.
TOOL_NAMES = {"Shift_JIS": "shift_jis", "EUC-JP": "euc-jp", "UTF-8": "utf-8"}
NKF_NAMES = {"Shift_JIS": "shift_jis", "CP932": "shift_jis", "EUC-JP": "euc-jp",
             "CP51932": "euc-jp", "EUCJP-MS": "euc-jp", "UTF-8": "utf-8"}
UCHARDET_FAMILIES = {
    "SHIFT_JIS": "shift_jis", "WINDOWS-31J": "shift_jis", "EUC-JP": "euc-jp", "UTF-8": "utf-8",
    "GB18030": "chinese", "GB2312": "chinese", "GBK": "chinese", "BIG5": "chinese",
    "EUC-TW": "chinese", "EUC-KR": "korean", "UHC": "korean", "ISO-8859-1": "european",
    "WINDOWS-1252": "european", "ISO-8859-15": "european", "ISO-8859-2": "european",
    "WINDOWS-1250": "european", "ISO-8859-9": "european", "WINDOWS-1254": "european",
}
FAMILY = {"gbk": "chinese", "gb18030": "chinese", "big5": "chinese", "euc-kr": "korean",
          "latin-1": "european", "windows-1252": "european"}


def half_width(text):
    table = {}
    for code in range(0xFF61, 0xFFA0):
        table.setdefault(unicodedata.normalize("NFKC", chr(code)), chr(code))
    out = []
    for ch in text:
        parts = unicodedata.normalize("NFD", ch)
        if ch in table:
            out.append(table[ch])
        elif len(parts) == 2 and parts[0] in table and parts[1] in "\u3099\u309a":
            out.append(table[parts[0]] + ("\uff9e" if parts[1] == "\u3099" else "\uff9f"))
        else:
            out.append(ch)
    return "".join(out)


def catalogue_lines(path):
    """Dictionary lines from one catalogue: `■word : translation`, non-ASCII ones only."""
    with open(path, "rb") as file:
        try:
            catalogue = gettext.GNUTranslations(file)._catalog
        except Exception:
            return []
    lines = []
    for original, translation in sorted(catalogue.items(), key=lambda item: str(item[0])):
        original = original[0] if isinstance(original, tuple) else original
        words = re.findall(r"[A-Za-z][A-Za-z-]*", original or "")
        text = " ".join(translation.split())
        if not words or not text or text.isascii():
            continue
        lines.append(f"{LEAD_MARK}{words[0].lower()} : {text}")
    return lines


def encodable(lines, encodings):
    kept = []
    for line in lines:
        try:
            for encoding in encodings:
                line.encode(PYTHON_CODEC[encoding])
            kept.append(line)
        except UnicodeEncodeError:
            pass
    return kept


def corpus(folder):
    """Writes the corpus into `folder`: yields (path, encoding, size, catalogue)."""
    rng = random.Random(20270104)
    for language, encodings in LANGUAGES.items():
        for path in sorted(glob.glob(f"/usr/share/locale/{language}/LC_MESSAGES/*.mo")):
            name = os.path.basename(path)[:-3]
            lines = catalogue_lines(path)
            if language in ("de", "fr"):
                # European text: only the lines with a letter beyond ASCII tell anything.
                lines = [line[1:] for line in lines if not line[1:].isascii()]
            forms = [("", lines)]
            if language == "ja":
                forms.append(("half-width ", [half_width(line) for line in lines]))
            for form, form_lines in forms:
                chosen = encodings if not form else ["shift_jis", "euc-jp"]
                form_lines = encodable(form_lines, chosen)
                if not form_lines:
                    continue
                for size, count in SIZES.items():
                    take = count or len(form_lines)
                    if take > len(form_lines):
                        continue
                    for sample in range(SAMPLES[size]):
                        start = rng.randrange(len(form_lines) - take + 1)
                        text = "\r\n".join(form_lines[start:start + take]) + "\r\n"
                        for encoding in chosen:
                            file = os.path.join(
                                folder, f"{language}-{name}-{form.strip()}-{size}-{sample}-{encoding}")
                            with open(file, "wb") as out:
                                out.write(text.encode(PYTHON_CODEC[encoding]))
                            yield file, encoding, size, form + language


def tool_verdict(tool, path):
    run = subprocess.run([tool, "-v", path, "-"], capture_output=True,
                         env=dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="en"))
    if run.returncode != 0:
        return "refused"
    match = re.search(rb"encoding: (\S+)", run.stderr)
    return TOOL_NAMES.get(match.group(1).decode(), "?") if match else "?"


def nkf_verdict(path):
    out = subprocess.run(["nkf", "--guess", path], capture_output=True, text=True).stdout
    return NKF_NAMES.get(out.split()[0] if out.split() else "", "other")


def uchardet_verdict(path):
    out = subprocess.run(["uchardet", path], capture_output=True, text=True).stdout.strip()
    return UCHARDET_FAMILIES.get(out.upper(), "other")


def outcome(program, encoding, verdict):
    if encoding in JAPANESE:
        if verdict == encoding:
            return "right"
        return "refused" if verdict in ("refused", "other") else "wrong"
    if program == "goibako-thin":
        return "right" if verdict == "refused" else "wrong"
    if program == "uchardet":
        return "right" if verdict == FAMILY[encoding] else "wrong"
    return "wrong"


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else "build/default/cli/goibako-thin"
    tallies = defaultdict(lambda: defaultdict(lambda: defaultdict(int)))
    mistakes = defaultdict(list)
    with tempfile.TemporaryDirectory() as temporary:
        # KEEP_CORPUS=FOLDER keeps the files there, to look at the mistakes.
        folder = os.environ.get("KEEP_CORPUS", temporary)
        os.makedirs(folder, exist_ok=True)
        files = list(corpus(folder))

        def judge(entry):
            path, encoding, size, kind = entry
            return entry, {"goibako-thin": tool_verdict(tool, path), "nkf": nkf_verdict(path),
                           "uchardet": uchardet_verdict(path)}

        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
            for (path, encoding, size, kind), verdicts in pool.map(judge, files):
                for program, verdict in verdicts.items():
                    result = outcome(program, encoding, verdict)
                    tallies[program][(encoding, size)][result] += 1
                    if program == "goibako-thin" and result != "right":
                        mistakes[(encoding, size, verdict)].append(os.path.basename(path))
    print(f"{len(files)} files")
    for program, table in tallies.items():
        print(f"\n{program}: right / wrong / refused")
        for encoding in dict.fromkeys(e for encodings in LANGUAGES.values() for e in encodings):
            if not any((encoding, size) in table for size in SIZES):
                continue
            cells = []
            for size in SIZES:
                counts = table.get((encoding, size), {})
                cells.append(f"{size}: {counts.get('right', 0)}/{counts.get('wrong', 0)}"
                             f"/{counts.get('refused', 0)}")
            print(f"  {encoding:13} " + "  ".join(cells))
    if os.environ.get("SHOW_MISTAKES"):
        for (encoding, size, verdict), names in sorted(mistakes.items()):
            print(f"{encoding} {size} -> {verdict}: {len(names)}, e.g. {' '.join(names[:3])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
