#!/usr/bin/env bash
# The Windows build's Qt test programs under Wine on the (Xvfb) display: the eyedropper's
# geometry and capture file and the loupe as it draws itself, then Windows' own services (the
# layout's font, the primary-screen capture) at 100 % and at 150 % scale.
#   qt_suites_under_wine.sh WINDOWS_BUILD QT_FOR_WINDOWS
set -uo pipefail
WINE_BUILD=$(realpath "$1")
qt=$(realpath "$2")
source "$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/wine-env"
wine_prefix_ready || exit 1
# Wine's server would outlive this script by a minute, its desktop tied to this Xvfb screen, which
# goes with the script: a program started on the next screen would never show its window.
trap '/usr/lib/wine/wineserver -k 2>/dev/null' EXIT
export WINEPATH="$WINEPATH;$qt/bin"
export QT_PLUGIN_PATH="Z:${qt//\//\\}\\plugins"
cd "$WINE_BUILD" || exit 1
run_test_under_wine eyedropper_unit_tests ./eyedropper_unit_tests.exe
run_test_under_wine eyedropper_widget_tests ./eyedropper_widget_tests.exe
run_test_under_wine windows_test_platform ./windows_test_platform.exe
QT_SCALE_FACTOR=1.5 run_test_under_wine windows_test_platform_150 ./windows_test_platform.exe
[ $wine_failures -eq 0 ]
