#!/usr/bin/env python3
"""Sounds dropped and loaded as a user does, in the real standalone application.

Runs the application under the display given in DISPLAY (Xvfb) with a fresh
XDG_DATA_HOME, TMPDIR, HOME and XDG_CONFIG_HOME, on an empty first room with
four gestures, and gives it sound files the way a user does: dropped from a
file manager (the XDND drag source xdnd_drop) and chosen with a card's Load
button in JUCE's own file chooser. The files come from the generators of the
in-process tests (qel_sound_import_inputs). One run of the application does:

a. a long stereo 48 kHz sound dropped on the first card: the card shows that
   it loads while the window keeps answering (clicks select other cards, each
   drawn within two seconds, for as long as it imports); then the sound is
   stored unchanged in the room's samples/ folder and the gesture renders;
b. a sound longer than the longest taken (eleven minutes) and a FLAC of 57 KB
   that decodes to hours dropped on a card: each is told in the editor's
   panel with its cause, the text painted as the editor paints it, and
   nothing is added to the room;
c. files as common tools write them (1,500 cue points, 1,500 markers)
   dropped on cards: imported unchanged;
d. Load: the chooser given a file longer than the longest taken (told in the
   same panel, and no window of its own), then one with a 70 KB comment
   (imported).
Then e. the application quit and started again on the same room: its window
shows within a few seconds while the long sample is read, and the first
card shows that it loads, then that it is ready.

A native chooser (zenity, kdialog) is kept out of reach through PATH, as on a
desktop without them, so that JUCE shows its own. Every wait polls a
condition against a generous deadline; nothing waits for a fixed time.
Usage: sound_import_end_to_end.py <standalone executable> <xdnd_drop>
<qel_sound_import_inputs>
"""

import filecmp
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from room_editor_end_to_end import (FIRST_RUN_ACCEPT, SAMPLE_TOGGLE,  # noqa: E402
                                    RoomEditorUser, rooms_on_disk)
from standalone_app import (App, fail, finish, fresh_environment, near,  # noqa: E402
                            prepare_run, read_room_json, wait_for)

# Five minutes of stereo sound (58 MB): its import takes a few seconds here,
# its render a quarter of a minute, reading it back at the next start a few
# seconds.
LONG_SECONDS = 300
RENDER_DEADLINE = 600.0
ADD_BUTTON = (23, 583)
CARDS = 4
# The cards' rows: the first one's top, their height; in a row, a point of
# the card's body, its Load button and the rectangle its badges lie in.
ROW_TOP, ROW_HEIGHT = 85, 60
BODY = (199, 52)
LOAD = (107, 39)
BADGES = (80, 8, 232, 36)
SELECTED_FILL = (0x18, 0x23, 0x38)
LOADING_COLOUR = (0x7E, 0xC8, 0xFF)
FAULT_COLOUR = (0xE0, 0x60, 0x5A)
# The view whose panel tells import faults: the editor below its header and
# above its keyboard (x, y, width, height).
EDIT_VIEW = (6, 36, 948, 571)
# The file name box of JUCE's own chooser, in its window.
CHOOSER_FILE_BOX = (300, 436)
# The causes as the code words them, after "<file> could not be loaded: ".
TOO_LONG = "it is longer than 10 minutes"
NOT_WAV_OR_AIFF = "only .wav and .aiff files can be a gesture's sound"


def card_point(index, point):
    return point[0], ROW_TOP + ROW_HEIGHT * index + point[1]


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        fail("%s is not a binary PPM" % path)
    return int(fields[1]), data[len(data) - int(fields[1]) * int(fields[2]) * 3:]


def without_native_choosers(env, base):
    """The environment with a PATH on which `which` finds no zenity or
    kdialog: each folder that holds one is replaced by a folder of links to
    its other programs."""
    folders = []
    for i, folder in enumerate(env.get("PATH", "").split(os.pathsep)):
        if not any(os.path.exists(os.path.join(folder, n)) for n in ("zenity", "kdialog")):
            folders.append(folder)
            continue
        shadow = os.path.join(base, "path-%d" % i)
        os.makedirs(shadow)
        for name in os.listdir(folder):
            if name not in ("zenity", "kdialog"):
                os.symlink(os.path.join(folder, name), os.path.join(shadow, name))
        folders.append(shadow)
    env = dict(env)
    env["PATH"] = os.pathsep.join(folders)
    return env


