#!/usr/bin/env python3
"""A render the disk refuses, in the real standalone application.

Runs the application under the display given in DISPLAY (Xvfb) with a fresh
XDG_DATA_HOME, TMPDIR and HOME and drives it with real X input (xdotool).
Once the five first-run sample gestures are rendered, the disk stops taking
renders: the application's file size limit (RLIMIT_FSIZE, with SIGXFSZ
ignored, as any user may set them with `ulimit -f`) is lowered below the
size of a render and above that of room.json. Unlike a tmpfs of its own,
which needs the right to mount, this runs wherever the tests run. Then "3rd"
is ticked on the first gesture. The user must see:

- the gesture's stored render is still there, and nothing else of the room's
  renders changed (the old one was deleted at the tick before);
- its card shows the FAILED badge and the status line shows a fault (the
  status line's text changes; its words are checked by the processor-level
  test);
- once the limit is lifted, the render is stored within a few seconds without
  any further input, the previous one goes, and the badge and the fault go.

Every wait polls a condition against a generous deadline; nothing waits for a
fixed time. Usage: render_fault_end_to_end.py <standalone executable>
"""

import json
import os
import resource
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standalone_app import (App, fail, finish, fresh_environment, prepare_run,  # noqa: E402
                            wait_for)

RENDER_DEADLINE = 600.0
FIRST_RUN_ACCEPT = (480, 390)
# The first card's body and the rectangle its render badge lies in, the
# RENDER panel's "3rd" toggle and the status line, in editor coordinates.
FIRST_CARD = (160, 136)
FIRST_CARD_BADGE = (150, 96, 230, 116)
THIRD_ORDER = (822, 306)
STATUS_LINE = (80, 4, 880, 26)
FAULT_COLOUR = (0xE0, 0x60, 0x5A)


def ignore_file_size_signal():
    # Kept across exec: a write beyond the limit then fails with EFBIG instead
    # of ending the application.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)


class RenderFaultUser:
    def __init__(self, app, store):
        self.app = app
        self.store = store
        self.room = None

    def renders(self):
        folder = os.path.join(self.store, self.room, "binauralized")
        try:
            return {name: os.path.getsize(os.path.join(folder, name))
                    for name in os.listdir(folder)}
        except OSError:
            return {}

    def gestures(self):
        try:
            with open(os.path.join(self.store, self.room, "room.json"), encoding="utf-8") as f:
                return json.load(f).get("gestures", [])
        except (OSError, ValueError):
            return []

    def rooms(self):
        if not os.path.isdir(self.store):
            return []
        return sorted(r for r in os.listdir(self.store)
                      if os.path.isfile(os.path.join(self.store, r, "room.json")))

    def region(self, box):
        return self.app.region(box)

    def badge_failed(self):
        pixels = self.region(FIRST_CARD_BADGE) or b""
        return sum(1 for i in range(0, len(pixels), 3)
                   if all(abs(pixels[i + k] - FAULT_COLOUR[k]) <= 40 for k in range(3))) >= 10

    def park_pointer(self):
        # Outside the window: the status line shows its own text, no tooltip.
        self.app.x("xdotool", "mousemove", "1279", "1023")


def main():
    executable, base = prepare_run("render_fault_end_to_end.py", "render-fault-")
    app = None
    try:
        env, data = fresh_environment(base)
        log = open(os.path.join(base, "app.log"), "w")
        app = App(executable, env, log, preexec_fn=ignore_file_size_signal)
        wait_for("the application's window", app.find_window)
        user = RenderFaultUser(app, os.path.join(data, "Talvik", "QEL"))
        user.room = wait_for("the first room", lambda: (user.rooms() or [None])[0])

        wait_for("the first-run panel", app.first_run_panel_shown)
        app.click(*FIRST_RUN_ACCEPT)
        wait_for("five gestures in room.json", lambda: len(user.gestures()) == 5)
        stored = wait_for("the five sample renders stored", lambda: (
            lambda r: r if len(r) == 5 and not any(n.startswith(".") for n in r) else None)(
                user.renders()), deadline=RENDER_DEADLINE)
        app.click(*FIRST_CARD)
        user.park_pointer()
        wait_for("a card without a badge", lambda: not user.badge_failed())
        status_before = wait_for("the status line", lambda: user.region(STATUS_LINE))

        # The disk takes room.json but no render any more.
        room_json = os.path.getsize(os.path.join(user.store, user.room, "room.json"))
        limit = min(stored.values()) // 2
        if room_json * 4 > limit:
            fail("room.json (%d bytes) is too large beside the renders (%d)" % (room_json, limit))
        _, hard = resource.prlimit(app.process.pid, resource.RLIMIT_FSIZE)
        resource.prlimit(app.process.pid, resource.RLIMIT_FSIZE, (limit, hard))

        app.click(*THIRD_ORDER)
        user.park_pointer()
        wait_for("the FAILED badge on the first card", user.badge_failed, deadline=RENDER_DEADLINE)
        if user.renders() != stored:
            fail("the renders changed while the disk refused them: %s, before %s"
                 % (sorted(user.renders()), sorted(stored)))
        if user.region(STATUS_LINE) == status_before:
            fail("the status line tells nothing of the failed render")

        # Room again: the render is stored by itself, the previous one goes.
        resource.prlimit(app.process.pid, resource.RLIMIT_FSIZE, (hard, hard))

        def replaced():
            now = user.renders()
            gone = set(stored) - set(now)
            new = set(now) - set(stored)
            return len(gone) == 1 and len(new) == 1 and len(now) == 5 and \
                not any(n.startswith(".") for n in now)
        wait_for("the new render stored in place of the previous one", replaced, deadline=120.0)
        wait_for("the badge gone", lambda: not user.badge_failed(), deadline=120.0)
        wait_for("the status line as before the fault",
                 lambda: user.region(STATUS_LINE) == status_before, deadline=120.0)
        if app.process.poll() is not None:
            fail("the application ended with status %d" % app.process.returncode)
        print("PASS")
    finally:
        finish(app, base)


if __name__ == "__main__":
    main()
