# Sourced by the scripts that drive the program on an X screen with xdotool and xclip.

clipboard() { xclip -o -selection clipboard 2>/dev/null; }

# offer_on_clipboard TEXT: a background xclip holds TEXT as the clipboard (its process in
# xclip_pid, for the caller to stop) once it reads back.
offer_on_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    xclip_pid=$!
    for _ in $(seq 100); do [ "$(clipboard)" = "$1" ] && break; sleep 0.05; done
}

# full_screen_window_of CLASS: a visible window of that class (a regular expression) is as large
# as the screen, as the eyedropper's overlay is.
full_screen_window_of() {
    local id size
    size=$(xdotool getdisplaygeometry | tr ' ' x)
    for id in $(xdotool search --onlyvisible --class "$1" 2>/dev/null); do
        xdotool getwindowgeometry "$id" | grep -q "Geometry: ${size}$" && return 0
    done
    return 1
}

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds, for up to 10 seconds; else says what
# did not come, runs the caller's on_wait_failed where it has one, and ends the script.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 200); do
        "$@" && return
        sleep 0.05
    done
    echo "FAIL waiting for $what"
    if declare -F on_wait_failed >/dev/null; then on_wait_failed; fi
    exit 1
}
# The eyedropper's overlay: a window of the program as large as the screen.
overlay_shown() { full_screen_window_of '^velquor$'; }