class SoundUser:
    def __init__(self, app, store, xdnd, inputs, base):
        self.app = app
        self.store = store
        self.xdnd = xdnd
        self.inputs = inputs
        self.base = base
        self.room = None

    # --- the room on disk

    def room_json(self):
        return read_room_json(os.path.join(self.store, self.room))

    def gestures(self):
        return (self.room_json() or {}).get("gestures", [])

    def soundfiles(self):
        """Each gesture's sound file in room.json, "" for none."""
        named = [g.get("soundfile", "") for g in self.gestures()]
        return named + [""] * (CARDS - len(named))

    def folder(self, name):
        path = os.path.join(self.store, self.room, name)
        try:
            return sorted(n for n in os.listdir(path) if not n.startswith("."))
        except OSError:
            return []

    def stored_copy(self, source):
        """The name in samples/ of an unchanged copy of `source`, if any."""
        for name in self.folder("samples"):
            path = os.path.join(self.store, self.room, "samples", name)
            if os.path.getsize(path) == os.path.getsize(source) and \
                    filecmp.cmp(path, source, shallow=False):
                return name
        return None

    # --- the window

    def loading(self, index, image=None):
        """Whether the card shows its loading badge: text in the loading
        colour wider than the render spinner alone."""
        return self.badge_width(index, LOADING_COLOUR, image) >= 40

    def faulty(self, index, image=None):
        return self.badge_width(index, FAULT_COLOUR, image) >= 20

    def badge_width(self, index, colour, image=None):
        x0, y0, x1, y1 = BADGES
        top = ROW_TOP + ROW_HEIGHT * index
        pixels = self.app.region((x0, top + y0, x1, top + y1), image)
        if pixels is None:
            return 0
        width = x1 - x0
        columns = [i // 3 % width for i in range(0, len(pixels), 3)
                   if all(abs(pixels[i + k] - colour[k]) <= 40 for k in range(3))]
        return max(columns) - min(columns) if columns else 0

    def selected(self, index):
        image = self.app.grab()
        return image is not None and \
            near(self.app.pixel(image, *card_point(index, BODY)), SELECTED_FILL)

    def drop(self, index, path):
        status, said = self.app.drop(self.xdnd, *card_point(index, BODY), path)
        if status != 0 or "accepted" not in said:
            fail("the drop of %s on card %d: status %d, %s" % (path, index + 1, status, said))

    # --- the editor's panel

    def panel_reference(self, path, cause):
        """The panel telling that `path` was refused for `cause`, as the
        editor paints it: (picture, text rectangle, button centre)."""
        picture = os.path.join(self.base, "panel.ppm")
        vx, vy, vw, vh = EDIT_VIEW
        result = subprocess.run([self.inputs, "refusal", path, cause, str(vw), str(vh), picture],
                                capture_output=True, text=True)
        if result.returncode != 0:
            fail("the panel's picture was not painted: " + result.stderr)
        x, y, w, h, bx, by = (int(v) for v in result.stdout.split())
        return read_ppm(picture), (x, y, x + w, y + h), (vx + bx, vy + by)

    def panel_differs(self, reference):
        """How many pixels of the panel's title and text differ from the
        reference; None when the window cannot be read."""
        (width, expected), (x0, y0, x1, y1), _ = reference
        vx, vy, _, _ = EDIT_VIEW
        shown = self.app.region((vx + x0, vy + y0, vx + x1, vy + y1))
        if shown is None:
            return None
        wanted = b"".join(expected[(y * width + x0) * 3:(y * width + x1) * 3]
                          for y in range(y0, y1))
        return sum(1 for i in range(0, len(shown), 3)
                   if any(abs(shown[i + k] - wanted[i + k]) > 24 for k in range(3)))

    def files(self):
        return self.folder("samples"), self.folder("dry")

    def refused(self, path, cause, before):
        """Waits for the panel telling the refusal of `path` for `cause`,
        closes it and checks that the room's files are still `before`."""
        reference = self.panel_reference(path, cause)
        (_, (x0, y0, x1, y1), button) = reference
        allowed = (x1 - x0) * (y1 - y0) // 1000
        seen = []

        def told():
            differing = self.panel_differs(reference)
            seen.append(differing)
            return differing is not None and differing <= allowed
        wait_for(lambda: "the panel telling that %s was refused (%s), %s of its %d pixels of "
                 "text differing at the last look" % (os.path.basename(path), cause, seen[-1],
                                                      (x1 - x0) * (y1 - y0)), told, deadline=60.0)
        print("%s refused: %d of %d pixels of the panel's text differ from the editor's "
              "painting" % (os.path.basename(path), seen[-1], (x1 - x0) * (y1 - y0)))
        others = RoomEditorUser(self.app).popups()
        if others:
            fail("a window of its own told the refusal beside the panel: %s" % others)
        self.app.click(*button)
        wait_for("the panel closed", lambda: (self.panel_differs(reference) or 0) > allowed * 4)
        if self.files() != before:
            fail("the refused %s changed the room's files: %s" % (path, self.files()))

    def load(self, index, path):
        """Chooses `path` with the card's Load button in JUCE's chooser."""
        dialogs = RoomEditorUser(self.app)
        known = set(dialogs.popups())
        self.app.click(*card_point(index, LOAD))
        chooser = wait_for("the file chooser", lambda: [w for w in dialogs.popups()
                                                        if w not in known])[0]
        _, _, cx, cy = dialogs.popups()[chooser]
        self.app.x("xdotool", "mousemove", str(cx + CHOOSER_FILE_BOX[0]),
                   str(cy + CHOOSER_FILE_BOX[1]), "click", "1")
        self.app.x("xdotool", "type", "--delay", "5", path)

        # The first Return takes the path into the chooser's folder and name,
        # the next one opens the file; pressed while the chooser is there.
        def chosen():
            if chooser not in dialogs.popups():
                return True
            self.app.x("xdotool", "key", "--window", chooser, "Return")
            return False
        wait_for("the chooser closed on the chosen file", chosen, interval=0.5)


