#!/usr/bin/env bash
# Checks that every include is spelled from the repository's root, and that the rooms of the
# core (thinning/) form layers: a file of the core includes files of its own room and of the
# rooms below it, never of one beside or above it, nor of the front ends or the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

# The rooms from the bottom up, those of one line beside each other. A file at the root of
# thinning/ is a room of its own, named without its extension (a header and its source).
# docs/developing.md draws them.
layers=(
  "thinning/ThinningError thinning/MessageLanguage"
  "thinning/text thinning/files"
  "thinning/encoding"
  "thinning/ThinningOptions thinning/ThinningSummary"
  "thinning/scan"
  "thinning/rules"
  "thinning/stream"
  "thinning/RunWarnings thinning/ThinningRun"
)
declare -A level
for ((k = 0; k < ${#layers[@]}; ++k)); do
  for room in ${layers[k]}; do level[$room]=$k; done
done

# The room of a file of the core.
room_of() {
  local path=${1#thinning/}
  case $path in
    */*) echo "thinning/${path%%/*}" ;;
    *) echo "thinning/${path%.*}" ;;
  esac
}

faults=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}
while read -r file; do
  while read -r name; do
    # Qt's generated .moc files stand in the build folder.
    [[ $name == *.moc ]] && continue
    if [ ! -f "$name" ]; then
      fault "$file: \"$name\" is not spelled from the repository's root"
      continue
    fi
    [[ $file == thinning/* && $file != */tests/* ]] || continue
    case $name in
      thinning/*) ;;
      widetext/*) continue ;;  # the Windows build's one text conversion
      *)
        fault "$file: the core includes \"$name\", which is not of the core"
        continue
        ;;
    esac
    from=$(room_of "$file") to=$(room_of "$name")
    [ "$from" = "$to" ] && continue
    if [ -z "${level[$from]:-}" ] || [ -z "${level[$to]:-}" ]; then
      fault "$file: \"$name\": a room without a layer in scripts/check-layers.sh"
    elif ((level[$to] >= level[$from])); then
      fault "$file: $from includes \"$name\" of $to, which is not below it"
    fi
  done < <(grep -oE '^#include "[^"]+"' -- "$file" | sed -E 's/^#include "(.*)"$/\1/')
done < <(git ls-files -- '*.cpp' '*.h')
((faults == 0)) || exit 1
echo "layers: every include from the root, the core's rooms in layers"
