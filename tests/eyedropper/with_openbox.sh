#!/usr/bin/env bash
# with_openbox.sh COMMAND...: runs COMMAND on the present X display (tools/with-xvfb) under the
# openbox window manager, which is stopped afterwards. For the tests where focus matters.
set -uo pipefail
command -v openbox >/dev/null || { echo "openbox is not installed" >&2; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
trap 'kill $openbox_pid 2>/dev/null; wait $openbox_pid 2>/dev/null' EXIT
# The window manager is up once it answers for the desktops.
for _ in $(seq 200); do
    xdotool get_desktop >/dev/null 2>&1 && break
    sleep 0.05
done
xdotool get_desktop >/dev/null 2>&1 || { echo "openbox did not start" >&2; exit 1; }
"$@"