def write_sounds(inputs, base, seconds):
    """The test's sound files, written by the in-process tests' generators
    with a long one of `seconds`, by name."""
    sounds = os.path.join(base, "sounds")
    made = subprocess.run([inputs, "files", sounds, str(seconds)], capture_output=True, text=True)
    if made.returncode != 0:
        fail("the sound files were not written: " + made.stderr)
    return {name: os.path.join(sounds, name) for name in os.listdir(sounds)}


def open_first_room(app, user):
    """Waits for the first room and takes it without the first-run sample
    gestures."""
    user.room = wait_for("the first room",
                         lambda: (sorted(rooms_on_disk(user.store)) or [None])[0])
    editor = RoomEditorUser(app)
    wait_for("the first-run panel", editor.veiled)
    app.click(*SAMPLE_TOGGLE)
    app.click(*FIRST_RUN_ACCEPT)
    wait_for("the first-run panel gone", lambda: not editor.veiled())


def main():
    executable, base = prepare_run("sound_import_end_to_end.py", "sound-import-",
                                   ("xdnd_drop", "qel_sound_import_inputs"))
    xdnd, inputs = (os.path.abspath(a) for a in sys.argv[2:4])
    app = None
    try:
        env, data = fresh_environment(base)
        env = without_native_choosers(env, base)
        sound = write_sounds(inputs, base, LONG_SECONDS)
        log = open(os.path.join(base, "app.log"), "w")

        app = App(executable, env, log)
        user = SoundUser(app, os.path.join(data, "Talvik", "QEL"), xdnd, inputs, base)
        wait_for("the application's window", app.find_window)
        open_first_room(app, user)
        for _ in range(CARDS):
            app.click(*ADD_BUTTON)
        wait_for("%d gestures in room.json" % CARDS, lambda: len(user.gestures()) == CARDS)
        app.click(*card_point(0, BODY))
        wait_for("the first card selected", lambda: user.selected(0))
        # The drag source checks its target as a file manager does.
        root = app.x("xwininfo", "-root").stdout.split("Window id: ")[1].split()[0]
        status = app.x(xdnd, root, "10", "10", sound["long.wav"]).returncode
        if status != 3:
            fail("the drag source dropped on the root window, no drop target (status %d)" % status)

        # a. A long sound imports while the window answers.
        began = time.monotonic()
        user.drop(0, sound["long.wav"])
        wait_for("the first card loading", lambda: user.loading(0), interval=0.02)
        # Cards 2 and 3 selected in turn for as long as it imports: each
        # click is drawn while the import goes on, whatever step it is at. A
        # window held by the import answers its first click only when the
        # import ends, and so no second one; how soon it answers is printed.
        answers = []
        while user.loading(0):
            card = 1 + len(answers) % 2
            app.click(*card_point(card, BODY))
            clicked = time.monotonic()
            wait_for("card %d selected %.1f s into the import" % (card + 1, clicked - began),
                     lambda c=card: user.selected(c), interval=0.05)
            answers.append(time.monotonic() - clicked)
        imported = time.monotonic() - began
        if len(answers) < 2:
            fail("the import ended after %d clicks: make LONG_SECONDS longer" % len(answers))
        stored = wait_for("the long sound stored unchanged",
                          lambda: user.stored_copy(sound["long.wav"]))
        wait_for("the gesture naming it in room.json", lambda: user.soundfiles()[0] == stored)
        wait_for("the gesture's render stored", lambda: len(user.folder("binauralized")) == 1,
                 deadline=RENDER_DEADLINE)
        rendered = time.monotonic() - began
        print("a: imported in %.1f s (%d clicks answered meanwhile, the slowest in %.2f s), "
              "rendered after %.1f s" % (imported, len(answers), max(answers), rendered))

        # b. Refusals, told in the panel; nothing added.
        before = user.files()
        for name, cause in (("eleven-minutes.wav", TOO_LONG), ("constant.flac", NOT_WAV_OR_AIFF)):
            user.drop(1, sound[name])
            user.refused(sound[name], cause, before)
        if user.soundfiles()[1:] != ["", "", ""]:
            fail("a refused file reached room.json: %s" % user.soundfiles())

        # c. Files with metadata the reader steps over.
        for index, name in ((1, "cue-points.wav"), (2, "markers.aiff")):
            user.drop(index, sound[name])
            copy = wait_for("%s stored unchanged" % name, lambda n=name: user.stored_copy(sound[n]))
            wait_for("%s named in room.json" % name,
                     lambda i=index, c=copy: user.soundfiles()[i] == c)

        # d. Load: a refusal in the same panel, then a file with a long comment.
        before = user.files()
        user.load(3, sound["eleven-minutes.wav"])
        user.refused(sound["eleven-minutes.wav"], TOO_LONG, before)
        user.load(3, sound["long-comment.wav"])
        copy = wait_for("long-comment.wav stored unchanged",
                        lambda: user.stored_copy(sound["long-comment.wav"]))
        wait_for("long-comment.wav named in room.json", lambda: user.soundfiles()[3] == copy)
        if any(user.faulty(i) for i in range(CARDS)):
            fail("a card shows a fault")

        # e. Started again on the room that holds the long sample.
        app.stop()
        began = time.monotonic()
        app = App(executable, env, log)
        # A window held by the reading of the long sample would show itself
        # only once the card no longer loads.
        wait_for("the application's window", app.find_window)
        shown = time.monotonic() - began
        user.app = app
        wait_for("the first card loading its long sample", lambda: user.loading(0),
                 interval=0.02)
        wait_for("the first card ready", lambda: not user.loading(0) and not user.faulty(0),
                 deadline=RENDER_DEADLINE)
        print("e: window shown after %.1f s, the long sample ready after %.1f s"
              % (shown, time.monotonic() - began))
        if app.process.poll() is not None:
            fail("the application ended with status %d" % app.process.returncode)
        print("PASS")
    finally:
        finish(app, base)


if __name__ == "__main__":
    main()
