#!/usr/bin/env bash
# How the Windows program replaces a destination, under wine: a regular file is replaced
# whole in one step, its name never missing, with nothing left beside it, keeping its
# attributes and granting no more than its access list did; a symbolic link keeps its
# target; a failure leaves it byte for byte (read-only, held open by another program
# without letting it be written, a full drive); one held open without letting it be
# deleted is written in place; a name the system takes for a device is refused with
# nothing written, NUL is the null device; a long Japanese name fits.
# Usage: replacing-destinations.sh SAMPLES HOLD_OPEN_EXE CLI_EXE EMULATOR...
set -euo pipefail
samples=$1 holdOpen=$2 cli=$3
shift 3
work=$(mktemp -d)
cleanup() {
  if mountpoint -q "$work/full"; then umount "$work/full"; fi
  rm -rf -- "$work"
}
trap cleanup EXIT
cd -- "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cp -- "$samples/sample-dictionary.txt" dict.txt
expected=$samples/sample-dictionary.thinned.txt

# Thins dict.txt into DESTINATION and prints the exit status; the messages go to stderr.
thin() {
  local destination=$1 status=0
  "${emulator[@]}" "$cli" dict.txt "$destination" 2>stderr || status=$?
  echo "$status"
}

emulator=("$@")

# A regular file: replaced, nothing left beside it.
printf 'old content' >out.txt
[ "$(thin out.txt)" = 0 ] || fail "replacing a file: $(cat stderr)"
cmp -- "$expected" out.txt || fail "the replaced destination differs"
[ "$(ls -A)" = "$(printf '%s\n' dict.txt out.txt stderr)" ] || fail "left beside it: $(ls -A)"

# A symbolic link stays, and the file it leads to is replaced.
printf 'old content' >target.txt
ln -s target.txt link.txt
[ "$(thin link.txt)" = 0 ] || fail "replacing through a link: $(cat stderr)"
[ "$(readlink link.txt)" = target.txt ] || fail "the link was replaced: $(ls -l link.txt)"
cmp -- "$expected" target.txt || fail "the link's target was not replaced"
rm link.txt target.txt

# The system and hidden attributes stay (wine shows those it keeps).
printf 'old content' >attributes.txt
"${emulator[@]}" cmd /c attrib +h +s attributes.txt
before=$("${emulator[@]}" cmd /c attrib attributes.txt)
[ "$(thin attributes.txt)" = 0 ] || fail "replacing a file with attributes: $(cat stderr)"
after=$("${emulator[@]}" cmd /c attrib attributes.txt)
[ "$after" = "$before" ] || fail "the attributes changed: $before, then $after"
rm attributes.txt

# The access list is copied: a file that only its owner may use (wine tells the list by the
# Unix mode) grants others nothing afterwards, where a new file would let them read it.
printf 'old content' >private.txt
chmod 600 private.txt
[ "$(thin private.txt)" = 0 ] || fail "replacing a private file: $(cat stderr)"
[ $((0$(stat -c %a private.txt) & 7)) = 0 ] || fail "others gained rights: $(stat -c %a private.txt)"
rm private.txt

# A reader polling the name while runs replace it always finds a file.
printf 'old content' >polled.txt
(for _ in $(seq 10); do "${emulator[@]}" "$cli" dict.txt polled.txt 2>/dev/null; done) &
runs=$!
polls=0 misses=0
while kill -0 "$runs" 2>/dev/null; do
  [ -e polled.txt ] || misses=$((misses + 1))
  polls=$((polls + 1))
done
wait "$runs" || fail "a run into the polled file failed"
[ "$misses" = 0 ] || fail "the destination was missing in $misses of $polls polls"
echo "concurrent reader: $polls polls, none missed the destination"
rm polled.txt

# A Japanese name of 80 characters is 244 bytes in UTF-8: the hidden new name, which is
# longer, still fits the Unix file system's 255 bytes.
long=$(printf '辞%.0s' $(seq 80)).txt
printf 'old content' >"$long"
[ "$(thin "$long")" = 0 ] || fail "a long Japanese name: $(cat stderr)"
cmp -- "$expected" "$long" || fail "the destination with a long name was not replaced"
rm -- "$long"
[ "$(ls -A)" = "$(printf '%s\n' dict.txt out.txt stderr)" ] || fail "left beside it: $(ls -A)"

# Read-only: refused or not replaced; either way the old content stays.
printf 'old content' >ro.txt
"${emulator[@]}" cmd /c attrib +r ro.txt
[ "$(thin ro.txt)" = 1 ] || fail "a read-only destination was written"
[ "$(cat ro.txt)" = 'old content' ] || fail "the read-only destination changed"
chmod u+w ro.txt
rm ro.txt

