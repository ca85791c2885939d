#!/usr/bin/env bash
# Whole-process time and peak memory of loading hostile and unusual cards: card-match --index on
# each card that make-hostile-cards.py writes, and on a named pipe with no writer. One table row
# a card: wall time, CPU time (user + system, which a busy machine disturbs less), peak
# resident memory, exit status, and the start of the message.
#
# usage: bench/hostile-cards.sh [BUILD_DIR] [CASE...]
#   BUILD_DIR  a build with tools/card-match (default: build)
#   CASE       card names as make-hostile-cards.py knows them, or "fifo" (default: all)
# The cards are written once into $VELQUOR_HOSTILE_DIR (default: /tmp/velquor-hostile); each
# run is stopped after $VELQUOR_HOSTILE_TIMEOUT seconds (default: 120).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
shift || true
tool=$build/tools/card-match
cards_dir=${VELQUOR_HOSTILE_DIR:-/tmp/velquor-hostile}
limit=${VELQUOR_HOSTILE_TIMEOUT:-120}

cases=("$@")
want_fifo=1
if [ ${#cases[@]} -gt 0 ]; then
    want_fifo=0
    for c in "${cases[@]}"; do [ "$c" = fifo ] && want_fifo=1; done
    mapfile -t cases < <(printf '%s\n' "${cases[@]}" | grep -vx fifo || true)
fi
paths=()
if [ ${#cases[@]} -gt 0 ] || [ $# -eq 0 ]; then
    mapfile -t paths < <(/usr/bin/python3 "$here/make-hostile-cards.py" "$cards_dir" "${cases[@]}")
fi
if [ "$want_fifo" = 1 ]; then
    [ -p "$cards_dir/fifo.xlsx" ] || mkfifo "$cards_dir/fifo.xlsx"
    paths+=("$cards_dir/fifo.xlsx")
fi

printf '%-40s %9s %8s %10s %5s  %s\n' card "wall (s)" "cpu (s)" "peak (MB)" exit message
for path in "${paths[@]}"; do
    report=$(mktemp)
    status=0
    /usr/bin/time -v -o "$report" timeout "$limit" "$tool" --index "$path" >/dev/null \
        2>"$report.err" || status=$?
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$report" |
        awk -F: '{ t = 0; for (i = 1; i <= NF; i++) t = t * 60 + $i; printf "%.2f", t }')
    cpu=$(awk -F': ' '/User time|System time/ { t += $2 } END { printf "%.2f", t }' "$report")
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$report")
    message=$(head -c 300 "$report.err" | head -n 1 | sed "s|$cards_dir/||g" | cut -c 1-110)
    [ "$status" = 124 ] && message="stopped after ${limit} s"
    printf '%-40s %9s %8s %10d %5s  %s\n' "$(basename "$path")" "$wall" "$cpu" $((peak / 1024)) \
        "$status" "$message"
    rm -f "$report" "$report.err"
done
