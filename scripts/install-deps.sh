#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing the tool needs.
set -euo pipefail
packages=(
  cmake ninja-build make g++ git googletest libgtest-dev
  clang clang-format clang-tidy libclang-rt-14-dev
  qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic
  xvfb xauth xdotool x11-utils imagemagick time
  at-spi2-core dbus-daemon python3-pyatspi
  g++-mingw-w64-x86-64-posix wine wine64 fonts-wine locales libc-l10n
  e2fsprogs mount
  dpkg-dev nsis lintian desktop-file-utils appstream man-db
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if ((${#missing[@]})); then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The command line's tests run it under Japanese locales of each character set. Shift_JIS is
# not ASCII-compatible, which localedef warns of.
locale -a | grep -qx 'ja_JP.utf8' || $sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
locale -a | grep -qx 'ja_JP.eucjp' || $sudo localedef -i ja_JP -f EUC-JP ja_JP.eucJP
locale -a | grep -qx 'ja_JP.sjis' ||
  $sudo localedef --no-warnings=ascii -i ja_JP -f SHIFT_JIS ja_JP.SJIS
