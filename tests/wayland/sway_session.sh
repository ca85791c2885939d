# Sourced: a Wayland desktop of the tests' own, started and stopped by them. sway on its headless
# backend (pixman, no GPU) with one output of $SWAY_SIZE (WIDTHxHEIGHT), PipeWire, the desktop
# portal with its wlroots backend (and the GTK one, which serves the portal's Access interface),
# and a virtual pointer and keyboard on the seat, which a headless compositor otherwise has not.
#   as_session_user "$0" "$@"    first: re-runs the caller as a user that can run the desktop
#   start_sway_session WORKDIR   then: starts it all, exporting WAYLAND_DISPLAY and SWAYSOCK
# sway refuses to run as root and a session bus serves its own user alone: as root the caller
# runs again as nobody, in a private D-Bus session, with the files it names copied where that
# user can read them ($SESSION_FILES, a folder the caller fills before as_session_user).
SWAY_SIZE=${SWAY_SIZE:-1920x1080}

as_session_user() {
    if [ "$(id -u)" = 0 ] && [ -z "${VELQUOR_SESSION_USER:-}" ]; then
        chmod -R a+rX "$SESSION_FILES"
        chown nobody:nogroup "$SESSION_FILES"
        exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
            env VELQUOR_SESSION_USER=1 HOME="$SESSION_FILES" SESSION_FILES="$SESSION_FILES" "$@"
    fi
    if [ -z "${VELQUOR_IN_PRIVATE_SESSION:-}" ]; then
        VELQUOR_IN_PRIVATE_SESSION=1 exec dbus-run-session -- "$@"
    fi
}

session_pids=()
stop_sway_session() {
    [ ${#session_pids[@]} -gt 0 ] && kill "${session_pids[@]}" 2>/dev/null
    wait 2>/dev/null
}

# wait_for_command WHAT COMMAND...: runs COMMAND until it succeeds, for up to 20 seconds.
wait_for_command() {
    local what=$1
    shift
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "FAIL waiting for $what" >&2
    return 1
}

start_sway_session() {
    local work=$1
    export XDG_RUNTIME_DIR=$work/run
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=0
    export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
    unset DISPLAY WAYLAND_DISPLAY
    cat >"$work/sway.conf" <<'CONFIG'
output * bg #000000 solid_color
default_border none
default_floating_border none
focus_follows_mouse no
for_window [app_id="velquor"] floating enable, move position 0 0
CONFIG
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    session_pids+=($!)
    trap stop_sway_session EXIT
    sway_socket() { ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock && ls "$XDG_RUNTIME_DIR"/wayland-*[0-9]; }
    wait_for_command "sway to start" sway_socket || return 1
    SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n1)
    WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-*[0-9] | head -n1)")
    export SWAYSOCK WAYLAND_DISPLAY
    swaymsg create_output >/dev/null || return 1
    local output
    output=$(swaymsg -t get_outputs | sed -nE 's/.*"name": "([^"]+)".*/\1/p' | head -n1)
    swaymsg output "$output" resolution "$SWAY_SIZE" position 0 0 >/dev/null || return 1
    # What the bus starts by itself must find the compositor too.
    dbus-update-activation-environment WAYLAND_DISPLAY XDG_RUNTIME_DIR XDG_CURRENT_DESKTOP \
        XDG_SESSION_TYPE SWAYSOCK

    pipewire >"$work/pipewire.log" 2>&1 &
    session_pids+=($!)
    wait_for_command "PipeWire" test -S "$XDG_RUNTIME_DIR/pipewire-0" || return 1
    /usr/libexec/xdg-desktop-portal-wlr >"$work/portal-wlr.log" 2>&1 &
    session_pids+=($!)
    GDK_BACKEND=wayland /usr/libexec/xdg-desktop-portal-gtk >"$work/portal-gtk.log" 2>&1 &
    session_pids+=($!)
    has_name() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
    }
    wait_for_command "the portal's wlroots backend" has_name org.freedesktop.impl.portal.desktop.wlr || return 1
    wait_for_command "the portal's GTK backend" has_name org.freedesktop.impl.portal.desktop.gtk || return 1
    # Only these two backends, whatever else the machine has: another desktop's (GNOME's, say)
    # could be chosen for the Access interface and cannot run here.
    mkdir -p "$work/portals"
    cp /usr/share/xdg-desktop-portal/portals/wlr.portal /usr/share/xdg-desktop-portal/portals/gtk.portal \
        "$work/portals/"
    XDG_DESKTOP_PORTAL_DIR=$work/portals /usr/libexec/xdg-desktop-portal -r >"$work/portal.log" 2>&1 &
    session_pids+=($!)
    screenshot_portal() {
        dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
            /org/freedesktop/portal/desktop org.freedesktop.DBus.Properties.Get \
            string:org.freedesktop.portal.Screenshot string:version
    }
    # Its name first, which starts nothing: a call to a name not yet taken would have the bus
    # start a portal of its own.
    wait_for_command "the desktop portal" has_name org.freedesktop.portal.Desktop || return 1
    wait_for_command "the desktop portal's Screenshot" screenshot_portal || return 1

    # Its standard input held open by this shell: the pointer stays on the seat until the
    # session's caller ends.
    local width=${SWAY_SIZE%x*} height=${SWAY_SIZE#*x}
    mkfifo "$work/pointer.in"
    "$SESSION_FILES/virtual_pointer" "$width" "$height" <"$work/pointer.in" >"$work/pointer.log" 2>&1 &
    session_pids+=($!)
    exec 9>"$work/pointer.in"
    # And a keyboard from the start: a program binds the seat's keyboard only once the seat has
    # one, and keys of a keyboard that comes with them (each wtype's own) would be gone before.
    # This wtype waits a day before its one key, holding its keyboard on the seat meanwhile.
    wtype -s 86400000 -k F24 &
    session_pids+=($!)
    seat_has_both() { swaymsg -t get_seats | grep -qE '"capabilities": 3'; }
    wait_for_command "the virtual pointer and keyboard on the seat" seat_has_both || return 1
}
