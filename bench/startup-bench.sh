#!/usr/bin/env bash
# Start-up to a visible window: the program against a Qt Widgets window with one label
# (bench/startup_one_label.cpp), taken turn about in one run under a private Xvfb server.
#
# usage: bench/startup-bench.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build with velquor and bench/startup_one_label (default: build)
#   RUNS       starts of each program (default: 20)
# Each start is timed from the launch until xdotool finds the window mapped and visible; the
# polling adds a few milliseconds to both sides alike. Prints the medians and their ratio.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-20}

if [ -z "${VELQUOR_STARTUP_XVFB:-}" ]; then
    VELQUOR_STARTUP_XVFB=1 exec "$here/../tools/with-xvfb" 1920x1080 "$0" "$build" "$runs"
fi

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"

# start_ms PROGRAM TITLE: milliseconds from launch to the visible window.
start_ms() {
    local begin end pid
    begin=$(date +%s%N)
    "$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null || [ $(($(date +%s%N) - begin)) -gt 20000000000 ]; then
            echo "$1 showed no window titled '$2'" >&2
            kill "$pid" 2>/dev/null
            exit 1
        fi
    done
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    echo $(((end - begin) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

start_ms "$build/bench/startup_one_label" "One label" >/dev/null  # fonts and caches warm
start_ms "$build/velquor" "Velquor V1\\.0" >/dev/null
: >"$workdir/label" && : >"$workdir/velquor"
for _ in $(seq "$runs"); do
    start_ms "$build/bench/startup_one_label" "One label" >>"$workdir/label"
    start_ms "$build/velquor" "Velquor V1\\.0" >>"$workdir/velquor"
done
label=$(median <"$workdir/label")
velquor=$(median <"$workdir/velquor")
echo "start-up to a visible window, median of $runs: one label ${label} ms, velquor ${velquor} ms," \
    "ratio $(awk -v a="$velquor" -v b="$label" 'BEGIN {printf "%.2f", a / b}')"
