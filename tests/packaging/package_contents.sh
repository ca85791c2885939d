#!/usr/bin/env bash
# The Debian package in PACKAGE_DIR holds the program with its resource folder, the user guide's
# page with its pictures and the files a desktop and Debian look for, and depends on what the
# program loads besides its libraries.
#   package_contents.sh PACKAGE_DIR
set -uo pipefail
deb=$(ls "$1"/*.deb)
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|')
status=0
for path in /usr/bin/velquor /usr/bin/velquor-name \
            /usr/share/velquor/bin/48_ico.ico /usr/share/velquor/bin/absorb_color.png \
            /usr/share/velquor/bin/instruc_p.png /usr/share/velquor/bin/中国传统颜色.xlsx \
            /usr/share/velquor/bin/中国建筑色卡.xlsx /usr/share/velquor/bin/日本传统颜色.xlsx \
            /usr/share/applications/velquor.desktop \
            /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/velquor.png \
            /usr/share/metainfo/io.github.tolvenrade.velquor.metainfo.xml \
            /usr/share/man/man1/velquor.1.gz /usr/share/man/man1/velquor-name.1.gz \
            /usr/share/doc/velquor/copyright /usr/share/doc/velquor/changelog.gz \
            /usr/share/doc/velquor/使用说明.html; do
    grep -qxF "$path" <<<"$contents" || { echo "FAIL the package lacks $path"; status=1; }
done

# Each icon is the size its folder names.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for size in 16 32 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/velquor.png"
    [ -f "$png" ] || continue
    read -r w h < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$png")
    [ "$w $h" = "$size $size" ] || { echo "FAIL the ${size}x${size} icon is ${w}x${h}"; status=1; }
done

here=$(cd "$(dirname "$0")" && pwd)
guide="$root/usr/share/doc/velquor/使用说明.html"
if [ -f "$guide" ]; then
    "$here/check_guide_page.py" "$guide" "$here/../../docs/使用说明.md" || status=1
fi

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 qt6-qpa-plugins qt6-image-formats-plugins libminizip1 libexpat1 libdeflate0 liblcms2-2 libxcb-shm0 libxlsxwriter4 \
               qt6-translations-l10n fonts-noto-cjk; do
    grep -qE "(^|[ ,|])$package( |,|$)" <<<"$depends" || { echo "FAIL Depends lacks $package"; status=1; }
done
recommends=$(dpkg-deb --field "$deb" Recommends)
echo "Recommends: $recommends"
for package in qt6-wayland xdg-desktop-portal; do
    grep -qE "(^|[ ,|])$package( |,|$)" <<<"$recommends" || { echo "FAIL Recommends lacks $package"; status=1; }
done
exit $status
