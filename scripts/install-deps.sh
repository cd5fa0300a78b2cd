#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing the tool needs; with
# "window", only what building and running the window program needs. Does nothing when
# nothing is missing.
# Usage: scripts/install-deps.sh [window]
set -euo pipefail
window=(
  cmake ninja-build g++ googletest libgtest-dev
  qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic
)
packages=("${window[@]}")
if [ "${1:-}" != window ]; then
  packages+=(
    make git clang clang-format clang-tidy libclang-rt-14-dev
    xvfb xauth xdotool x11-utils imagemagick time
    at-spi2-core dbus-daemon python3-pyatspi
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine locales libc-l10n
    e2fsprogs mount
    dpkg-dev nsis lintian desktop-file-utils appstream man-db unzip
    g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user qt6-base-dev:arm64
  )
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
# The arm64 window program is built against Debian's arm64 Qt, beside the amd64 one.
if [ "${1:-}" != window ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
fi
# One query for all of them: the package names of those that are installed, qualified
# only when they are another architecture's.
native=$(dpkg --print-architecture)
installed=$(dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' "${packages[@]}" 2>/dev/null |
  sed -n "/^installed /{s///; s/:$native\$//; p}" || true)
missing=()
for package in "${packages[@]}"; do
  grep -qx -- "$package" <<<"$installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" != window ] || exit 0
# The command line's tests run it under Japanese locales of each character set. Shift_JIS is
# not ASCII-compatible, which localedef warns of.
locales=$(locale -a)
grep -qx 'ja_JP.utf8' <<<"$locales" || $sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
grep -qx 'ja_JP.eucjp' <<<"$locales" || $sudo localedef -i ja_JP -f EUC-JP ja_JP.eucJP
grep -qx 'ja_JP.sjis' <<<"$locales" ||
  $sudo localedef --no-warnings=ascii -i ja_JP -f SHIFT_JIS ja_JP.SJIS
