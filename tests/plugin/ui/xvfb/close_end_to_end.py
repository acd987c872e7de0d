#!/usr/bin/env python3
"""The standalone application's window closed while a sound imports and
right after a trim of a long sound.

Runs the real application under the display given in DISPLAY (Xvfb) with a
fresh XDG_DATA_HOME, TMPDIR, HOME and XDG_CONFIG_HOME, on a first room with
one gesture, and closes its window as a window manager's close button does
(WM_DELETE_WINDOW):

a. while the first card shows that a long dropped sound loads: once the
   application has ended, room.json names the sound and samples/ holds its
   copy and nothing else (and dry/ at most its dry file), or samples/ holds
   nothing at all;
b. started again (the opening makes the dry file the close left out), the
   long sound trimmed in the trim overlay, and the window closed as soon as
   the overlay has closed on "Trim": once the application has ended,
   room.json holds the new trim and dry/ at most the gesture's one dry file,
   with no file left of any pending write;
c. started again: the card plays with the trim, its one dry file made.

Each close ends the application within EXIT_BOUND seconds, however long
the sound work it stops would take: the time is printed.

Every wait polls for what a user would see (the card's loading badge, the
overlay's waveform, its selection, the overlay gone) against a generous
deadline; nothing waits for a fixed time. Usage: close_end_to_end.py
<standalone executable> <xdnd_drop> <qel_sound_import_inputs>
"""

import ctypes
import ctypes.util
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sound_import_end_to_end import (ADD_BUTTON, BODY, SoundUser, card_point,  # noqa: E402
                                     open_first_room, write_sounds)
from standalone_app import App, fail, finish, fresh_environment, prepare_run, wait_for  # noqa: E402

# Five minutes of stereo sound (58 MB): its import and its trim each take a
# few seconds, long enough to close the window in the middle. The longest
# sound (600) measures the exit time of the worst case.
LONG_SECONDS = int(os.environ.get("QEL_CLOSE_SOUND_SECONDS", "300"))
EXIT_DEADLINE = 300.0
# Far above what a close takes (about half a second): only a close that waits
# for the sound work in flight reaches it, even beside a busy loop per core.
EXIT_BOUND = 20.0
READY_DEADLINE = 600.0
# The inspector's trim button, and in the trim overlay the waveform's row the
# selection is dragged along, a box inside the waveform, a box of it inside
# that selection and one left of it, and the "Trim" button (editor
# coordinates); the waveform's trace and the selection's fill.
INSPECTOR_TRIM = (933, 150)
WAVEFORM_FROM, WAVEFORM_TO = (300, 387), (520, 387)
WAVEFORM_BOX = (150, 350, 800, 420)
INSIDE_SELECTION = (330, 350, 490, 420)
LEFT_OF_SELECTION = (150, 350, 280, 420)
TRIM_COMMIT = (424, 599)
WAVEFORM_TRACE = (0x29, 0x31, 0x3D)
SELECTION_FILL = (0x2E, 0x46, 0x5C)
# How long a drag may take to be drawn before the hand tries again (the
# overlay may still be reading the sound).
DRAWN_DEADLINE = 10.0

