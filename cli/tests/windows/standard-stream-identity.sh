#!/usr/bin/env bash
# Standard streams that a Unix shell redirected to files, as the Windows program gets them
# under wine: one that is the other file must be refused with the source left whole; one
# that is another file must be thinned as usual.
# Usage: standard-stream-identity.sh SAMPLES CLI_EXE EMULATOR...
set -euo pipefail
samples=$1 cli=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
cd -- "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

source=$samples/sample-dictionary.txt
cp -- "$source" dict.txt

# Standard input that is the destination, then standard output that is the source.
for case in input output; do
  status=0
  if [ "$case" = input ]; then
    "$@" "$cli" - dict.txt <dict.txt 2>stderr || status=$?
    names='standard input and dict.txt'
  else
    "$@" "$cli" dict.txt - 1<>dict.txt 2>stderr || status=$?
    names='dict.txt and standard output'
  fi
  [ "$status" -eq 1 ] || fail "standard $case that is the other file: exit status $status"
  cmp -- "$source" dict.txt || fail "standard $case that is the other file: the source changed"
  expected="goibako-thin: cannot tell whether the source and the destination are different"
  expected+=" files: $names"
  [ "$(cat stderr)" = "$expected" ] || fail "standard $case: unexpected message: $(cat stderr)"
done

"$@" "$cli" - out.txt <dict.txt || fail "standard input from another file failed"
cmp -- "$samples/sample-dictionary.thinned.txt" out.txt || fail "from standard input: differs"
"$@" "$cli" dict.txt - >out.txt || fail "standard output to another file failed"
cmp -- "$samples/sample-dictionary.thinned.txt" out.txt || fail "to standard output: differs"
echo "standard streams: the same file refused, other files thinned"
