#!/usr/bin/env bash
# "图片取色" on the real built program on the (Xvfb) display: an image on the clipboard (as the
# system's screenshot tool leaves one) pasted by Ctrl+V in the main window, and a photo opened
# by Ctrl+O through the real file dialog, each open in the photo window, and a click on the photo
# picks its colour into the main window's swatch. The photo window's screenshot is kept as
# SCREENSHOT.png.
#   photo_e2e.sh VELQUOR SCREEN_PROBE SAMPLE_PHOTO SCREENSHOT.png
set -uo pipefail
program=$1 probe=$2 sample_photo=$3 shot=$4

source "$(cd "$(dirname "$0")" && pwd)/start_program.sh"
source "$(cd "$(dirname "$0")/.." && pwd)/x11_desktop.sh"
trap 'kill $pid ${xclip_pid:-} 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$workdir"' EXIT

on_wait_failed() {  # for wait_until: what the program wrote, and the screen
    echo "the program wrote:"
    cat "$workdir/stderr"
    "$probe" "$shot" >/dev/null
}
photo_window=""
photo_window_shown() {  # TITLE
    photo_window=$(xdotool search --onlyvisible --name "^图片取色 - $1\$" 2>/dev/null | head -n1)
    [ -n "$photo_window" ]
}
# click_in_photo_window: a click in the middle of the photo window's photo.
click_in_photo_window() {
    eval "$(xdotool getwindowgeometry --shell "$photo_window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 0.1
    xdotool click 1
}

wait_for "$(at 250 50)=#000000"

# One colour throughout, so that the pick is known whatever pixel the click lands on.
"$sample_photo" "$workdir/一块布.png" 640 480 --plain "#8A5A3C" || exit 1
xclip -selection clipboard -t image/png -i "$workdir/一块布.png" -quiet >/dev/null 2>&1 &
xclip_pid=$!
wait_until "the image on the clipboard" sh -c 'xclip -o -selection clipboard -t TARGETS | grep -q image/png'
click 55 60  # the R field: its Ctrl+V takes a colour, or else the image
xdotool key ctrl+v
wait_until "the photo window with the pasted image" photo_window_shown "剪贴板中的图片"
click_in_photo_window
wait_for "$(at 250 50)=#8A5A3C"
echo "ok   Ctrl+V opened the clipboard's image and a click picked #8A5A3C"
kill $xclip_pid 2>/dev/null

"$sample_photo" "$workdir/cloth.jpg" 1600 1200 || exit 1
click 55 60
xdotool key ctrl+o
dialog=""
dialog_shown() { dialog=$(xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r id; do
    name=$(xdotool getwindowname "$id"); [ "$name" != "Velquor V1.0" ] && case "$name" in 图片取色*) ;; *) echo "$id";; esac; done | head -n1); [ -n "$dialog" ]; }
wait_until "the file dialog" dialog_shown
sleep 0.3
xdotool type --delay 5 "$workdir/cloth.jpg"
xdotool key Return
wait_until "the photo window with the photo" photo_window_shown "cloth.jpg"
"$probe" --wait 10 "$shot" >/dev/null
click_in_photo_window
# The pick is the photo's own pixel: the swatch changes from the pasted colour.
"$probe" --wait 10 /dev/null "$(at 248 48),4,4!=#8A5A3C" >/dev/null || {
    echo "FAIL no pick from the opened photo"; "$probe" "$shot.after.png" >/dev/null; cat "$workdir/stderr"; exit 1; }
echo "ok   Ctrl+O opened cloth.jpg in the photo window and a click picked from it"
