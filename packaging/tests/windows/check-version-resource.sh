#!/usr/bin/env bash
# Reads the version resource and the manifest of a Windows program back under wine and
# checks them against the project: its version, the names, the themed controls, the DPI
# awareness.
# Usage: check-version-resource.sh VERSION PRINT_FILE_VERSION_EXE PROGRAM_EXE RUNNER...
set -euo pipefail
version=$1 printFileVersion=$2 program=$3
shift 3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
read_back=$("$@" "$printFileVersion" "$program" | tr -d '\r') ||
  fail "could not read the resources of $program"
name=$(basename -- "$program")
for expected in "FixedFileVersion=$version.0" "Translation=041104b0" \
    "FileVersion=$version" "ProductVersion=$version" \
    "FileDescription=語彙箱間引きツール" "ProductName=語彙箱間引きツール" \
    "OriginalFilename=$name" "InternalName=${name%.exe}" \
    "CompanyName=the 語彙箱 間引きツール authors" \
    "LegalCopyright=Copyright (c) 2026 the 語彙箱 間引きツール authors"; do
  grep -qxF -- "$expected" <<<"$read_back" || fail "$name: no $expected in: $read_back"
done
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$read_back" ||
  fail "$name: its manifest asks for no themed controls: $read_back"
grep -q '<dpiAwareness [^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' <<<"$read_back" ||
  fail "$name: its manifest does not declare it per-monitor DPI aware: $read_back"
echo "PASS"
