#!/usr/bin/env python3
"""The standalone application as a user meets it on a new computer.

Runs the real application under the display given in DISPLAY (Xvfb) with a
fresh XDG_DATA_HOME, TMPDIR and HOME, and drives it with real X input
(xdotool). Checks what the user would: the first room on disk, the first-run
panel in the window, five sample gestures with their renders in
binauralized/ after a click on the panel's button, sound and the key's
playing mark after a click on key 60, and the manual handed to xdg-open by
the help button (a recording stand-in for xdg-open comes first on PATH).

There is no sound card here: ALSA's default device is pointed at its null
device through a file tap into a FIFO, which this script reads at a bounded
rate. The reading paces the application's audio thread, and its bytes tell
whether the application sounds.

Every wait polls a condition against a generous deadline; nothing waits for a
fixed time. Usage: first_run_end_to_end.py <standalone executable>
"""

import json
import os
import stat
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standalone_app import (EDITOR_W, HEADER_BAR, App, fail, finish, near,  # noqa: E402
                            prepare_run, wait_for)

RENDER_DEADLINE = 600.0


class AudioTap:
    """Reads the FIFO that ALSA's file tap writes, at most `rate` bytes a
    second, and remembers when it last saw a non-zero byte."""

    def __init__(self, path, rate=96000):
        self.path = path
        self.rate = rate
        self.last_sound = None
        self.bytes_read = 0
        self.stopped = False
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while not self.stopped:
            # Opening blocks until the application opens the device.
            with open(self.path, "rb", buffering=0) as fifo:
                began = time.monotonic()
                got = 0
                while not self.stopped:
                    chunk = fifo.read(4096)
                    if not chunk:
                        break
                    got += len(chunk)
                    self.bytes_read += len(chunk)
                    if any(chunk):
                        self.last_sound = time.monotonic()
                    ahead = got / self.rate - (time.monotonic() - began)
                    if ahead > 0:
                        time.sleep(ahead)


def saturated(colour):
    return max(colour) - min(colour) > 30


def main():
    executable, base = prepare_run("first_run_end_to_end.py", "first-run-")
    app = None
    tap = None
    try:
        data, tmp, home, bin_dir = (os.path.join(base, d) for d in ("data", "tmp", "home", "bin"))
        for folder in (data, tmp, home, bin_dir):
            os.makedirs(folder)
        opened = os.path.join(base, "xdg-open.log")
        fake = os.path.join(bin_dir, "xdg-open")
        with open(fake, "w") as script:
            script.write('#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done >> "%s"\n' % opened)
        os.chmod(fake, stat.S_IRWXU)
        fifo = os.path.join(base, "audio.fifo")
        os.mkfifo(fifo)
        with open(os.path.join(home, ".asoundrc"), "w") as asound:
            asound.write('pcm.!default {\n  type file\n  slave.pcm "null"\n'
                         '  file "%s"\n  format "raw"\n}\n' % fifo)
        tap = AudioTap(fifo)

        env = dict(os.environ)
        env.update({"XDG_DATA_HOME": data, "TMPDIR": tmp, "HOME": home,
                    "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "PATH": bin_dir + os.pathsep + os.environ.get("PATH", "")})
        log = open(os.path.join(base, "app.log"), "w")
        app = App(executable, env, log)
        wait_for("the application's window", app.find_window)

        # The first room on disk.
        store = os.path.join(data, "Talvik", "QEL")

        def first_room():
            if not os.path.isdir(store):
                return None
            rooms = [r for r in os.listdir(store) if os.path.isfile(os.path.join(store, r, "room.json"))]
            return os.path.join(store, rooms[0]) if len(rooms) == 1 else None

        room = wait_for("the first room's room.json", first_room)
        with open(os.path.join(room, "room.json"), encoding="utf-8") as f:
            if json.load(f).get("name") != "My First Room":
                fail("the first room is not named My First Room")

        # The first-run panel: its card (540 × 150, centred) over the veiled window.
        wait_for("the first-run panel", app.first_run_panel_shown)

        # Accept: five sample gestures, rendered into binauralized/.
        app.click(480, 390)

        def gestures():
            try:
                with open(os.path.join(room, "room.json"), encoding="utf-8") as f:
                    return [g.get("midiNote") for g in json.load(f).get("gestures", [])]
            except (OSError, ValueError):
                return None

        keys = wait_for("five gestures in room.json", lambda: gestures() if gestures() and len(gestures()) == 5 else None)
        if sorted(keys) != [60, 61, 62, 63, 64]:
            fail("the sample gestures sit on %s" % keys)
        renders = os.path.join(room, "binauralized")
        began = time.monotonic()
        wait_for("five renders in binauralized/",
                 lambda: os.path.isdir(renders) and len(os.listdir(renders)) == 5, RENDER_DEADLINE, 1.0)
        print("renders stored after %.1f s" % (time.monotonic() - began))

        # Key 60 is the leftmost tinted white key: find it on a row below the
        # black keys and above the octave labels.
        image = wait_for("the veil lifted", lambda: (lambda i: i if i and near(app.pixel(i, 480, 15), HEADER_BAR) else None)(app.grab()))
        row = 636 + 44
        tinted = [x for x in range(EDITOR_W) if saturated(app.pixel(image, x, row))]
        if not tinted:
            fail("no tinted key on the keyboard")
        start = tinted[0]
        end = start
        while end + 1 in tinted:
            end += 1
        key_x = (start + end) // 2
        before = app.pixel(image, key_x, row)

        # A press on key 60: the key shows its playing mark and the output
        # sounds (it was silent before, with the device running).
        wait_for("the audio device running", lambda: tap.bytes_read > 0)
        quiet_since = time.monotonic()
        wait_for("a second of silence", lambda: time.monotonic() - quiet_since > 1.0 and
                 (tap.last_sound is None or tap.last_sound < quiet_since), 30)
        pressed = time.monotonic()

        def hold():
            wait_for("key 60's playing mark",
                     lambda: (lambda i: i and not near(app.pixel(i, key_x, row), before, 3))(app.grab()))
            wait_for("sound after the key was pressed",
                     lambda: tap.last_sound is not None and tap.last_sound > pressed)

        app.click(key_x, row, hold=hold)
        print("key 60 at x %d..%d; sound %.2f s after the press" % (start, end, tap.last_sound - pressed))

        # Help: the manual page unpacked into TMPDIR goes to xdg-open.
        app.click(936, 15)
        page = os.path.join(tmp, "QEL Manual", "index.html")
        wait_for("xdg-open called", lambda: os.path.isfile(opened))
        with open(opened) as f:
            arguments = f.read().splitlines()
        if arguments != [page]:
            fail("xdg-open was given %s, not %s" % (arguments, page))
        if not os.path.isfile(page):
            fail("the manual page was not unpacked")
        print("PASS")
    finally:
        if tap is not None:
            tap.stopped = True
        finish(app, base)


if __name__ == "__main__":
    main()
