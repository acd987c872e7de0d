#!/usr/bin/env python3
"""The standalone application killed in the middle of work.

Runs the real application under the display given in DISPLAY (Xvfb) with a
fresh XDG_DATA_HOME, TMPDIR and HOME and drives it with real X input
(xdotool). After the first-run sample gestures are in the room, four edits
are made one at a time - a gesture deleted, a gesture renamed, a trajectory
node dragged, a sound trimmed - and one second after each the application is
killed with SIGKILL and started again. Then a mouse wheel turns the first
gesture's send knob a step every 80 to 464 ms, and the application is killed
in the middle of that stream: the send it reopens with may lag the wheel by
about a second at most. After every restart the room on disk must be the one
that was open, hold every edit made so far, and name no file that is
missing; at the end every gesture is rendered again, so every one plays.

Before each click the script waits for what a user would see before making
it: the first-run panel, the card shown selected, the name's editor open, the
trim overlay with its "Trim" available (not while the sound is still being
read), and a trim made (its card no longer loading) before the second that
leads to the kill. Every wait polls a condition against a generous deadline;
the fixed waits are the second between an edit and the kill and the bound on
the wheel's lag, both stretched on a machine with more runnable work than
cores (a save due half a second after an edit cannot land within a second
when the application gets a fraction of a core), and the random gaps of the
wheel stream (seeded by QEL_TEST_SEED, printed). Usage: kill_end_to_end.py
<standalone executable>
"""

import os
import random
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standalone_app import (HEADER_BAR, PANEL_FILL, App, fail, finish,  # noqa: E402
                            fresh_environment, near, prepare_run, read_room_json, wait_for)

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
# The inspector's send knob (the mix panel's last), and how long an edit may
# wait to reach the disk.
SEND_KNOB = (919, 448)
SAVE_BOUND = 1.0
# A card's plate when selected; a point of the trim overlay's card left of its
# waveform; the row of "Trim", left of it the hint that says why it is not
# available.
SELECTED_FILL = (0x18, 0x23, 0x38)
TRIM_OVERLAY_CARD = (110, 400)
TRIM_HINT = (134, 586, 360, 612)
# The badge of a card whose sound is being read (LOADING n%): an outline and
# text in this colour across the card, where the render spinner is a small
# circle.
LOADING_COLOUR = (0x7E, 0xC8, 0xFF)
LOADING_WIDTH = 30


def stretched(seconds):
    """`seconds` of the application's own time: on an overloaded machine it
    gets only its share of a core."""
    share = max(1.0, os.getloadavg()[0] / (os.cpu_count() or 1))
    return min(seconds * share, 5.0)


def card_body(index):
    return CARD_LEFT + 150, CARD_TOP + CARD_HEIGHT * index + 52


def card_name(index):
    return CARD_LEFT + 96, CARD_TOP + CARD_HEIGHT * index + 22


def card_plate(index):
    """A point of a card's plate that nothing is drawn over."""
    return CARD_LEFT + 120, CARD_TOP + CARD_HEIGHT * index + 6


