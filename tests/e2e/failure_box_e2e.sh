#!/usr/bin/env bash
# A stopped match run on the real built program: a run with a good card paints the six cells;
# a card whose first row holds column titles then gives the box "错误", whose screenshot is kept;
# once it is closed the six cells are back to their hints on white, and the window works on:
# a run with the good card paints the six cells again.
#   failure_box_e2e.sh VELQUOR SCREEN_PROBE CARD_MATCH FIXTURES_DIR SCREENSHOT.png
set -uo pipefail
program=$1 probe=$2 card_match=$3 fixtures=$4 shot=$5
good_card="$fixtures/match/red-neighbours.xlsx"
header_card="$fixtures/cards/header_row.openpyxl.xlsx"
colour="#FF0000"

source "$(cd "$(dirname "$0")" && pwd)/start_program.sh"

# Client point (x, y) lies at screen point (640 + x, 360 + y): Xvfb runs no window manager.
at() { echo "$((640 + $1)),$((360 + $2))"; }
click() { xdotool mousemove $((640 + $1)) $((360 + $2)) click 1; }

# The program's windows other than the main window, newest last.
other_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window"; }
wait_for_other_window() {
    for _ in $(seq 200); do
        found=$(other_windows | tail -n1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.05
    done
    return 1
}
wait_until_alone() {
    for _ in $(seq 200); do
        [ -z "$(other_windows)" ] && return 0
        sleep 0.05
    done
    return 1
}
# Waits until the keyboard's focus is on the window, so that what is typed reaches it.
wait_for_focus() {
    for _ in $(seq 200); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# "选择文件", then the path typed into the dialog's file name field, which has the focus.
choose_card() {
    click 280 20
    dialog=$(wait_for_other_window) || { echo "FAIL no file dialog"; exit 1; }
    wait_for_focus "$dialog" || { echo "FAIL the file dialog has no keyboard focus"; exit 1; }
    xdotool type --delay 20 "$1"
    xdotool key Return
    wait_until_alone || { echo "FAIL the file dialog stayed open"; exit 1; }
}

# The cells as card-match names them for the good card, each painted with text on it.
painted_checks() {
    local expected cell bg x y
    expected=$("$card_match" "$good_card" "$colour") || { echo "card-match failed" >&2; return 1; }
    declare -A place=([rgb_output_1]="73 88" [rgb_output_2]="175 88" [rgb_output_3]="277 88"
                      [hsv_output_1]="73 136" [hsv_output_2]="175 136" [hsv_output_3]="277 136")
    while IFS= read -r line; do
        cell=$(sed -E 's/^\{"cell":"([a-z_0-9]+)".*/\1/' <<<"$line")
        bg=$(sed -E 's/.*"bg":"(#[0-9A-F]{6})".*/\1/' <<<"$line")
        read -r x y <<<"${place[$cell]}"
        echo "$(at "$x" "$y")=$bg"
        echo "$(at $((x - 1)) $((y - 1))),96,28!=$bg"
    done <<<"$expected"
}
hint_checks=("$(at 73 88)=#FFFFFF" "$(at 175 88)=#FFFFFF" "$(at 277 88)=#FFFFFF"
             "$(at 73 136)=#FFFFFF" "$(at 175 136)=#FFFFFF" "$(at 277 136)=#FFFFFF")

# Probes until the checks hold (the window repaints after the event that changed it).
probe_until() {
    local name=$1; shift
    for _ in $(seq 40); do
        "$probe" "/dev/null" "$@" >/dev/null && return 0
        sleep 0.05
    done
    echo "FAIL $name:"; "$probe" /dev/null "$@"; return 1
}

status=0
mapfile -t painted < <(painted_checks)
[ ${#painted[@]} -eq 12 ] || { echo "FAIL card-match did not name six cells"; exit 1; }

xdotool mousemove $((640 + 60)) $((360 + 60)) click 1 key ctrl+a type "255"  # input_R
choose_card "$good_card"
click 340 52  # "确定"
probe_until "the first run's cells" "${painted[@]}" || status=1

choose_card "$header_card"
click 340 52
box=$(wait_for_other_window) || { echo "FAIL no box after the stopped run"; exit 1; }
title=$(xdotool getwindowname "$box")
echo "box: $title"
[ "$title" = "错误" ] || { echo "FAIL the box is titled '$title'"; status=1; }
# The box is on the screen once its warning icon, a yellow triangle at its top left, is painted.
eval "$(xdotool getwindowgeometry --shell "$box" | grep -E '^(X|Y)=')"
icon=("$((X + 18)),$((Y + 32))=#FFFF00" "$((X + 30)),$((Y + 32))=#FFFF00")
mkdir -p "$(dirname "$shot")"
"$probe" --wait 10 "$shot" "${icon[@]}" || { echo "FAIL no warning icon on the box"; status=1; }
echo "screenshot: $shot"
grep -q "main_p: colour card" "$workdir/stderr" || { echo "FAIL nothing on standard error"; status=1; }

xdotool key Return  # the box has the focus: its button closes it
wait_until_alone || { echo "FAIL the box stayed open"; exit 1; }
probe_until "the cells back to their hints" "${hint_checks[@]}" || status=1

# The window works on.
choose_card "$good_card"
click 340 52
probe_until "the next run's cells" "${painted[@]}" || status=1
kill -0 $pid || { echo "FAIL the program ended"; status=1; }
echo "the program wrote:"; cat "$workdir/stderr"
exit $status
