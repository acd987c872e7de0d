#!/usr/bin/env python3
"""The standalone application killed in the middle of work.

Runs the real application under the display given in DISPLAY (Xvfb) with a
fresh XDG_DATA_HOME, TMPDIR and HOME and drives it with real X input
(xdotool). After the first-run sample gestures are in the room, four edits
are made one at a time - a gesture deleted, a gesture renamed, a trajectory
node dragged, a sound trimmed - and one second after each the application is
killed with SIGKILL and started again. After every restart the room on disk
must be the one that was open, hold every edit made so far, and name no file
that is missing; at the end every gesture is rendered again, so every one
plays.

Every wait polls a condition against a generous deadline; the one fixed wait
is the second between an edit and the kill, stretched on a machine with more
runnable work than cores (a save due half a second after an edit cannot land
within a second when the application gets a fraction of a core). Usage:
kill_end_to_end.py <standalone executable>
"""

import json
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standalone_app import (App, fail, finish, fresh_environment, prepare_run,  # noqa: E402
                            wait_for)

RENDER_DEADLINE = 600.0
FIRST_RUN_ACCEPT = (480, 390)
# The gesture list's cards (60 px rows from y 84), its delete button, the top
# view of the gesture editor, the inspector's trim button, and in the trim
# overlay the waveform and the "Trim" button; all in editor coordinates.
CARD_LEFT, CARD_TOP, CARD_HEIGHT = 10, 84, 60
DELETE_BUTTON = (83, 583)
TOP_VIEW_FROM, TOP_VIEW_TO = (430, 150), (460, 185)
INSPECTOR_TRIM = (933, 150)
WAVEFORM_FROM, WAVEFORM_TO = (272, 387), (549, 387)
TRIM_COMMIT = (424, 599)


def card_body(index):
    return CARD_LEFT + 150, CARD_TOP + CARD_HEIGHT * index + 52


def card_name(index):
    return CARD_LEFT + 96, CARD_TOP + CARD_HEIGHT * index + 22


