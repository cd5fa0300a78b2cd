#!/usr/bin/env bash
# Thins the sample dictionary under Japanese names (one character of them outside code page
# 932 as well) with the Windows program, and checks the destination byte for byte and the
# message for a missing source, after checking that wine really runs in CODE_PAGE. Text
# the program writes to a file is in the code page; in 932 it is Japanese.
# Usage: japanese-file-names.sh CODE_PAGE SAMPLES PRINT_CODE_PAGE_EXE CLI_EXE EMULATOR...
set -euo pipefail
codePage=$1 samples=$2 printCodePage=$3 cli=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
cd -- "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

actual=$("$@" "$printCodePage" | tr -d '\r') || fail "wine could not run $printCodePage"
[ "$actual" = "$codePage" ] || fail "wine runs in code page $actual, not $codePage"

folder='作業 フォルダ'
source="$folder/辞書・𠮷.txt"
destination="$folder/間引き後の辞書.txt"
mkdir -- "$folder"
cp -- "$samples/sample-dictionary.txt" "$source"
"$@" "$cli" -p "$source" "$destination" || fail "the run failed"
cmp -- "$samples/sample-dictionary.thinned-p.txt" "$destination" ||
  fail "the destination differs from the expected bytes"

missing='存在しない辞書.txt'
status=0
"$@" "$cli" "$missing" "$destination" 2>stderr || status=$?
[ "$status" -eq 1 ] || fail "a missing source gave exit status $status"
if [ "$codePage" = 932 ]; then
  message=$(iconv -f CP932 -t UTF-8 stderr) ||
    fail "the message is not in code page 932: $(od -c stderr)"
  expected="goibako-thin: 変換元ファイルを開けません: $missing ("
  [[ "$message" == "$expected"?*")"* ]] || fail "unexpected message: $message"
  # As `goibako-thin --help > h.txt` and `type h.txt` in a Japanese console.
  "$@" "$cli" --help >help.txt || fail "--help failed"
  usage=$(iconv -f CP932 -t UTF-8 help.txt | head -n 1) || fail "the help is not in code page 932"
  [ "$usage" = "使い方: goibako-thin [オプション] 変換元 変換先" ] || fail "unexpected help: $usage"
else
  [[ "$(cat stderr)" == "goibako-thin: cannot open the source file: "?*")"* ]] ||
    fail "unexpected message: $(cat stderr)"
fi
echo "code page $codePage: Japanese names reached, destination as expected"
