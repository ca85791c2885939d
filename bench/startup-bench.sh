#!/usr/bin/env bash
# Start-up to the main window mapped: the program against a Qt Widgets window with one label
# (bench/startup_one_label.cpp), taken turn about in one run under a private Xvfb server, both
# on the same cores.
#
# usage: bench/startup-bench.sh [BUILD_DIR] [RUNS] [CORES]
#   BUILD_DIR  a build with velquor, bench/startup_one_label and bench/map_time (default: build)
#   RUNS       starts of each program, at least 20 (default: 20)
#   CORES      the cores both run on, as taskset takes them (default: 4,5)
# Each start is timed by bench/map_time: from just before the program starts until the X server
# maps its top-level window (the server's MapNotify, asked for before the start), so that no
# polling tool's own start-up is in either figure. Prints the medians and their ratio.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-20}
cores=${3:-4,5}
[ "$runs" -ge 20 ] || { echo "at least 20 runs of each" >&2; exit 2; }

if [ -z "${VELQUOR_STARTUP_XVFB:-}" ]; then
    VELQUOR_STARTUP_XVFB=1 exec "$here/../tools/with-xvfb" 1920x1080 "$0" "$build" "$runs" "$cores"
fi

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"

start_ms() { taskset -c "$cores" "$build/bench/map_time" "$1"; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

start_ms "$build/bench/startup_one_label" >/dev/null  # fonts and caches warm
start_ms "$build/velquor" >/dev/null
: >"$workdir/label" && : >"$workdir/velquor"
for _ in $(seq "$runs"); do
    start_ms "$build/bench/startup_one_label" >>"$workdir/label"
    start_ms "$build/velquor" >>"$workdir/velquor"
done
label=$(median <"$workdir/label")
velquor=$(median <"$workdir/velquor")
echo "start-up to the main window mapped, median of $runs on cores $cores: one label ${label} ms," \
    "velquor ${velquor} ms, ratio $(awk -v a="$velquor" -v b="$label" 'BEGIN {printf "%.2f", a / b}')"
