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
