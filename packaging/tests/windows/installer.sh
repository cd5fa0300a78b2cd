#!/usr/bin/env bash
# Runs the Windows installer silently in a new wine prefix and checks what it did: the files
# in Program Files, the installed command-line program thinning the sample byte for byte,
# the Start-menu and 「送る」 (Send to) shortcuts, the version resource, the entry in the list of installed
# programs; then installs again over it (an upgrade of an older entry, in place), is refused
# a /D= to another folder, upgrades a copy installed elsewhere where it is, and runs the
# uninstaller silently and checks that nothing of ours is left.
# The programs it installs must be the portable ZIP's, byte for byte.
# Usage: installer.sh SETUP_EXE VERSION PRINT_FILE_VERSION_EXE SAMPLES ZIP
set -euo pipefail
setup=$(realpath -- "$1") version=$2 printFileVersion=$(realpath -- "$3")
samples=$(realpath -- "$4") zip=$(realpath -- "$5")
here=$(cd -- "$(dirname -- "$0")" && pwd)
scripts=$here/../../../scripts/windows
work=$(mktemp -d)
prefix=$work/prefix
cleanup() {
  "$scripts/wine-server.sh" "$prefix" stop >/dev/null 2>&1 || true
  rm -rf -- "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$scripts/wine-prefix.sh" "$prefix"
. "$scripts/wine-env.sh" "$prefix"
# No window is shown: no X server is needed.
unset DISPLAY
wine() { "$wine64" "$@"; }

folder=$WINEPREFIX/drive_c/Program\ Files/語彙箱間引きツール
shortcut=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/語彙箱間引きツール.lnk
send_to=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/SendTo/語彙箱間引きツール.lnk
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\goibako-thin'

wine "$setup" /S || fail "the silent install failed"
for file in goibako-thin.exe goibako-thin-gui.exe LICENSE.txt README.txt Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
(cd -- "$work" && unzip -q "$zip" goibako-thin.exe goibako-thin-gui.exe -d portable)
for program in goibako-thin.exe goibako-thin-gui.exe; do
  cmp -- "$work/portable/$program" "$folder/$program" ||
    fail "the installed $program is not the portable zip's"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
[ -f "$send_to" ] || fail "no 「送る」 shortcut"
# The entry in the installed programs, exported as UTF-16: what reg prints goes through the
# console's code page.
# wine's reg.exe has been seen to fail once in a full test run: it is asked again before
# the entry counts as missing, and its words are shown if it fails every time.
entry() {
  local try
  for try in 1 2 3; do
    if (cd -- "$work" && wine reg export "$key" entry.reg /y) >"$work/reg.log" 2>&1; then
      iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r'
      return
    fi
    sleep 1
  done
  fail "no entry in the installed programs: $(cat "$work/reg.log")"
}
entry=$(entry)
for value in '"DisplayName"="語彙箱間引きツール"' "\"DisplayVersion\"=\"$version\"" \
    '"Publisher"="the 語彙箱 間引きツール authors"' \
    '"UninstallString"="\"C:\\Program Files\\語彙箱間引きツール\\Uninstall.exe\""'; do
  grep -qxF -- "$value" <<<"$entry" || fail "the entry has no $value: $entry"
done

cp -- "$samples/sample-dictionary.txt" "$work/source.txt"
(cd -- "$work" && wine "$folder/goibako-thin.exe" -p source.txt thinned.txt) ||
  fail "the installed goibako-thin.exe failed"
cmp -- "$samples/sample-dictionary.thinned-p.txt" "$work/thinned.txt" ||
  fail "the installed goibako-thin.exe wrote other bytes"
for program in goibako-thin goibako-thin-gui; do
  bash "$here/check-version-resource.sh" "$version" "$printFileVersion" "$folder/$program.exe" \
    "$wine64" >/dev/null || fail "the version resource of the installed $program.exe"
done

# One installed copy, in one place, with one entry in the installed programs.
expect_one_copy() {
  local place=$1 windows_place=$2
  for program in goibako-thin.exe goibako-thin-gui.exe; do
    cmp -s -- "$work/portable/$program" "$place/$program" || fail "$1: $program is not there whole"
  done
  [ -f "$place/Uninstall.exe" ] || fail "$1: no uninstaller"
  [ -f "$shortcut" ] && [ -f "$send_to" ] || fail "$1: a shortcut is missing"
  entry=$(entry)
  grep -qxF -- "\"InstallLocation\"=\"${windows_place//\\/\\\\}\"" <<<"$entry" ||
    fail "$1: the entry is not for $windows_place: $entry"
  grep -qxF -- "\"DisplayVersion\"=\"$version\"" <<<"$entry" ||
    fail "$1: the entry is not for version $version: $entry"
}

# Installing again, here over what an older version left, upgrades the copy where it is.
wine reg add "$key" /v DisplayVersion /d 0.9.0 /f >/dev/null 2>&1
wine "$setup" /S || fail "installing again failed"
"$wineserver" -w
expect_one_copy "$folder" 'C:\Program Files\語彙箱間引きツール'

# A /D= to another folder would orphan the installed copy: refused, nothing touched.
status=0
wine "$setup" /S '/D=C:\Elsewhere' || status=$?
"$wineserver" -w
[ "$status" -eq 2 ] || fail "a /D= to another folder ended with $status, not 2"
[ ! -e "$WINEPREFIX/drive_c/Elsewhere" ] || fail "the refused install wrote to C:\Elsewhere"
expect_one_copy "$folder" 'C:\Program Files\語彙箱間引きツール'

# The uninstaller runs on from a copy of itself; the server ends when it has.
uninstall() {
  wine "$1/Uninstall.exe" /S || fail "the silent uninstall failed"
  "$wineserver" -w
}
uninstall "$folder"

# A copy installed elsewhere with /D= is upgraded there by a plain install.
tools=$WINEPREFIX/drive_c/Tools/語彙箱
wine "$setup" /S '/D=C:\Tools\語彙箱' || fail "the install with /D= failed"
"$wineserver" -w
wine "$setup" /S || fail "the upgrade of the copy in C:\Tools failed"
"$wineserver" -w
[ ! -e "$folder" ] || fail "the upgrade went to Program Files, not to the installed copy"
expect_one_copy "$tools" 'C:\Tools\語彙箱'
uninstall "$tools"

[ ! -e "$folder" ] || fail "the uninstaller left $(find "$folder")"
[ ! -e "$tools" ] || fail "the uninstaller left $(find "$tools")"
[ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
[ ! -e "$send_to" ] || fail "the uninstaller left the 「送る」 shortcut"
left=$(find "$WINEPREFIX/drive_c" -iname '*goibako*' -o -name '*語彙箱*')
[ -z "$left" ] || fail "the uninstaller left $left"
if wine reg query "$key" >/dev/null 2>&1; then
  fail "the uninstaller left the key $key"
fi
echo "PASS"