class Session:
    def __init__(self, executable, env, base):
        self.executable = executable
        self.env = env
        self.base = base
        self.store = os.path.join(env["XDG_DATA_HOME"], "Talvik", "QEL")
        self.app = None
        self.room = None
        self.log = open(os.path.join(base, "app.log"), "a")

    def start(self):
        self.app = App(self.executable, self.env, self.log)
        wait_for("the application's window", self.app.find_window)
        self.app.x("xdotool", "windowfocus", "--sync", self.app.window)

    def kill_after_a_second(self, what):
        # A second of the application's own time: on an overloaded machine it
        # gets only its share of a core.
        share = max(1.0, os.getloadavg()[0] / (os.cpu_count() or 1))
        wait = min(1.0 * share, 5.0)
        time.sleep(wait)
        self.app.process.send_signal(signal.SIGKILL)
        self.app.process.wait()
        print("killed %.1f s after %s" % (wait, what))

    def rooms(self):
        if not os.path.isdir(self.store):
            return []
        return sorted(r for r in os.listdir(self.store)
                      if os.path.isfile(os.path.join(self.store, r, "room.json")))

    def room_json(self):
        try:
            with open(os.path.join(self.store, self.room, "room.json"), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def gestures(self):
        room = self.room_json()
        return room.get("gestures", []) if room else []

    def drag(self, start, end):
        ox, oy = self.app.editor_origin()
        x = self.app.x
        x("xdotool", "mousemove", "--window", self.app.window, str(ox + start[0]), str(oy + start[1]))
        x("xdotool", "mousedown", "1")
        for step in range(1, 11):
            px = start[0] + (end[0] - start[0]) * step // 10
            py = start[1] + (end[1] - start[1]) * step // 10
            x("xdotool", "mousemove", "--window", self.app.window, str(ox + px), str(oy + py))
            time.sleep(0.02)
        x("xdotool", "mouseup", "1")

    def check_whole(self, what):
        """The room that was open is open again, and every file its room.json
        names is there."""
        if self.rooms() != [self.room]:
            fail("after %s the data folder holds %s, not only %s" % (what, self.rooms(), self.room))
        room = self.room_json()
        if room is None:
            fail("after %s room.json does not read" % what)
        folder = os.path.join(self.store, self.room)
        named = {s["uuid"] for s in room.get("samples", [])}
        named |= {g["soundfile"] for g in room.get("gestures", []) if g.get("soundfile")}
        for name in named:
            if not os.path.isfile(os.path.join(folder, "samples", name)):
                fail("after %s room.json names the missing sample %s" % (what, name))


def main():
    executable, base = prepare_run("kill_end_to_end.py", "kill-")
    session = None
    try:
        env, _ = fresh_environment(base)
        session = Session(executable, env, base)
        session.start()

        # The first room, with the five sample gestures on keys 60..64.
        session.room = wait_for("the first room", lambda: (session.rooms() or [None])[0])
        session.app.click(*FIRST_RUN_ACCEPT)
        wait_for("five gestures in room.json", lambda: len(session.gestures()) == 5)

        # A delete: the last card, then the delete button.
        session.app.click(*card_body(4))
        time.sleep(0.3)
        session.app.click(*DELETE_BUTTON)
        session.kill_after_a_second("a delete")
        session.start()
        session.check_whole("a delete")
        keys = sorted(g["midiNote"] for g in session.gestures())
        if keys != [60, 61, 62, 63]:
            fail("after a delete and a kill the gestures sit on %s" % keys)

        # A rename: the first card's name, typed.
        session.app.click(*card_body(0))
        time.sleep(0.3)
        session.app.click(*card_name(0))
        time.sleep(0.3)
        session.app.x("xdotool", "key", "--clearmodifiers", "ctrl+a")
        session.app.x("xdotool", "type", "--delay", "40", "Survivor")
        session.app.x("xdotool", "key", "Return")
        session.kill_after_a_second("a rename")
        session.start()
        session.check_whole("a rename")
        if session.gestures()[0].get("name") != "Survivor":
            fail("after a rename and a kill the first gesture is %r" % session.gestures()[0].get("name"))

        # A node drag in the top view of the first gesture.
        before = session.gestures()[0].get("trajectory")
        session.app.click(*card_body(0))
        time.sleep(0.3)
        session.drag(TOP_VIEW_FROM, TOP_VIEW_TO)
        session.kill_after_a_second("a node drag")
        session.start()
        session.check_whole("a node drag")
        if session.gestures()[0].get("trajectory") == before:
            fail("after a node drag and a kill the trajectory is as before")

        # A trim: the inspector's trim button, a selection across the
        # waveform, the overlay's Trim button.
        session.app.click(*card_body(0))
        time.sleep(0.3)
        session.app.click(*INSPECTOR_TRIM)
        time.sleep(1.0)
        session.drag(WAVEFORM_FROM, WAVEFORM_TO)
        time.sleep(0.3)
        session.app.click(*TRIM_COMMIT)
        session.kill_after_a_second("a trim")
        session.start()
        session.check_whole("a trim")
        first = session.gestures()[0]
        if not (0.1 < first.get("trimStart", 0.0) < 0.3 and 0.5 < first.get("trimEnd", 1.0) < 0.7):
            fail("after a trim and a kill the trim is %s..%s" % (first.get("trimStart"), first.get("trimEnd")))
        if first.get("name") != "Survivor" or len(session.gestures()) != 4:
            fail("an earlier edit was lost")

        # Every gesture plays: each has its render again.
        renders = os.path.join(session.store, session.room, "binauralized")
        wait_for("a render of every gesture",
                 lambda: os.path.isdir(renders) and len(os.listdir(renders)) == 4, RENDER_DEADLINE, 1.0)
        print("PASS")
    finally:
        finish(session.app if session else None, base)


if __name__ == "__main__":
    main()
