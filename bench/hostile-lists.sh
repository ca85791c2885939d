#!/usr/bin/env bash
# Whole-process time and peak memory of velquor-name on lists from anywhere: read from standard
# input as a script hands them over, ten million lines, one line of 100 MB, 100 MB of random
# bytes and ten million lines without a colour; and the hostile workbooks of
# make-hostile-cards.py as lists (--list, the road of "批量命名"). One table row a list: wall
# time, peak resident memory, exit status, lines named and error lines written.
#
# usage: bench/hostile-lists.sh [BUILD_DIR]   (a build with tools/velquor-name)
#   VELQUOR_HOSTILE_LISTS="one_line_of_100_mb xls_mulrk.xls" runs those alone; the workbooks are
#   written once into $VELQUOR_HOSTILE_DIR (default: /tmp/velquor-hostile), as for the cards.
set -euo pipefail
build=${1:-build}
tool=$build/tools/velquor-name
card=$(cd "$(dirname "$0")/.." && pwd)/bin/中国传统颜色.xlsx
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

workbooks=(xls_v4_size_2_64.xls xlsx_shared_value.xlsx xls_shared_value.xls xlsx_long_name.xlsx
           xlsx_nan_names.xlsx xlsx_comments.xlsx xlsx_comment_run.xlsx xlsx_one_char_text.xlsx
           xlsx_long_value.xlsx xlsx_comments_in_text.xlsx xlsx_comments_between_cells.xlsx
           xlsx_empty_shared_strings.xlsx xlsx_namespaces.xlsx xlsx_declarations_1000.xlsx
           zip_many_entries.xlsx xls_empty_sst.xls xls_mulrk.xls)
lists=(ten_million_lines one_line_of_100_mb random_bytes_100_mb ten_million_bad_lines "${workbooks[@]}")
[ -n "${VELQUOR_HOSTILE_LISTS:-}" ] && read -r -a lists <<<"$VELQUOR_HOSTILE_LISTS"
write_list() {
    case "$1" in
        ten_million_lines) yes '#4682B4' | head -n 10000000 ;;
        one_line_of_100_mb) head -c 100000000 /dev/zero | tr '\0' '7'; echo; echo '#4682B4' ;;
        random_bytes_100_mb) head -c 100000000 /dev/urandom ;;
        ten_million_bad_lines) yes 'not a colour' | head -n 10000000 ;;
    esac
}
cards_dir=${VELQUOR_HOSTILE_DIR:-/tmp/velquor-hostile}
printf '%-34s %10s %12s %6s %10s %10s\n' list "wall s" "peak RSS MB" status named errors
for list in "${lists[@]}"; do
    set +e
    case "$list" in
        *.xls | *.xlsx)
            workbook=$(/usr/bin/python3 "$(dirname "$0")/make-hostile-cards.py" "$cards_dir" "$list")
            /usr/bin/time -f '%e %M' -o "$scratch/time" timeout 300 "$tool" --list "$workbook" "$card" \
                >"$scratch/out" 2>"$scratch/err" </dev/null
            status=$? ;;
        *)
            write_list "$list" | /usr/bin/time -f '%e %M' -o "$scratch/time" "$tool" "$card" \
                >"$scratch/out" 2>"$scratch/err"
            status=${PIPESTATUS[1]} ;;
    esac
    set -e
    read -r wall rss < <(tail -n 1 "$scratch/time")  # after time's line on a failed status
    printf '%-34s %10s %12s %6s %10s %10s\n' "$list" "$wall" "$((rss / 1024))" "$status" \
        "$(wc -l <"$scratch/out")" "$(grep -c 'velquor-name: line' "$scratch/err" || true)"
done
