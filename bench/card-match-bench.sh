#!/usr/bin/env bash
# Whole-process figures for the match run: card-match on generated cards of 31,881 and
# 1,000,000 colours and on the largest built-in card (522 colours), the run (load and six picks)
# against the load alone, then the in-process split from bench_match_run on the same cards.
#
# usage: bench/card-match-bench.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build with tools/card-match and bench/bench_match_run (default: build)
#   RUNS       timed runs of each command (default: 20)
# The cards are written once into $VELQUOR_BENCH_DIR (default: /tmp/velquor-bench); the colour
# counts can be changed with VELQUOR_BENCH_COUNTS (default: "31881 1000000").
#
# Each command is timed as a whole process: wall time, and CPU time (user + system) from the
# child's resource usage, which the other work on a busy machine disturbs less. Each card is then
# timed against `unzip -p` of it, turn about on the cores of VELQUOR_BENCH_CORES (default 4,5).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${2:-20}
cards_dir=${VELQUOR_BENCH_DIR:-/tmp/velquor-bench}
tool=$build/tools/card-match
swatch='#a0b1c2'

# shellcheck disable=SC2086
mapfile -t cards < <(/usr/bin/python3 "$here/make-bench-cards.py" "$cards_dir" \
    ${VELQUOR_BENCH_COUNTS:-31881 1000000})

# time_runs LABEL COMMAND...: mean and min of wall and CPU time over $runs runs, peak memory.
time_runs() {
    local label=$1
    shift
    /usr/bin/python3 - "$runs" "$label" "$@" <<'PY'
import resource, statistics, subprocess, sys, time
runs, label, command = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
def once():
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    status = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return status, wall * 1000, cpu * 1000
status, _, _ = once()  # warms the page cache
if status.returncode != 0:
    print("  %-6s exit %d: %s" % (label, status.returncode, status.stderr.decode().strip()))
    sys.exit(0)
walls, cpus = zip(*[once()[1:] for _ in range(runs)])
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print("  %-6s wall mean %8.1f ms  min %8.1f ms | cpu mean %8.1f ms  min %8.1f ms | peak %d KiB"
      % (label, statistics.mean(walls), min(walls), statistics.mean(cpus), min(cpus), peak))
PY
}

cards+=("$here/../bin/中国传统颜色.xlsx")
for card in "${cards[@]}"; do
    echo "== $card ($(du -h "$card" | cut -f1))"
    time_runs run "$tool" "$card" "$swatch"
    time_runs index "$tool" --index "$card"
done

# against_unzip CARD: the run and `unzip -p CARD` (its parts inflated to nowhere, the floor of
# any reader of the card), taken turn about on the same cores, medians of $runs (at least 20).
against_unzip() {
    /usr/bin/python3 - "$runs" "${VELQUOR_BENCH_CORES:-4,5}" "$tool" "$1" "$swatch" <<'PY'
import os, resource, statistics, subprocess, sys, time
runs, cores, tool, card, swatch = max(int(sys.argv[1]), 20), sys.argv[2], *sys.argv[3:]
pinned = ["taskset", "-c", cores]
commands = {"card-match": pinned + [tool, card, swatch], "unzip -p": pinned + ["unzip", "-p", card]}
def once(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall * 1000, ((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)) * 1000
for command in commands.values(): once(command)  # the page cache warm
times = {name: [] for name in commands}
for _ in range(runs):
    for name, command in commands.items(): times[name].append(once(command))
medians = {name: (statistics.median(t[0] for t in ts), statistics.median(t[1] for t in ts))
           for name, ts in times.items()}
for name, (wall, cpu) in medians.items():
    print("  %-10s wall median %8.1f ms | cpu median %8.1f ms" % (name, wall, cpu))
(rw, rc), (uw, uc) = medians["card-match"], medians["unzip -p"]
print("  card-match / unzip -p: wall %.2fx, cpu %.2fx (medians of %d, cores %s)" % (rw / uw, rc / uc, runs, cores))
PY
}
command -v unzip >/dev/null || { echo "unzip is not installed" >&2; exit 1; }
for card in "${cards[@]}"; do
    echo "== $card against unzip -p"
    against_unzip "$card"
done

echo "== in process (bench_match_run)"
VELQUOR_BENCH_CARDS=$(IFS=,; echo "${cards[*]}") "$build/bench/bench_match_run"
