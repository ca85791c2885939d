#!/usr/bin/env bash
# The eyedropper's figures on a Wayland desktop, its capture through the desktop portal: runs
# build/bench/bench_eyedropper's runs from the button to the overlay under a headless sway with
# the portal (the tests' Wayland desktop, tests/wayland/sway_session.sh), on two cores.
#   bench/wayland-eyedropper-bench.sh [BUILD_DIR [CORES]]     (after `make bench`)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/wayland/sway_session.sh"
if [ -z "${VELQUOR_SESSION_USER:-}${VELQUOR_IN_PRIVATE_SESSION:-}" ]; then
    build=$(realpath "${1:-$root/build}")
    SESSION_FILES=$(mktemp -d)
    export SESSION_FILES VELQUOR_BENCH_CORES=${2:-4,5}
    cp "$build/bench/bench_eyedropper" "$build/tools/virtual_pointer" "$SESSION_FILES/"
    trap 'rm -rf "$SESSION_FILES"' EXIT
    (as_session_user "$0")
    exit $?
fi
as_session_user "$0"
start_sway_session "$SESSION_FILES" || { tail -n 20 "$SESSION_FILES"/*.log >&2; exit 1; }
VELQUOR_BENCH_SCREEN=sway QT_QPA_PLATFORM=wayland taskset -c "$VELQUOR_BENCH_CORES" "$SESSION_FILES/bench_eyedropper" \
    --benchmark_filter='OverlayBeyondPause'
