#!/usr/bin/env bash
# The installer under Wine: a silent install puts every file of the program folder, unchanged,
# under Program Files\Velquor with an uninstaller, a Start-menu entry named in Chinese and
# English and an entry in the list of installed programs; LICENSE, THIRD-PARTY-NOTICES.txt and
# the user guide's page with its pictures stand beside velquor.exe, in the zip too. The silent
# uninstall takes all of it away again.
#   installer_under_wine.sh SETUP_EXE PROGRAM_FOLDER
set -uo pipefail
setup=$(realpath "$1") folder=$(realpath "$2")
WINE_BUILD=$(dirname "$setup")
source "$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/wine-env"
wine_prefix_ready || exit 1
installed="$WINEPREFIX/drive_c/Program Files/Velquor"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velquor 颜色命名.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velquor'
status=0
fail() { echo "FAIL $*"; status=1; }

wine "$setup" /S || fail "the installer ended with status $?"
[ -d "$installed" ] || { echo "FAIL nothing installed in $installed"; exit 1; }
while IFS= read -r -d '' file; do
    cmp -s "$folder/$file" "$installed/$file" || fail "not installed as built: $file"
done < <(cd "$folder" && find . -type f -print0)
extra=$(cd "$installed" && find . -type f ! -name uninstall.exe | sort |
        comm -23 - <(cd "$folder" && find . -type f | sort))
[ -z "$extra" ] || fail "installed beyond the program folder: $extra"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
for text in LICENSE THIRD-PARTY-NOTICES.txt 使用说明.html; do
    [ -s "$installed/$text" ] || fail "no $text beside velquor.exe"
done
# velquor-name.exe beside the program names a colour on a built-in card, from the folder installed.
named=$(wine "$installed/velquor-name.exe" "$(printf 'C:%s' "${installed#*drive_c}" | tr / '\\')\bin\中国传统颜色.xlsx" '#4682B4' 2>&1 | tr -d '\r')
[[ "$named" == "潮蓝,中国传统颜色,70,130,180,#4682B4,2.9" ]] || fail "velquor-name.exe named #4682B4 \"$named\""
here=$(cd "$(dirname "$0")" && pwd)
"$here/../packaging/check_guide_page.py" "$installed/使用说明.html" "$here/../../docs/使用说明.md" ||
    status=1
# The zip holds the same folder, file for file.
zip="$WINE_BUILD/$(basename "$folder").zip"
zipped=$(mktemp -d)
unzip -q "$zip" -d "$zipped" || fail "cannot unzip $zip"
diff -rq "$folder" "$zipped/$(basename "$folder")" >/dev/null || fail "$zip is not the program folder"
rm -rf "$zipped"
# Wine's console shows the Chinese as "?": the entry is read from an export, which is UTF-16.
version=$("$(dirname "$0")/../../scripts/project-version")
exported="$WINEPREFIX/drive_c/velquor-entry.reg"
wine reg export "$key" 'C:\velquor-entry.reg' /y >/dev/null 2>&1
iconv -f UTF-16 -t UTF-8 "$exported" 2>/dev/null | tr -d '\r' |
    grep -qxF "\"DisplayName\"=\"Velquor 颜色命名 V$version\"" ||
    fail "the installed programs do not list it as \"Velquor 颜色命名 V$version\""
rm -f "$exported"
[ -f "$shortcut" ] || fail "no Start-menu entry"
wine reg query "$key" /v UninstallString >/dev/null 2>&1 || fail "no entry in the installed programs"
echo "installed: $(cd "$installed" && find . -type f | wc -l) files"

wine "$installed/uninstall.exe" /S || fail "the uninstaller ended with status $?"
for _ in $(seq 120); do  # the uninstaller finishes from a copy of itself
    [ -e "$installed" ] || break
    sleep 0.5
done
[ ! -e "$installed" ] || fail "left behind: $(cd "$installed" && find . | head -n 5)"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
if wine reg query "$key" >/dev/null 2>&1; then fail "the installed-programs entry is left"; fi
[ $status -eq 0 ] && echo "ok   installer: installed and removed without a trace"
exit $status
