# Sourced by the end-to-end scripts: starts "$program" from an unrelated temporary folder and
# waits for its main window. Sets workdir, pid, window and the window's origin_x and origin_y;
# the program is stopped on exit. Gives at, click and wait_for (with "$probe", and "$shot" for
# the screenshot of a failed wait).
workdir=$(mktemp -d)
cd "$workdir" || exit 1
"$program" 2>"$workdir/stderr" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$workdir"' EXIT

window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Velquor V1\.0$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    if ! kill -0 $pid 2>/dev/null; then
        echo "the program ended at start-up:"; cat "$workdir/stderr"; exit 1
    fi
    sleep 0.05
done
[ -n "$window" ] || { echo "no window titled 'Velquor V1.0' appeared"; exit 1; }

# Where the window's client area lies on the screen: at() turns a client point into a screen
# point. Xvfb runs no window manager, so the window has no frame.
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
origin_x=$X origin_y=$Y
at() { echo "$((origin_x + $1)),$((origin_y + $2))"; }
# Clicks the client point (x, y). X delivers the events in the order they are sent: no pause.
click() {
    local point
    point=$(at "$1" "$2")
    xdotool mousemove "${point%,*}" "${point#*,}" click 1
}
# Waits until the screen shows what the checks ask for; fails with what it shows otherwise.
wait_for() {
    "$probe" --wait 10 "$workdir/wait.png" "$@" >/dev/null && return
    echo "FAIL waiting for the screen to show: $*"
    "$probe" "$shot" "$@"
    exit 1
}
