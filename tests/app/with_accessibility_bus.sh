#!/usr/bin/env bash
# with_accessibility_bus.sh COMMAND...: runs COMMAND (a Qt program on an X display) in a private
# D-Bus session with the AT-SPI accessibility bus started and Qt's AT-SPI bridge switched on, so
# that Qt hands accessibility events to the program's update handler. The offscreen platform has
# no such bridge and delivers none. Sets VELQUOR_ACCESSIBILITY_BUS for the tests that need it.
set -uo pipefail
if [ -z "${VELQUOR_IN_PRIVATE_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "dbus-run-session is not installed" >&2; exit 1; }
    VELQUOR_IN_PRIVATE_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
# Qt's bridge connects only once the bus service is up; the first call starts it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || { echo "the AT-SPI bus (at-spi2-core) did not start" >&2; exit 1; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 VELQUOR_ACCESSIBILITY_BUS=1
"$@"
