#!/usr/bin/env bash
# Makes the Debian package of the build folder BUILD into PACKAGE_DIR, which holds only it.
#   build_package.sh BUILD PACKAGE_DIR
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
cd "$build"
cpack -G DEB -B "$out/cpack" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
debs=("$out"/cpack/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack made no single .deb"; ls -R "$out"; exit 1; }
mv "${debs[0]}" "$out/"
rm -rf "$out/cpack"
ls "$out"
dpkg-deb --info "$out"/*.deb
