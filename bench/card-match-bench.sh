#!/usr/bin/env bash
# Whole-process figures for the match run: card-match on generated cards of 30,000 and
# 1,000,000 colours, the run (load and six picks) against the load alone, then the in-process
# split from bench_match_run on the same cards.
#
# usage: bench/card-match-bench.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build with tools/card-match and bench/bench_match_run (default: build)
#   RUNS       timed runs of each command (default: 20)
# The cards are written once into $VELQUOR_BENCH_DIR (default: /tmp/velquor-bench).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${2:-20}
cards_dir=${VELQUOR_BENCH_DIR:-/tmp/velquor-bench}
tool=$build/tools/card-match
swatch='#a0b1c2'

mapfile -t cards < <(/usr/bin/python3 "$here/make-bench-cards.py" "$cards_dir" ${VELQUOR_BENCH_COUNTS:-30000 1000000})

# Wall time of each run in milliseconds (bash's clock), then mean, min and max.
time_runs() {
    local start end
    "$@" >/dev/null  # warm the page cache
    for ((i = 0; i < runs; i++)); do
        start=$EPOCHREALTIME
        "$@" >/dev/null
        end=$EPOCHREALTIME
        echo "$start $end"
    done | awk '{ ms = ($2 - $1) * 1000; sum += ms; if (NR == 1 || ms < min) min = ms;
                  if (ms > max) max = ms }
                END { printf "mean %8.1f ms   min %8.1f ms   max %8.1f ms", sum / NR, min, max }'
}

peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

for card in "${cards[@]}"; do
    echo "== $card ($(du -h "$card" | cut -f1))"
    printf '  run    card-match CARD %s  %s   peak %s KiB\n' "$swatch" \
        "$(time_runs "$tool" "$card" "$swatch")" "$(peak_kib "$tool" "$card" "$swatch")"
    printf '  index  card-match --index CARD     %s   peak %s KiB\n' \
        "$(time_runs "$tool" --index "$card")" "$(peak_kib "$tool" --index "$card")"
done

echo "== in process (bench_match_run)"
VELQUOR_BENCH_CARDS=$(IFS=,; echo "${cards[*]}") "$build/bench/bench_match_run"
