#!/usr/bin/env bash
# Builds the release again from a copy of the tree in another folder, with the programs
# alone (the tests do not go into the packages, so they are not built twice), and compares
# every artefact with the one in DIST, hash for hash: no package may depend on the folder,
# the time, or which package strips a program.
# Usage: reproducible.sh DIST TREE   (DIST as scripts/package.sh left it from TREE)
set -euo pipefail
dist=$(realpath -- "$1") tree=$(realpath -- "$2")
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The tree's files as they stand, committed or not, without the builds.
copy=$work/another/folder/goibako-thin
mkdir -p -- "$copy"
git -C "$tree" ls-files -z --cached --others --exclude-standard |
  (cd -- "$tree" && tar --null -T - -c) | tar -x -C "$copy"
bash "$copy/scripts/package.sh" -DGOIBAKO_BUILD_TESTS=OFF >"$work/package.log" 2>&1 ||
  fail "the second build failed: $(tail -n 20 "$work/package.log")"

artefacts=$(cd -- "$dist" && ls)
[ "$artefacts" = "$(cd -- "$copy/dist" && ls)" ] || fail "other artefacts: $(ls "$copy/dist")"
differing=()
for artefact in $artefacts; do
  cmp -s -- "$dist/$artefact" "$copy/dist/$artefact" || differing+=("$artefact")
done
((${#differing[@]} == 0)) || fail "${differing[*]} differ between the builds in $tree and $copy"
echo "PASS"
