#!/usr/bin/env bash
# Builds the release packages into dist/: the Debian packages for amd64 and 64-bit ARM, the
# 64-bit Windows installer and the Windows portable zip, and their SHA-256 sums in
# dist/SHA256SUMS. It builds in the trees of the default, windows and arm64 presets, the ones
# the tests use, so that CI builds the programs once.
# Arguments are cache settings for all of them (-DGOIBAKO_BUILD_TESTS=OFF).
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

# The arm64 tree, whose preset leaves the window program out of the tests under qemu-user,
# packages it. All of the tree: the preset builds the tests only, which a build without them
# lacks.
cmake --preset arm64 -DGOIBAKO_BUILD_GUI=ON "$@"
cmake --build build/arm64
packages=build/arm64/packages
rm -rf "$packages"
(cd build/arm64 && cpack -B "$PWD/packages")
find "$packages" -maxdepth 1 -type f -exec cp -t dist -- {} +

(cd dist && sha256sum -- *.deb *.exe *.zip >SHA256SUMS)
cat dist/SHA256SUMS
