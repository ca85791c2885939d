#!/usr/bin/env bash
# The Qt-free test programs of the Windows build, each run whole under Wine; their own fixtures
# include card files and folders with Chinese names (UTF-16 paths on Windows).
#   run_suites.sh WINDOWS_BUILD
set -uo pipefail
WINE_BUILD=$(realpath "$1")
source "$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/wine-env"
wine_prefix_ready || exit 1
cd "$WINE_BUILD" || exit 1
shopt -s nullglob
suites=(core_tests.exe match_test_*.exe cards_test_*.exe record_test_*.exe tools_test_*.exe)
[ ${#suites[@]} -gt 0 ] || { echo "FAIL no test programs in $WINE_BUILD"; exit 1; }
for suite in "${suites[@]}"; do
    run_test_under_wine "${suite%.exe}" "./$suite"
done
echo "$(( ${#suites[@]} - wine_failures )) of ${#suites[@]} test programs passed under Wine"
[ $wine_failures -eq 0 ]
