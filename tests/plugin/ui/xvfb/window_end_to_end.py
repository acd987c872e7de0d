#!/usr/bin/env python3
"""The standalone application's window as a window manager sees it.

Runs the application under the display given in DISPLAY (Xvfb) with fresh
data, settings and temporary folders and checks, with the X tools a window
manager's view stands for (xprop, xdotool):
- the window's icon (_NET_WM_ICON) is QEL's own, drawn from its icon;
- the size hints (WM_NORMAL_HINTS) name the window's size as its minimum and
  its maximum, and keep doing so after the pointer enters the window at the
  end of an idle spell, after a move and after a request to resize it (which
  the window undoes).

Waits poll conditions against generous deadlines. One wait is a set time: the
idle spell before the pointer enters, which is what makes JUCE place the
window again. Usage: window_end_to_end.py <standalone executable>
"""

import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standalone_app import App, fail, finish, fresh_environment, prepare_run, wait_for  # noqa: E402

# JUCE lets go of a window's back buffer after three seconds without a paint
# and places the window again when the next paint makes a new one.
IDLE_SPELL = 4.0
ICON_SIZE = 128
# The icon's rounded square (#182338) and the space outside its corners.
ICON_FILL = (0x18, 0x23, 0x38)


def size_hints(app):
    """The window's size hints as xprop prints them: {field: (a, b)}."""
    text = app.x("xprop", "-id", app.window, "WM_NORMAL_HINTS").stdout
    hints = {}
    for line in text.splitlines():
        line = line.strip()
        for field in ("minimum size", "maximum size", "size"):
            prefix = "program specified %s:" % field
            user = "user specified %s:" % field
            for start in (prefix, user):
                if line.startswith(start):
                    a, b = line[len(start):].replace("by", " ").split()
                    hints[field] = (int(a), int(b))
    return hints


def icon_pixels(app):
    """The _NET_WM_ICON property as (width, height, [ARGB, ...]), or None."""
    text = app.x("xprop", "-notype", "-id", app.window, "-f", "_NET_WM_ICON", "32c",
                  "_NET_WM_ICON").stdout
    if "=" not in text:
        return None
    values = [int(v.strip(), 0) for v in text.split("=", 1)[1].replace("\n", " ").split(",")
              if v.strip()]
    if len(values) < 2:
        return None
    width, height = values[0], values[1]
    return width, height, values[2:2 + width * height]


def main():
    executable, base = prepare_run("window_end_to_end.py", "window-")
    app = None
    try:
        env, _ = fresh_environment(base)
        log = open(os.path.join(base, "app.log"), "w")
        app = App(executable, env, log)
        wait_for("the application's window", app.find_window)
        width, height, _, _ = app.geometry(app.window)

        def fixed():
            hints = size_hints(app)
            return (hints.get("minimum size") == (width, height) and
                    hints.get("maximum size") == (width, height))

        wait_for("the window's size published as its minimum and maximum", fixed)

        icon = wait_for("the window's icon", lambda: icon_pixels(app))
        w, h, pixels = icon
        if (w, h) != (ICON_SIZE, ICON_SIZE) or len(pixels) != w * h:
            fail("the icon is %d x %d with %d pixels" % (w, h, len(pixels)))
        corner = pixels[0]
        if corner >> 24 != 0:
            fail("the icon's corner is not transparent: %08x" % corner)
        inside = pixels[12 * w + 12]
        rgb = ((inside >> 16) & 0xFF, (inside >> 8) & 0xFF, inside & 0xFF)
        if inside >> 24 != 0xFF or any(abs(a - b) > 8 for a, b in zip(rgb, ICON_FILL)):
            fail("the icon's square reads %08x, not QEL's icon" % inside)

        # The pointer enters after an idle spell: JUCE places the window again
        # (writing hints without the limits) and the window writes them anew.
        # Each rewrite of the hints is a block that xprop -spy prints.
        spy = subprocess.Popen(["xprop", "-spy", "-id", app.window, "WM_NORMAL_HINTS"],
                               env=app.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True)
        writes = []
        reader = threading.Thread(target=lambda: [writes.append(line) for line in spy.stdout
                                                  if line.startswith("WM_NORMAL_HINTS")],
                                  daemon=True)
        reader.start()
        try:
            wait_for("the hints read by xprop", lambda: writes)
            time.sleep(IDLE_SPELL)
            before = len(writes)
            app.x("xdotool", "mousemove", "--window", app.window, str(width // 2),
                  str(height // 2))
            app.x("xdotool", "mousemove", "--window", app.window, str(width // 2 + 40),
                  str(height // 2 + 30))
            # JUCE's rewrite, should it come (it did within 0.2 s): only then
            # do the hints tell whether the window kept its limits.
            began = time.monotonic()
            while len(writes) == before and time.monotonic() - began < 5.0:
                time.sleep(0.05)
            wait_for("the hints kept after the pointer entered", fixed)
        finally:
            spy.terminate()
            spy.wait()

        app.x("xdotool", "windowmove", app.window, "50", "40")
        wait_for("the window moved", lambda: app.geometry(app.window)[2:] == (50, 40))
        wait_for("the hints kept after a move", fixed)

        app.x("xdotool", "windowsize", app.window, "800", "560")
        wait_for("the window back to its size after a resize request",
                 lambda: app.geometry(app.window)[:2] == (width, height))
        wait_for("the hints kept after a resize request", fixed)
        print("PASS")
    finally:
        finish(app, base)


if __name__ == "__main__":
    main()
