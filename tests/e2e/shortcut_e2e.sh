#!/usr/bin/env bash
# Ctrl+Alt+C on the real built program on the (Xvfb) display, pressed while the focus is on no
# window of the program: the eyedropper starts as its button would (its overlay over the whole
# screen), and Escape brings the main window back.
#   shortcut_e2e.sh VELQUOR SCREEN_PROBE
set -uo pipefail
program=$1 probe=$2 shot=/dev/null

source "$(cd "$(dirname "$0")" && pwd)/start_program.sh"
source "$(cd "$(dirname "$0")/.." && pwd)/x11_desktop.sh"

overlay_gone() { ! overlay_shown; }

wait_for "$(at 250 50)=#000000"
# The focus off the program's windows, on the screen's root.
xdotool mousemove 1200 700 click 1
xdotool key ctrl+alt+c
wait_until "the eyedropper's overlay after Ctrl+Alt+C" overlay_shown
echo "ok   Ctrl+Alt+C started the eyedropper"
xdotool key Escape
wait_until "the overlay to close" overlay_gone
wait_for "$(at 250 50)=#000000"
echo "ok   Escape ended it and the main window is back"
