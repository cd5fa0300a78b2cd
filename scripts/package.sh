#!/usr/bin/env bash
# Builds the release packages into dist/: the Debian package, the 64-bit Windows installer
# and the Windows portable zip, and their SHA-256 sums in dist/SHA256SUMS. It builds in
# the trees of the default and windows presets, the ones the tests use, so that CI builds
# the programs once. Arguments are cache settings for both (-DGOIBAKO_BUILD_TESTS=OFF).
# Usage: scripts/package.sh [-DNAME=VALUE...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

rm -rf dist
mkdir dist
for preset in default windows; do
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset"
  packages="build/$preset/packages"
  rm -rf "$packages"
  (cd "build/$preset" && cpack -B "$PWD/packages")
  find "$packages" -maxdepth 1 -type f -exec cp -t dist -- {} +
done
(cd dist && sha256sum -- *.deb *.exe *.zip >SHA256SUMS)
cat dist/SHA256SUMS
