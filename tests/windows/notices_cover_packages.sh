#!/usr/bin/env bash
# Every library that the Windows packages carry has its entry in THIRD-PARTY-NOTICES.txt: each
# DLL of the program folder, and each static library from outside the project that velquor.exe
# links (read from the build's own link line). A library the script does not know, or one whose
# component the notices' table does not list, fails the check: a new library joins both.
#   notices_cover_packages.sh WINDOWS_BUILD_FOLDER PROGRAM_FOLDER NOTICES
set -uo pipefail
build=$(realpath "$1") folder=$(realpath "$2") notices=$(realpath "$3")
status=0
fail() { echo "FAIL $*"; status=1; }

# The component of the notices that covers a library file.
component_of() {
    case "$1" in
        Qt6*.dll | qwindows.dll | qico.dll | qwindowsvistastyle.dll | libQt6*.a) echo "Qt 6 (qtbase)" ;;
        libgcc_s_seh-1.dll | libstdc++-6.dll) echo "GCC runtime" ;;
        libwinpthread-1.dll) echo "MinGW-w64 runtime" ;;
        libz.a) echo "zlib" ;;
        libexpat.a) echo "Expat" ;;
        libminizip.a) echo "minizip (zlib's contrib)" ;;
        liblcms2.a) echo "Little CMS 2" ;;
        libxlsxwriter.a) echo "libxlsxwriter" ;;
        *) return 1 ;;
    esac
}
# The summary table: the lines between the first rule of dashes and the first empty line after it.
table=$(awk '/^-----/ { started = 1 } started && $0 == "" { exit } started' "$notices")

libraries=()
while IFS= read -r -d '' dll; do libraries+=("$(basename "$dll")"); done \
    < <(find "$folder" -iname '*.dll' -print0)
link_line=$(grep -A8 '^build velquor\.exe' "$build/build.ninja" | sed -n 's/^ *LINK_LIBRARIES = //p')
[ -n "$link_line" ] || fail "no link line of velquor.exe in $build/build.ninja"
for library in $link_line; do
    case "$library" in
        /*.a) libraries+=("$(basename "$library")") ;;  # the project's own are relative
    esac
done
for library in "${libraries[@]}"; do
    if ! component=$(component_of "$library"); then
        fail "$library is in the packages, but no notices entry is known for it"
    elif ! awk -v c="$component" 'index($0, c) == 1 { found = 1 } END { exit !found }' \
        <<<"$table"; then
        fail "$library: the notices list no \"$component\""
    fi
done
[ $status -eq 0 ] && echo "ok   notices: all ${#libraries[@]} libraries of the packages have their entry"
exit $status