def card_badge(index):
    """The band of a card's name and badges, right of its key box."""
    top = CARD_TOP + CARD_HEIGHT * index
    return CARD_LEFT + 76, top + 10, CARD_LEFT + 226, top + 34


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

    def selected(self, index):
        image = self.app.grab()
        return image is not None and near(self.app.pixel(image, *card_plate(index)), SELECTED_FILL)

    def select(self, index):
        """Clicks a card and waits until it shows selected."""
        self.app.click(*card_body(index))
        wait_for("card %d selected" % index, lambda: self.selected(index))

    def loading(self, index):
        """Whether the card shows its LOADING badge."""
        x0, _, x1, _ = card_badge(index)
        pixels = self.app.region(card_badge(index))
        if pixels is None:
            return True
        width = x1 - x0
        columns = {(i // 3) % width for i in range(0, len(pixels), 3)
                   if near(tuple(pixels[i:i + 3]), LOADING_COLOUR, 40)}
        return len(columns) >= LOADING_WIDTH

    def trim_overlay_open(self):
        image = self.app.grab()
        return image is not None and self.app.veiled(image) and \
            near(self.app.pixel(image, *TRIM_OVERLAY_CARD), PANEL_FILL)

    def trim_available(self):
        """The overlay's "Trim" with no hint beside it: the gesture's sound
        is read, the button takes the click."""
        pixels = self.app.region(TRIM_HINT)
        return pixels is not None and self.trim_overlay_open() and all(
            near(tuple(pixels[i:i + 3]), PANEL_FILL, 12) for i in range(0, len(pixels), 3))

    def kill_after_a_second(self, what):
        wait = stretched(1.0)
        time.sleep(wait)
        self.kill()
        print("killed %.1f s after %s" % (wait, what))

    def kill(self):
        self.app.process.send_signal(signal.SIGKILL)
        self.app.process.wait()

    def rooms(self):
        if not os.path.isdir(self.store):
            return []
        return sorted(r for r in os.listdir(self.store)
                      if os.path.isfile(os.path.join(self.store, r, "room.json")))

    def room_json(self):
        return read_room_json(os.path.join(self.store, self.room))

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


def wheel_stream_killed(session):
    """Turns the send knob of the selected first gesture with the wheel, a step
    every 80 to 464 ms for two to five seconds, and kills the application
    between two steps. Two slow steps first show how far one step turns it; the
    send on disk after the kill tells how many steps of the stream were saved,
    and the first step it lacks must be no older than the save bound."""
    def send():
        gestures = session.gestures()
        return gestures[0].get("send") if gestures else None

    def settled(previous):
        """The send on disk once it differs from `previous` and stayed for a
        second and a half."""
        value = wait_for("the wheel's steps on disk", lambda: send() not in (None, previous))
        while True:
            time.sleep(1.5)
            again = send()
            if again == value:
                return value
            value = again

    seed = int(os.environ.get("QEL_TEST_SEED") or 7)
    rng = random.Random(seed)
    ox, oy = session.app.editor_origin()
    session.app.x("xdotool", "mousemove", "--window", session.app.window,
                  str(ox + SEND_KNOB[0]), str(oy + SEND_KNOB[1]))
    start = send()
    for _ in range(2):
        session.app.x("xdotool", "click", "5")
        time.sleep(0.2)
    calibrated = settled(start)
    step = (start - calibrated) / 2.0
    if step <= 0.0:
        fail("two wheel steps moved the send from %s to %s" % (start, calibrated))

    steps = []
    duration = rng.uniform(2.0, 5.0)
    began = time.monotonic()
    while time.monotonic() - began < duration:
        session.app.x("xdotool", "click", "5")
        steps.append(time.monotonic())
        time.sleep(rng.uniform(0.080, 0.464))
    killed = time.monotonic()
    session.kill()

    session.start()
    wait_for("the restarted application's window", lambda: session.app.window)
    saved = (calibrated - send()) / step
    if abs(saved - round(saved)) > 0.25 or not 0 <= round(saved) <= len(steps):
        fail("the send on disk (%s) is no step of the stream (from %s, %s a step, %d steps; seed %d)"
             % (send(), calibrated, step, len(steps), seed))
    saved = int(round(saved))
    lag = killed - steps[saved] if saved < len(steps) else 0.0
    print("a wheel stream of %d steps killed: %d on disk, the first missing one %.2f s old "
          "(seed %d)" % (len(steps), saved, lag, seed))
    if lag > stretched(SAVE_BOUND) + 0.3:
        fail("after a kill during a wheel stream the send lags the wheel by %.2f s (seed %d)"
             % (lag, seed))


def main():
    executable, base = prepare_run("kill_end_to_end.py", "kill-")
    session = None
    try:
        env, _ = fresh_environment(base)
        session = Session(executable, env, base)
        session.start()

        # The first room, with the five sample gestures on keys 60..64.
        session.room = wait_for("the first room", lambda: (session.rooms() or [None])[0])
        wait_for("the first-run panel", session.app.first_run_panel_shown)
        session.app.click(*FIRST_RUN_ACCEPT)
        wait_for("five gestures in room.json", lambda: len(session.gestures()) == 5)

        # A delete: the last card, then the delete button.
        wait_for("the first-run panel gone", lambda: not session.app.veiled())
        session.select(4)
        session.app.click(*DELETE_BUTTON)
        session.kill_after_a_second("a delete")
        session.start()
        session.check_whole("a delete")
        keys = sorted(g["midiNote"] for g in session.gestures())
        if keys != [60, 61, 62, 63]:
            fail("after a delete and a kill the gestures sit on %s" % keys)

        # A rename: the first card's name, typed.
        # The click opens the name's editor in its own handling, so the keys
        # that follow reach it.
        session.select(0)
        session.app.click(*card_name(0))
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
        session.select(0)
        session.drag(TOP_VIEW_FROM, TOP_VIEW_TO)
        session.kill_after_a_second("a node drag")
        session.start()
        session.check_whole("a node drag")
        if session.gestures()[0].get("trajectory") == before:
            fail("after a node drag and a kill the trajectory is as before")

        # A trim: the inspector's trim button, a selection across the
        # waveform, the overlay's Trim button.
        # Just after the restart the room's opening may still be reading the
        # sound: "Trim" waits for it, and so does the user.
        session.select(0)
        session.app.click(*INSPECTOR_TRIM)
        wait_for("the trim overlay", session.trim_overlay_open)
        session.drag(WAVEFORM_FROM, WAVEFORM_TO)
        wait_for("Trim available", session.trim_available)
        session.app.click(*TRIM_COMMIT)
        wait_for("the trim overlay closed", lambda: not session.app.veiled())
        wait_for("the trim made (its card no longer loading)", lambda: not session.loading(0))
        session.kill_after_a_second("a trim")
        session.start()
        session.check_whole("a trim")
        first = session.gestures()[0]
        if not (0.1 < first.get("trimStart", 0.0) < 0.3 and 0.5 < first.get("trimEnd", 1.0) < 0.7):
            fail("after a trim and a kill the trim is %s..%s" % (first.get("trimStart"), first.get("trimEnd")))
        if first.get("name") != "Survivor" or len(session.gestures()) != 4:
            fail("an earlier edit was lost")

        # A mouse wheel on the first gesture's send knob, killed in the middle.
        session.select(0)
        wheel_stream_killed(session)
        session.check_whole("a wheel stream")

        # Every gesture plays: each has its render again.
        renders = os.path.join(session.store, session.room, "binauralized")
        wait_for("a render of every gesture",
                 lambda: os.path.isdir(renders) and len(os.listdir(renders)) == 4, RENDER_DEADLINE, 1.0)
        print("PASS")
    finally:
        finish(session.app if session else None, base)


if __name__ == "__main__":
    main()
