#!/usr/bin/env bash
# The eyedropper under a real Wayland compositor (a headless sway, see sway_session.sh), the
# program on Qt's Wayland platform, its capture through the desktop portal: a window of the
# test's own shows a vertical stripe one pixel wide of a known colour on black. With a card
# chosen and the overlay open, the pointer on the stripe (moved and pressed through sway's IPC),
# the screen (grim's screenshot) shows the stripe magnified in the loupe and the card colour the
# readout names; a click picks the stripe's colour into the swatch. A second run: the right arrow
# key (wtype) moves the aim one pixel off the stripe, the pointer staying, and a click picks
# black. The first overlay's screenshot is kept as SCREENSHOT.png.
#   eyedropper_e2e.sh BUILD_DIR SCREENSHOT.png
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/sway_session.sh"

if [ -z "${VELQUOR_SESSION_USER:-}${VELQUOR_IN_PRIVATE_SESSION:-}" ]; then
    build=$(realpath "$1") shot=$(realpath -m "$2")
    for command in sway swaymsg grim wtype pipewire dbus-run-session /usr/libexec/xdg-desktop-portal \
        /usr/libexec/xdg-desktop-portal-wlr /usr/libexec/xdg-desktop-portal-gtk; do
        command -v "$command" >/dev/null || { echo "$command is not installed" >&2; exit 1; }
    done
    SESSION_FILES=$(mktemp -d)
    export SESSION_FILES
    cp -r "$build/velquor" "$build/bin" "$build/tools/screen_probe" "$build/tools/stripe_window" \
        "$build/tools/virtual_pointer" "$SESSION_FILES/"
    # The overlay's screenshot kept; on a failure the last screen and the program's output too.
    trap 'cp "$SESSION_FILES/overlay.png" "$shot" 2>/dev/null
          if [ -e "$SESSION_FILES/failed.png" ]; then
              cp "$SESSION_FILES/failed.png" "${shot%.png}-failed.png"
              mkdir -p "${shot%.png}-logs" && cp "$SESSION_FILES"/*.log "${shot%.png}-logs/"
          fi
          rm -rf "$SESSION_FILES"' EXIT
    # Not exec: the copy of the screenshot and the clean-up follow.
    (as_session_user "$0" "$@")
    exit $?
fi
as_session_user "$0" "$@"

work=$SESSION_FILES
start_sway_session "$work" || { tail -n 20 "$work"/*.log >&2; exit 1; }
export QT_QPA_PLATFORM=wayland
stripe="#C86432" stripe_x=1400 stripe_y=700
card_colour="#CD6227"  # the card's nearest by CIEDE2000, as the loupe names it: 火砖红
probe() { QT_QPA_PLATFORM=offscreen "$work/screen_probe" --grab-with grim "$@"; }
wait_for() {  # WHAT CHECK...: waits until the screen shows what the checks ask for
    local what=$1
    shift
    probe --wait 20 "$work/wait.png" "$@" >/dev/null && return
    echo "FAIL waiting for $what"
    probe "$work/failed.png" "$@"
    tail -n 5 "$work/velquor.log"
    exit 1
}
pointer_to() { swaymsg seat - cursor set "$1" "$2" >/dev/null; }
click() { swaymsg seat - cursor press button1 >/dev/null && swaymsg seat - cursor release button1 >/dev/null; }

"$work/stripe_window" 0 0 1920 1080 $stripe_x "$stripe" &
session_pids+=($!)
wait_for "the stripe on the screen" "$stripe_x,$stripe_y=$stripe" "$((stripe_x + 1)),$stripe_y=#000000"
magnified="$((stripe_x - 300)),$((stripe_y - 300)),600,600=$stripe*8"
probe /dev/null "$magnified" >/dev/null && { echo "FAIL the screen already shows the run"; exit 1; }

"$work/velquor" >"$work/velquor.log" 2>&1 &
session_pids+=($!)
# The main window floats at the screen's corner: its swatch, black at the start.
wait_for "the main window" "250,50=#000000"
# The first built-in card from the selector's list.
pointer_to 226 20
click
wtype -k Home -k Return
# The overlay is up once its loupe's dark panel is on the screen; the pointer moves only then, as
# the portal's screenshot shows the pointer where it was.
loupe_panel="0,0,1920,1080=#202020*150"
open_loupe_on_stripe() {
    pointer_to 295 55
    click
    wait_for "the overlay" "$loupe_panel"
    pointer_to $stripe_x $stripe_y
    wait_for "the loupe to show the stripe magnified" "$magnified" "$@"
}

open_loupe_on_stripe "$((stripe_x - 300)),$((stripe_y - 300)),600,600=$card_colour*6"
probe "$work/overlay.png" "$magnified" >/dev/null
echo "ok   the overlay shows the stripe magnified and the card's $card_colour named for it"
click
wait_for "the swatch to show the stripe's colour" "250,50=$stripe"
echo "ok   a click on the magnified stripe picked $stripe"

open_loupe_on_stripe
# The aim, not the pointer, moves (Wayland lets no program move the pointer): the click, the
# pointer still on the stripe, takes the aimed pixel.
wtype -k Right
click
wait_for "the swatch to show black" "250,50=#000000"
echo "ok   a nudge off the stripe and a click picked #000000"
