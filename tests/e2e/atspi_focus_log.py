#!/usr/bin/env python3
"""atspi_focus_log.py SECONDS: prints, one a line, the accessible name of each object that
gains the focus on the AT-SPI bus, as a screen reader hears it, for SECONDS; "ready" first,
once the listener is registered. With --find-description TITLE TEXT instead: waits until a
window titled TITLE holds an object whose accessible description contains TEXT, and prints
that description."""
import sys

import pyatspi
from gi.repository import GLib


def log_focus(seconds):
    def on_focus(event):
        if event.detail1 == 1:
            print(event.source.name, flush=True)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("ready", flush=True)
    pyatspi.Registry.start()


def descriptions(node, depth=0):
    if node is None or depth > 12:
        return
    try:
        if node.description:
            yield node.description
        for child in node:
            yield from descriptions(child, depth + 1)
    except Exception:  # an object gone while walking
        return


def find_description(title, text, seconds=10):
    found = []

    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            for window in app or []:
                if window is not None and window.name == title:
                    found.extend(d for d in descriptions(window) if text in d)
        if found:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(200, look)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    if not found:
        return 1
    print(found[0])
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "--find-description":
        sys.exit(find_description(sys.argv[2], sys.argv[3]))
    log_focus(float(sys.argv[1]))
