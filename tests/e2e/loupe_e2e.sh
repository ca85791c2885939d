#!/usr/bin/env bash
# The eyedropper's loupe on the real built program on the (Xvfb) display: the screen shows a
# vertical stripe one pixel wide of a known colour on black. With the overlay open and the
# pointer on the stripe, the screen shows the stripe magnified (a run of at least 8 pixels of its
# colour, which the screen itself never has); a click picks its colour exactly. Then a second
# run: on the stripe again, the right arrow key nudges the pointer one pixel off it, and a click
# picks black. The screenshot of the first overlay is kept as SCREENSHOT.png.
#   loupe_e2e.sh VELQUOR SCREEN_PROBE STRIPE_WINDOW SCREENSHOT.png
set -uo pipefail
program=$1 probe=$2 stripe_window=$3 shot=$4
stripe="#C86432" stripe_x=1400 stripe_y=700

source "$(cd "$(dirname "$0")" && pwd)/start_program.sh"
source "$(cd "$(dirname "$0")/.." && pwd)/x11_desktop.sh"
"$stripe_window" $((stripe_x - 100)) $((stripe_y - 100)) 200 200 100 "$stripe" &
stripe_pid=$!
trap 'kill $pid $stripe_pid 2>/dev/null; wait $pid $stripe_pid 2>/dev/null; rm -rf "$workdir"' EXIT

wait_for() {  # WHAT CHECK...: waits until the screen shows what the checks ask for
    local what=$1
    shift
    "$probe" --wait 10 "$workdir/wait.png" "$@" >/dev/null && return
    echo "FAIL waiting for $what"
    "$probe" "$workdir/failed.png" "$@"
    exit 1
}
main_window_back() {
    window=$(xdotool search --onlyvisible --name '^Velquor V1\.0$' 2>/dev/null | head -n1)
    [ -n "$window" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
    origin_x=$X origin_y=$Y
}
pointer_at() { [ "$(xdotool getmouselocation | sed -E 's/^x:([0-9]+) y:([0-9]+).*/\1,\2/')" = "$1" ]; }
magnified="$((stripe_x - 300)),$((stripe_y - 300)),600,600=$stripe*8"
# open_loupe_on_stripe: the eyedropper button, then the pointer on the stripe once the overlay is up.
open_loupe_on_stripe() {
    local button
    button=$(at 295 55)
    xdotool mousemove "${button%,*}" "${button#*,}" click 1
    wait_until "the eyedropper's overlay" overlay_shown
    xdotool mousemove $stripe_x $stripe_y
    wait_for "the loupe to show the stripe magnified" "$magnified"
}
swatch_shows() {
    wait_until "the main window to come back" main_window_back
    wait_for "the swatch to show $1" "$(at 250 50)=$1"
}

wait_for "the stripe on the screen" "$stripe_x,$stripe_y=$stripe" "$((stripe_x + 1)),$stripe_y=#000000"
# The screen itself has no run of the stripe's colour: the loupe's run is the magnification.
"$probe" /dev/null "$magnified" >/dev/null && { echo "FAIL the screen already shows the run"; exit 1; }
wait_for "the main window" "$(at 250 50)=#000000"

open_loupe_on_stripe
"$probe" "$shot" "$magnified" || exit 1
xdotool click 1
swatch_shows "$stripe"
echo "ok   a click on the magnified stripe picked $stripe"

open_loupe_on_stripe
xdotool key Right
wait_until "the pointer to move one pixel right" pointer_at "$((stripe_x + 1)),$stripe_y"
xdotool click 1
swatch_shows "#000000"
echo "ok   a nudge off the stripe and a click picked #000000"
