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
suites=(match_test_*.exe cards_test_*.exe tools_test_*.exe)
[ ${#suites[@]} -gt 0 ] || { echo "FAIL no test programs in $WINE_BUILD"; exit 1; }
failed=0
for suite in "${suites[@]}"; do
    log="$WINE_BUILD/wine-logs/${suite%.exe}.log"
    mkdir -p "$(dirname "$log")"
    if wine "./$suite" >"$log" 2>&1; then
        echo "ok   $suite: $(grep -a 'PASSED' "$log" | tail -n1 | tr -d '\r')"
    else
        echo "FAIL $suite (log: $log)"
        grep -a -E '^\[  FAILED  \]|Failure' "$log" | tr -d '\r' | head -n 20
        failed=$((failed + 1))
    fi
done
echo "$(( ${#suites[@]} - failed )) of ${#suites[@]} test programs passed under Wine"
[ $failed -eq 0 ]
