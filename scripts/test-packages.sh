#!/usr/bin/env bash
# Tests the release packages that scripts/package.sh left in dist/ as a user gets them:
# installs and removes the Debian package on this machine (needs root), unpacks the arm64
# one and runs its programs under qemu-user, installs and uninstalls the Windows installer in a wine
# prefix of its own, and unpacks the zip; then builds them again in another folder and
# compares them byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
# The version the packages were made with.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/default/CPackConfig.cmake)
bash packaging/tests/debian-package.sh "dist/goibako-thin_${version}_amd64.deb" samples
bash packaging/tests/debian-package-arm64.sh "dist/goibako-thin_${version}_arm64.deb" \
  "dist/goibako-thin_${version}_amd64.deb" samples
bash packaging/tests/windows/installer.sh "dist/goibako-thin-${version}-win64-setup.exe" \
  "$version" build/windows/packaging/tests/print_file_version.exe samples \
  "dist/goibako-thin-${version}-win64-portable.zip"
bash packaging/tests/windows/portable-zip.sh "dist/goibako-thin-${version}-win64-portable.zip"
bash packaging/tests/reproducible.sh dist .
