#!/usr/bin/env bash
# card-match.exe under Wine on cards that Windows users meet outside a plain folder: a card that
# a spreadsheet program holds open (hold_card.exe, sharing read access as Excel and WPS do: the
# card is read as usual; sharing nothing: the failure says the file is in use by another
# program), a card in a folder with a Chinese name, and a card on a path longer than the 260
# characters of Windows' old limit, also written as a "\\?\" path. Each read is compared with
# the Linux card-match on the same card. sheet-dump.exe reads the card in the Chinese folder too,
# compared with the Linux sheet-dump.
#   card_held_open.sh WINDOWS_CARD_MATCH_EXE HOLD_CARD_EXE LINUX_CARD_MATCH CARD \
#                     WINDOWS_SHEET_DUMP_EXE LINUX_SHEET_DUMP
set -uo pipefail
exe=$(realpath "$1") hold=$(realpath "$2") linux=$(realpath "$3") card=$(realpath "$4")
dump_exe=$(realpath "$5") linux_dump=$(realpath "$6")
WINE_BUILD=$(dirname "$(dirname "$exe")")
source "$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/wine-env"
wine_prefix_ready || exit 1

scratch=$(mktemp -d)
HOLD_CARD_EXE=$hold
source "$(dirname "$0")/holding_a_card.sh"
trap '[ -n "$holder" ] && kill $holder 2>/dev/null; rm -rf "$scratch"' EXIT
want=$("$linux" --index "$card") || { echo "FAIL the Linux card-match cannot read $card"; exit 1; }
failed=0
fail() { echo "FAIL $*"; failed=$((failed + 1)); }

held="$scratch/held card.xlsx"
cp "$card" "$held"
if hold share-read "$held"; then
    got=$(wine "$exe" --index "$(windows_path "$held")" 2>"$scratch/err" | tr -d '\r')
    [ "$got" = "$want" ] || fail "a card held open with read sharing: $(tr -d '\r' <"$scratch/err")"
    release
else
    fail "hold_card.exe could not hold the card (read sharing)"
fi
if hold no-sharing "$held"; then
    wine "$exe" --index "$(windows_path "$held")" >/dev/null 2>"$scratch/err"
    status=$?
    error=$(tr -d '\r' <"$scratch/err")
    [ $status = 1 ] && grep -q "in use by another program" <<<"$error" ||
        fail "a card held open without sharing: status $status, \"$error\""
    release
else
    fail "hold_card.exe could not hold the card (no sharing)"
fi

# A card in a folder with a Chinese name.
mkdir -p "$scratch/我的色卡"
cp "$card" "$scratch/我的色卡/色卡.xlsx"
got=$(wine "$exe" --index "$(windows_path "$scratch/我的色卡/色卡.xlsx")" 2>"$scratch/err" | tr -d '\r')
[ "$got" = "$want" ] || fail "a card in a folder with a Chinese name: $(tr -d '\r' <"$scratch/err")"
want_cells=$("$linux_dump" "$card") || fail "the Linux sheet-dump cannot read $card"
got=$(wine "$dump_exe" "$(windows_path "$scratch/我的色卡/色卡.xlsx")" 2>"$scratch/err" | tr -d '\r')
[ -n "$want_cells" ] && [ "$got" = "$want_cells" ] ||
    fail "sheet-dump.exe on a card in a folder with a Chinese name: $(tr -d '\r' <"$scratch/err")"

# A card 300 characters deep: Windows' file functions take such a path as it is only with the
# "\\?\" prefix, which the card loader adds.
deep="$scratch"
while [ ${#deep} -lt 300 ]; do deep="$deep/一个很长的文件夹名字_a_long_folder_name"; done
mkdir -p "$deep"
cp "$card" "$deep/色卡.xlsx"
long=$(windows_path "$deep/色卡.xlsx")
for path in "$long" "\\\\?\\$long"; do
    got=$(wine "$exe" --index "$path" 2>"$scratch/err" | tr -d '\r')
    [ "$got" = "$want" ] ||
        fail "a card on a path of ${#path} characters: $(tr -d '\r' <"$scratch/err" | head -c 300)"
done

[ $failed -eq 0 ] && echo "card-match.exe: cards held open and on long paths read as on Linux" &&
    echo "sheet-dump.exe: a card in a folder with a Chinese name reads as on Linux"
[ $failed -eq 0 ]
