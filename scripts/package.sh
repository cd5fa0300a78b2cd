#!/usr/bin/env bash
# Builds the release packages into dist/: the Debian package, the 64-bit Windows installer
# and the Windows portable zip, the Debian package of the command line for 64-bit ARM, and
# their SHA-256 sums in dist/SHA256SUMS. It builds in the trees of the default, windows
# and arm64 presets, the ones the tests use, so that CI builds the programs once.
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

# The arm64 package depends on the arm64 packages of the libraries dpkg-shlibdeps finds
# among the cross ones, which are named after them.
cmake --preset arm64 "$@"
# All of the tree: the preset builds the tests only, which a build without them lacks.
cmake --build build/arm64
shlibs=build/arm64/shlibs
rm -rf "$shlibs"
mkdir -p "$shlibs/debian"
touch "$shlibs/debian/control"
depends=$(cd "$shlibs" && DEB_HOST_ARCH=arm64 dpkg-shlibdeps -O -l/usr/aarch64-linux-gnu/lib \
  ../cli/goibako-thin | sed 's/^shlibs:Depends=//; s/-arm64-cross//g; s/:arm64//g')
packages=build/arm64/packages
rm -rf "$packages"
(cd build/arm64 && cpack -B "$PWD/packages" -D "CPACK_DEBIAN_PACKAGE_DEPENDS=$depends")
find "$packages" -maxdepth 1 -type f -exec cp -t dist -- {} +

(cd dist && sha256sum -- *.deb *.exe *.zip >SHA256SUMS)
cat dist/SHA256SUMS
