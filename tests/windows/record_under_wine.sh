#!/usr/bin/env bash
# The record's files as the Windows build writes them, under Wine, in a folder with a Chinese
# name: the card saved by libxlsxwriter read again by card-match.exe (its index the same as the
# Linux card-match reads from that file), and the CSV read back as UTF-8 with its byte-order mark.
#   record_under_wine.sh WINDOWS_BUILD LINUX_CARD_MATCH
set -uo pipefail
WINE_BUILD=$(realpath "$1") linux=$(realpath "$2")
source "$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/wine-env"
wine_prefix_ready || exit 1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
folder="$scratch/取色 记录"  # made by the test program
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
status=0
fail() { echo "FAIL $*"; status=1; }

VELQUOR_RECORD_FILES_DIR=$(windows_path "$scratch") \
    wine "$WINE_BUILD/record_test_record_files.exe" \
    --gtest_filter='RecordCard.SavedCardReadsBack*:RecordExports.SavedAsTheBytesWritten' \
    >"$scratch/suite.log" 2>&1 || { fail "the record's files were not written"; tr -d '\r' <"$scratch/suite.log" | tail -n 20; }

card="$folder/取色记录 卡.xlsx"
if [ -e "$card" ]; then
    want=$("$linux" --index "$card" 2>&1)
    got=$(wine "$WINE_BUILD/tools/card-match.exe" --index "$(windows_path "$card")" 2>&1 | tr -d '\r')
    [ -n "$got" ] && [ "$want" = "$got" ] || { fail "card-match.exe reads the saved card otherwise"; diff <(echo "$want") <(echo "$got") | head; }
    grep -q '"name":"蝶翅蓝 (2)"' <<<"$got" || fail "the saved card lacks the name made distinct: $got"
else
    fail "no card saved in $folder"
fi
python3 - "$folder/取色记录.csv" <<'PY' || status=1
import sys
data = open(sys.argv[1], "rb").read()
if not data.startswith(b"\xef\xbb\xbf"):
    sys.exit("FAIL the CSV has no UTF-8 byte-order mark")
text = data[3:].decode("utf-8")  # strict: fails on any byte that is not UTF-8
lines = text.split("\r\n")
if lines[0] != "名称,色卡,R,G,B,色值,ΔE" or not lines[1].startswith("蝶翅蓝,中国传统颜色,70,130,180,#4682B4"):
    sys.exit("FAIL the CSV reads otherwise: " + repr(lines[:2]))
PY
[ $status -eq 0 ] && echo "ok   record: the card saved under Wine read by card-match.exe, the CSV read as UTF-8"
exit $status
