#!/usr/bin/env bash
# Starts the built program from an unrelated folder on the (Xvfb) display, waits for its main
# window, checks the window's title, place and size, and takes a screenshot whose pixels must
# show the window's client area at (640, 360): the black swatch, the nine white result cells
# with their hint texts and the whitesmoke row headers. The screenshot is kept.
#   main_window_screenshot.sh VELQUOR SCREEN_PROBE SCREENSHOT.png
set -uo pipefail
program=$1 probe=$2 shot=$3

source "$(cd "$(dirname "$0")" && pwd)/start_program.sh"

status=0
title=$(xdotool getwindowname "$window")
[ "$title" = "Velquor V1.0" ] || { echo "FAIL title: $title"; status=1; }
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
grep -q "Position: 640,360" <<<"$geometry" || { echo "FAIL position"; status=1; }
grep -q "Geometry: 400x266" <<<"$geometry" || { echo "FAIL size"; status=1; }

checks=(
    "$(at 250 50)=#000000" "$(at 265 52)=#000000" # inside the swatch at (240, 46)
    "$(at 73 88)=#FFFFFF" "$(at 175 88)=#FFFFFF" "$(at 277 88)=#FFFFFF"
    "$(at 73 136)=#FFFFFF" "$(at 175 136)=#FFFFFF" "$(at 277 136)=#FFFFFF"
    "$(at 73 184)=#FFFFFF" "$(at 175 184)=#FFFFFF" "$(at 277 184)=#FFFFFF"
    "$(at 25 90)=#F5F5F5" "$(at 25 138)=#F5F5F5" "$(at 25 186)=#F5F5F5" # the row headers
    "$(at 72 87),96,28!=#FFFFFF"                  # hint text drawn in rgb_output_1
    "$(at 276 135),96,28!=#FFFFFF"                # in hsv_output_3
    "$(at 72 183),96,28!=#FFFFFF"                 # and in de2000_output_1
)
mkdir -p "$(dirname "$shot")"
# The probe waits for the first paint to reach the screen.
"$probe" --wait 10 "$shot" "${checks[@]}" || status=1
echo "screenshot: $shot"
exit $status