# Held open by another program that lets others read and write it, but not delete it: it
# cannot be replaced, so it is written in place. One that lets others only read it cannot
# be written at all. One that lets others delete it is replaced where the system renames
# with POSIX semantics (Windows 10 and later on NTFS); elsewhere, wine among them, the
# rename is refused and the old file stays, with nothing beside it.
for share in rw r rwd; do
  printf 'old content' >held.txt
  "${emulator[@]}" "$holdOpen" held.txt "$share" &
  holder=$!
  for _ in $(seq 500); do [ -e held.txt.held ] && break; sleep 0.02; done
  [ -e held.txt.held ] || fail "the file could not be held open"
  status=$(thin held.txt)
  rm held.txt.held
  wait "$holder"
  if [ "$share" = rw ]; then
    [ "$status" = 0 ] || fail "a file held open without sharing deletion: $(cat stderr)"
    cmp -- "$expected" held.txt || fail "the file held open was not written in place"
  elif [ "$share" = rwd ] && [ "$status" = 0 ]; then
    cmp -- "$expected" held.txt || fail "the file held open was not replaced"
    echo "held open, sharing deletion: replaced"
  elif [ "$share" = rwd ]; then
    [ "$(cat held.txt)" = 'old content' ] || fail "the file held open changed"
    [[ "$(cat stderr)" == "goibako-thin: cannot replace the destination file with the new file: held.txt ("*"); the destination file was left unchanged: held.txt" ]] ||
      fail "unexpected message: $(cat stderr)"
    echo "held open, sharing deletion: not replaced, old file kept"
  else
    [ "$status" = 1 ] || fail "a file held open without sharing writes was written"
    [ "$(cat held.txt)" = 'old content' ] || fail "the file held open changed"
    [[ "$(cat stderr)" == "goibako-thin: cannot create the destination file: held.txt ("* ]] ||
      fail "unexpected message: $(cat stderr)"
  fi
  rm held.txt
  [ "$(ls -A)" = "$(printf '%s\n' dict.txt out.txt stderr)" ] || fail "left beside it: $(ls -A)"
done

# Names the system takes for devices are refused, with nothing written; NUL is the null
# device.
for device in aux.txt con com1.log lpt1.txt; do
  [ "$(thin "$device")" = 1 ] || fail "$device was taken as a destination"
  [ "$(cat stderr)" = "goibako-thin: cannot create the destination file: $device (a device name, not a file on disk)" ] ||
    fail "unexpected message for $device: $(cat stderr)"
done
[ "$(thin NUL)" = 0 ] || fail "NUL was refused: $(cat stderr)"
[ "$(ls -A)" = "$(printf '%s\n' dict.txt out.txt stderr)" ] || fail "left beside it: $(ls -A)"

# Ctrl-C part-way (wine passes SIGINT on as Ctrl-C, which the console's closing and
# logging off share the handling of): the new file goes, the old destination stays.
printf 'old content' >stopped.txt
mkfifo feed
"${emulator[@]}" "$cli" - stopped.txt <feed 2>stderr &
runner=$!
exec 3>feed
# More than the first block, so that the new file is being written; the feed stays open.
for _ in $(seq 250); do cat -- "$samples/sample-dictionary.txt"; done >&3
for _ in $(seq 500); do
  compgen -G '.stopped.txt.goibako-thin-*' >/dev/null && break
  sleep 0.02
done
compgen -G '.stopped.txt.goibako-thin-*' >/dev/null || fail "no new file was written: $(ls -A)"
kill -INT "$runner"
status=0
wait "$runner" || status=$?
exec 3>&-
[ "$status" != 0 ] || fail "the stopped run exited 0"
[ "$(cat stopped.txt)" = 'old content' ] || fail "the stopped run changed the destination"
[ "$(cat stderr)" = 'goibako-thin: stopped; the destination file was left unchanged' ] ||
  fail "unexpected message: $(cat stderr)"
rm feed stopped.txt
[ "$(ls -A)" = "$(printf '%s\n' dict.txt out.txt stderr)" ] || fail "left beside it: $(ls -A)"

# A full drive, made of a small tmpfs where the machine lets this user mount one.
mkdir full
if mount -t tmpfs -o size=64k goibako-test full 2>/dev/null; then
  for _ in $(seq 200); do cat -- "$samples/sample-dictionary.txt"; done >big.txt
  printf 'old content' >full/out.txt
  status=0
  "${emulator[@]}" "$cli" big.txt full/out.txt 2>stderr || status=$?
  [ "$status" = 1 ] || fail "a run onto a full drive gave status $status"
  [ "$(cat full/out.txt)" = 'old content' ] || fail "the destination on the full drive changed"
  [ "$(ls -A full)" = out.txt ] || fail "left on the full drive: $(ls -A full)"
  [[ "$(cat stderr)" == *"; the destination file was left unchanged: full/out.txt" ]] ||
    fail "unexpected message: $(cat stderr)"
  # A destination that did not exist is said not to have been created.
  status=0
  "${emulator[@]}" "$cli" big.txt full/new.txt 2>stderr || status=$?
  [ "$status" = 1 ] || fail "a run onto a full drive gave status $status"
  [ "$(ls -A full)" = out.txt ] || fail "left on the full drive: $(ls -A full)"
  [[ "$(cat stderr)" == *"; the destination file was not created: full/new.txt" ]] ||
    fail "unexpected message: $(cat stderr)"
  echo "full drive: old destination kept"
else
  echo "full drive: skipped (cannot mount a tmpfs here)"
fi
echo "destinations replaced, kept, written in place and refused as expected"
