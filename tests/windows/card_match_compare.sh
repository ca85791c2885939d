#!/usr/bin/env bash
# card-match.exe under Wine against the Linux card-match, on every card the loader tests use and
# on the built-in cards: the index and a match run of each, compared line for line, with the exit
# status. Each card is also copied under a Chinese folder and file name, handed over as a Windows
# path (UTF-16 arguments through wmain).
#   card_match_compare.sh WINDOWS_CARD_MATCH_EXE LINUX_CARD_MATCH SOURCE_DIR
set -uo pipefail
exe=$(realpath "$1") linux=$(realpath "$2") source_dir=$(realpath "$3")
WINE_BUILD=$(dirname "$(dirname "$exe")")
source "$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/wine-env"
wine_prefix_ready || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chinese="$scratch/色卡 文件夹"
mkdir -p "$chinese"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

cards=("$source_dir"/tests/fixtures/cards/*.xls* "$source_dir"/tests/fixtures/match/*.xlsx
       "$source_dir"/bin/*.xls*)
checked=0 failed=0
compare() {  # label, linux card path, windows card path, arguments after the card
    local label=$1 card=$2 wcard=$3
    shift 3
    local want got want_status got_status
    want=$("$linux" "${@/CARD/$card}" 2>/dev/null); want_status=$?
    got=$(wine "$exe" "${@/CARD/$wcard}" 2>/dev/null | tr -d '\r'); got_status=$?
    checked=$((checked + 1))
    if [ "$want" != "$got" ] || [ $want_status != $got_status ]; then
        failed=$((failed + 1))
        echo "FAIL $label: Linux status $want_status, Windows status $got_status"
        diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") | head -n 10
    fi
}
n=0
for card in "${cards[@]}"; do
    n=$((n + 1))
    name=$(basename "$card")
    copy="$chinese/色卡$n-${name}"
    cp "$card" "$copy"
    compare "$name #4682B4" "$card" "$(windows_path "$card")" CARD "#4682B4"
    compare "$name --index" "$card" "$(windows_path "$card")" --index CARD
    compare "$(basename "$copy") --index" "$copy" "$(windows_path "$copy")" --index CARD
done
compare "missing card" "$chinese/没有.xlsx" "$(windows_path "$chinese/没有.xlsx")" --index CARD
echo "card-match.exe: $((checked - failed)) of $checked runs on ${#cards[@]} cards equal to Linux"
[ $failed -eq 0 ]