def send_close(env, window):
    """Asks the window to close as a window manager's close button does: a
    WM_DELETE_WINDOW message of the WM_PROTOCOLS kind."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(env["DISPLAY"].encode())
    if not display:
        fail("the display %s does not open" % env["DISPLAY"])
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window)
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def share_of(pixels, colour, tolerance=24):
    """The share of the RGB `pixels` near `colour`."""
    if not pixels:
        return 0.0
    near = sum(1 for i in range(0, len(pixels), 3)
               if all(abs(pixels[i + k] - colour[k]) <= tolerance for k in range(3)))
    return near / (len(pixels) // 3)


class CloseUser(SoundUser):
    def everything_in(self, name):
        """Every file of a room folder, hidden ones included."""
        path = os.path.join(self.store, self.room, name)
        return sorted(os.listdir(path)) if os.path.isdir(path) else []

    def close_and_wait(self, what):
        began = time.monotonic()
        send_close(self.app.env, self.app.window)
        wait_for("the application ended after its window closed %s" % what,
                 lambda: self.app.process.poll() is not None, deadline=EXIT_DEADLINE)
        took = time.monotonic() - began
        print("the window closed %s: the application ended %.2f s later, with status %d"
              % (what, took, self.app.process.returncode))
        if self.app.process.returncode != 0:
            fail("the application ended with status %d" % self.app.process.returncode)
        if took > EXIT_BOUND:
            fail("the application took %.1f s to end after its window closed %s" % (took, what))

    def waveform(self):
        return self.app.region(WAVEFORM_BOX)

    def selection_drawn(self):
        """Whether the overlay's selection is the part dragged: its fill
        inside it and none left of it."""
        image = self.app.grab()
        return image is not None and \
            share_of(self.app.region(INSIDE_SELECTION, image), SELECTION_FILL, 8) > 0.3 and \
            share_of(self.app.region(LEFT_OF_SELECTION, image), SELECTION_FILL, 8) < 0.05

    def overlay_closed(self):
        return share_of(self.app.region(INSIDE_SELECTION), SELECTION_FILL, 8) < 0.05


def start(executable, env, log, user):
    app = App(executable, env, log)
    wait_for("the application's window", app.find_window)
    app.x("xdotool", "windowfocus", "--sync", app.window)
    user.app = app
    return app


def import_closed(user, sound):
    """a. The window closed while the first card loads a dropped sound."""
    user.drop(0, sound)
    wait_for("the first card loading", lambda: user.loading(0), interval=0.02)
    user.close_and_wait("while the first card loads a dropped sound")
    room = user.room_json()
    if room is None:
        fail("after the close room.json does not read")
    samples = user.everything_in("samples")
    named = {s.get("uuid") for s in room.get("samples", [])}
    soundfile = (room.get("gestures") or [{}])[0].get("soundfile", "")
    if not named:
        if samples or user.everything_in("dry"):
            fail("a cancelled import left %s in samples/ and %s in dry/"
                 % (samples, user.everything_in("dry")))
        print("a: the import was cancelled, and nothing of it stayed")
        return False
    if samples != sorted(named) or soundfile not in named or user.stored_copy(sound) != soundfile:
        fail("after the close room.json names %s for %r while samples/ holds %s"
             % (sorted(named), soundfile, samples))
    if len(user.everything_in("dry")) > 1:
        fail("after the close dry/ holds %s" % user.everything_in("dry"))
    print("a: the import ended at the close: room.json names its copy, the only file in samples/")
    return True


def dry_made(user):
    """Waits until dry/ holds the gesture's one dry file, whole (a file being
    written is a temporary one until it is)."""
    wait_for("the gesture's dry file", lambda: len(user.folder("dry")) == 1 and
             not any(n.startswith(".") for n in user.everything_in("dry")),
             deadline=READY_DEADLINE)


def trim_closed(user):
    """b. The window closed as soon as the trim overlay closed on "Trim"."""
    # The opening makes the dry file a close left out; the card shows that it
    # loads only once the room has opened, which may come after the window.
    dry_made(user)
    wait_for("the first card ready", lambda: not user.loading(0) and not user.faulty(0),
             deadline=READY_DEADLINE)
    user.app.click(*card_point(0, BODY))
    wait_for("the first card selected", lambda: user.selected(0))
    before = user.waveform()
    user.app.click(*INSPECTOR_TRIM)
    wait_for("the trim overlay showing the sound's waveform",
             lambda: user.waveform() != before and
             share_of(user.waveform(), WAVEFORM_TRACE) + share_of(user.waveform(), SELECTION_FILL)
             > 0.2,
             deadline=READY_DEADLINE)

    def dragged():
        # A drag drawn late is not dragged again: it would move an edge.
        if user.selection_drawn():
            return True
        user.app.drag(WAVEFORM_FROM, WAVEFORM_TO)
        began = time.monotonic()
        while time.monotonic() - began < DRAWN_DEADLINE:
            if user.selection_drawn():
                return True
            time.sleep(0.1)
        return False
    wait_for("the selection drawn", dragged, deadline=READY_DEADLINE)
    user.app.click(*TRIM_COMMIT)
    wait_for("the trim overlay closed", user.overlay_closed, interval=0.02)
    loading = user.loading(0)
    user.close_and_wait("right after Trim%s" % (" (the card loading)" if loading else ""))
    gesture = (user.room_json() or {}).get("gestures", [{}])[0]
    start, end = gesture.get("trimStart", 0.0), gesture.get("trimEnd", 1.0)
    # The drag spans about a quarter to a little over a half of the sound.
    if not (0.15 < start < 0.35 and 0.45 < end < 0.65):
        fail("after a trim and a close the trim is %s..%s" % (start, end))
    if len(user.everything_in("dry")) > 1:
        fail("after a trim and a close dry/ holds %s" % user.everything_in("dry"))
    if len(user.everything_in("samples")) != 1:
        fail("after a trim and a close samples/ holds %s" % user.everything_in("samples"))
    print("b: the trim %.3f..%.3f is in room.json, dry/ holding %s"
          % (start, end, user.everything_in("dry")))
    return start, end


def trim_reopened(user, trim):
    """c. Started again: the trimmed card plays, its dry file made."""
    dry_made(user)
    wait_for("the first card ready", lambda: not user.loading(0) and not user.faulty(0),
             deadline=READY_DEADLINE)
    gesture = (user.room_json() or {}).get("gestures", [{}])[0]
    if (gesture.get("trimStart"), gesture.get("trimEnd")) != trim:
        fail("after the next opening the trim is %s..%s" % (gesture.get("trimStart"),
                                                           gesture.get("trimEnd")))
    print("c: the next opening plays the trim, its dry file %s" % user.everything_in("dry"))
    user.close_and_wait("after the next opening")


def main():
    executable, base = prepare_run("close_end_to_end.py", "close-",
                                   ("xdnd_drop", "qel_sound_import_inputs"))
    xdnd, inputs = (os.path.abspath(a) for a in sys.argv[2:4])
    app = None
    try:
        env, data = fresh_environment(base)
        long_sound = write_sounds(inputs, base, LONG_SECONDS)["long.wav"]
        log = open(os.path.join(base, "app.log"), "w")

        user = CloseUser(None, os.path.join(data, "Talvik", "QEL"), xdnd, inputs, base)
        app = start(executable, env, log, user)
        open_first_room(app, user)
        app.click(*ADD_BUTTON)
        wait_for("a gesture in room.json", lambda: len(user.gestures()) == 1)

        imported = import_closed(user, long_sound)
        app = start(executable, env, log, user)
        if not imported:
            user.drop(0, long_sound)
            wait_for("the sound named in room.json",
                     lambda: user.stored_copy(long_sound) and
                     user.soundfiles()[0] == user.stored_copy(long_sound),
                     deadline=READY_DEADLINE)
        trim = trim_closed(user)
        app = start(executable, env, log, user)
        trim_reopened(user, trim)
        print("PASS")
    finally:
        finish(app, base)


if __name__ == "__main__":
    main()
