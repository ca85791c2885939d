#!/usr/bin/env bash
# velquor-name on a table of inputs, wrong ones among them: its standard output line for line,
# its exit status, and an error line on standard error exactly for what it could not name.
#   velquor_name_table.sh VELQUOR_NAME FIXTURES_DIR
set -uo pipefail
tool=$1 fixtures=$2
card=$fixtures/red-neighbours.xlsx
status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# check LABEL STATUS EXPECTED_STDOUT EXPECTED_STDERR_LINES (- for any) STDIN -- ARG...
check() {
    local label=$1 want_status=$2 want_out=$3 want_errors=$4 input=$5
    shift 6
    local out err got_status
    out=$(printf '%b' "$input" | "$tool" "$@" 2>"$scratch/err")
    got_status=$?
    err=$(cat "$scratch/err")
    local errors
    errors=$(grep -c . <<<"$err")
    if [ "$got_status" != "$want_status" ] || [ "$out" != "$(printf '%b' "$want_out")" ] ||
        { [ "$want_errors" != - ] && [ "$errors" != "$want_errors" ]; }; then
        echo "FAIL $label: status $got_status (want $want_status), $errors error lines (want $want_errors)"
        diff <(printf '%b\n' "$want_out") <(printf '%s\n' "$out") | head -n 8
        printf '%s\n' "$err" | head -n 4
        status=1
    else
        echo "ok   $label"
    fi
}

red='Red,red-neighbours,255,0,0,#FF0000,0.0'
orange='Orange,red-neighbours,255,128,0,#FF8000,0.0'
check "colours as arguments, in three notations" 0 "$red\n$orange\n$red" 0 "" -- \
    "$card" "#ff0000" "255,128,0" "rgb(255 0 0)"
check "colours from standard input, a name beside one, CR LF" 0 "$red\n$orange" 0 \
    "#FF0000\r\n外墙,255,128,0\r\n" -- "$card"
check "blank lines pass; a line without a colour is reported, the others named" 3 "$red\n$red" 1 \
    "#FF0000\n\nnot a colour\n#FF0000" -- "$card"
check "a line of binary bytes" 3 "$red" 1 "\xff\xfe\x01\n#FF0000\n" -- "$card"
check "a line longer than any colour's" 3 "$red" 1 "$(head -c 70000 /dev/zero | tr '\0' 'x')\n#FF0000" -- "$card"
check "a colour the card names by a number: that colour alone fails" 3 "$red" 1 "" -- \
    "$card" "#0000FF" "#FF0000"
check "--json: the rows' names and the label" 0 \
    '{"input":1,"colour":"#FF8000","r":255,"g":128,"b":0,"card":"red-neighbours","name":"Orange","delta_e":0.0,"label":"外墙","rows":{"rgb":{"name":"Orange","delta_e":0.0},"hsv":{"name":"Orange","delta_e":0.0},"de2000":{"name":"Orange","delta_e":0.0}}}' \
    0 "外墙,#FF8000\n" -- --json "$card"
check "no input at all" 0 "" 0 "" -- "$card"
printf 'Red,#FF0000\n\nnot a colour\n255,128,0\n' >"$scratch/list.csv"
check "--list: a CSV list, a bad row reported by its number" 3 "$red\n$orange" 1 "" -- \
    --list "$scratch/list.csv" "$card"
# The title row and the colour the card names by a number (its nearest by RGB) are the errors.
check "--list: a workbook of three number columns under a title row" 3 \
    "Red,red-neighbours,200,100,50,#C86432,13.1\nDark red,red-neighbours,20,20,20,#141414,29.0" 2 "" -- \
    --list "$fixtures/../record/three_columns.xlsx" "$card"
check "--list: a list that cannot be opened" 1 "" 1 "" -- --list "$scratch/no-such.csv" "$card"
check "--list with colours too" 2 "" - "" -- --list "$scratch/list.csv" "$card" "#FF0000"
check "a card that cannot be read" 1 "" 1 "" -- "$fixtures/no-such-card.xlsx" "#FF0000"
check "a card whose name begins with -, after --" 1 "" 1 "" -- -- "-no-such.xlsx" "#FF0000"
# A wrong command line gets the usage on standard error.
check "no card" 2 "" - "" --
check "an unknown option" 2 "" - "" -- --csv "$card"
usage=$("$tool" 2>&1 >/dev/null)
grep -q '^usage: velquor-name' <<<"$usage" || { echo "FAIL no usage text"; status=1; }

# A long list streams: ten thousand lines in, ten thousand out.
lines=$(yes '#FF8000' | head -n 10000 | "$tool" "$card" | grep -c "^$orange$")
[ "$lines" = 10000 ] && echo "ok   ten thousand lines streamed" || { echo "FAIL $lines of 10000 lines named"; status=1; }
exit $status
