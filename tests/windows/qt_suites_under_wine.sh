#!/usr/bin/env bash
# The Windows build's Qt test programs under Wine on the (Xvfb) display: the eyedropper's
# geometry and capture file, then Windows' own services (the layout's font, the primary-screen
# capture) at 100 % and at 150 % scale.
#   qt_suites_under_wine.sh WINDOWS_BUILD QT_FOR_WINDOWS
set -uo pipefail
WINE_BUILD=$(realpath "$1")
qt=$(realpath "$2")
source "$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/wine-env"
wine_prefix_ready || exit 1
export WINEPATH="$WINEPATH;$qt/bin"
export QT_PLUGIN_PATH="Z:${qt//\//\\}\\plugins"
cd "$WINE_BUILD" || exit 1
failed=0
run() {  # label, then the program and its arguments
    local label=$1 log="$WINE_BUILD/wine-logs/$1.log"
    shift
    mkdir -p "$(dirname "$log")"
    if wine "$@" >"$log" 2>&1; then
        echo "ok   $label: $(grep -a 'PASSED' "$log" | tail -n1 | tr -d '\r')"
    else
        echo "FAIL $label (log: $log)"
        grep -a -E '^\[  FAILED  \]|Failure|Expected|Which is|Value of' "$log" | tr -d '\r' | head -n 20
        failed=$((failed + 1))
    fi
}
run eyedropper_unit_tests ./eyedropper_unit_tests.exe
run windows_test_platform ./windows_test_platform.exe
QT_SCALE_FACTOR=1.5 run windows_test_platform_150 ./windows_test_platform.exe
[ $failed -eq 0 ]
