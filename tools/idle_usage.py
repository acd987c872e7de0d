#!/usr/bin/env python3
"""How often an idle standalone application wakes, and how much processor
time it takes, in each view a user leaves it in.

Starts the application on fresh data, settings and temporary folders under
the display in DISPLAY (run it under tests/support/xvfb/run-under-xvfb.sh),
accepts the first-run offer of sample gestures, waits for their renders and
then, for each view, parks the pointer outside the window, lets the view
settle and counts over a spell of seconds:
- wake-ups: the growth of voluntary_ctxt_switches over every thread of the
  process (/proc/<pid>/task/*/status), a thread that sleeps and is woken
  being one switch;
- processor time: utime + stime of the process (/proc/<pid>/stat), as a
  share of one core.
Prints one table row per view and the threads that woke most.

JUCE runs each window's repaint timer at the rate the display reports, and
takes that rate only from a screen a window manager describes (its work
area); a bare Xvfb reports neither, and JUCE falls back to 100 Hz. Unless
told `--display-rate 0`, the screen first gets a mode at the given rate
(60 Hz by default) and the work-area property, as a desktop's display has,
so that the figures are those a user's machine would show.

Usage: idle_usage.py [--display-rate HZ] <standalone executable> [seconds per view]
"""

import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "plugin", "ui", "xvfb"))
from standalone_app import (HEADER_BAR, App, fail, finish, fresh_environment,  # noqa: E402
                            near, wait_for)

SETTLE = 3.0
TICKS = os.sysconf("SC_CLK_TCK")
# Editor coordinates of what the tour clicks.
FIRST_RUN_ACCEPT = (480, 390)
STEREO_CARD = (149, 293)  # the fourth sample gesture's card, a stereo sound
ELEVATION_TAB = (316, 393)
MOTION_TAB = (342, 393)
STEREO_WIDTH_TAB = (368, 393)
OBSERVE_BUTTON = (54, 15)
EDIT_BUTTON = (24, 15)


class _ModeInfo(ctypes.Structure):
    _fields_ = [("id", ctypes.c_ulong), ("width", ctypes.c_uint), ("height", ctypes.c_uint),
                ("dotClock", ctypes.c_ulong), ("hSyncStart", ctypes.c_uint),
                ("hSyncEnd", ctypes.c_uint), ("hTotal", ctypes.c_uint), ("hSkew", ctypes.c_uint),
                ("vSyncStart", ctypes.c_uint), ("vSyncEnd", ctypes.c_uint),
                ("vTotal", ctypes.c_uint), ("name", ctypes.c_char_p),
                ("nameLength", ctypes.c_uint), ("modeFlags", ctypes.c_ulong)]


class _ScreenResources(ctypes.Structure):
    _fields_ = [("timestamp", ctypes.c_ulong), ("configTimestamp", ctypes.c_ulong),
                ("ncrtc", ctypes.c_int), ("crtcs", ctypes.POINTER(ctypes.c_ulong)),
                ("noutput", ctypes.c_int), ("outputs", ctypes.POINTER(ctypes.c_ulong)),
                ("nmode", ctypes.c_int), ("modes", ctypes.POINTER(_ModeInfo))]


class _CrtcInfo(ctypes.Structure):
    _fields_ = [("timestamp", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_uint), ("height", ctypes.c_uint), ("mode", ctypes.c_ulong),
                ("rotation", ctypes.c_ushort), ("noutput", ctypes.c_int),
                ("outputs", ctypes.POINTER(ctypes.c_ulong)), ("rotations", ctypes.c_ushort),
                ("npossible", ctypes.c_int), ("possible", ctypes.POINTER(ctypes.c_ulong))]


def give_display_rate(hz):
    """Switches the screen's first output to a mode of its current size that
    refreshes `hz` times a second, and sets the work area a window manager
    would, so that JUCE reads the rate (XRandR through libXrandr)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    xrandr = ctypes.CDLL(ctypes.util.find_library("Xrandr"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xrandr.XRRGetScreenResources.restype = ctypes.POINTER(_ScreenResources)
    xrandr.XRRGetScreenResources.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xrandr.XRRGetCrtcInfo.restype = ctypes.POINTER(_CrtcInfo)
    xrandr.XRRGetCrtcInfo.argtypes = [ctypes.c_void_p, ctypes.POINTER(_ScreenResources),
                                      ctypes.c_ulong]
    xrandr.XRRCreateMode.restype = ctypes.c_ulong
    xrandr.XRRCreateMode.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_ModeInfo)]
    xrandr.XRRAddOutputMode.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
    xrandr.XRRSetCrtcConfig.argtypes = [ctypes.c_void_p, ctypes.POINTER(_ScreenResources),
                                        ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_int, ctypes.c_ulong, ctypes.c_ushort,
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        fail("cannot open the display " + os.environ.get("DISPLAY", ""))
    root = x11.XDefaultRootWindow(display)
    screen = xrandr.XRRGetScreenResources(display, root)
    if not screen or screen.contents.ncrtc < 1 or screen.contents.noutput < 1:
        fail("the display has no XRandR output to give a rate")
    crtc_id = screen.contents.crtcs[0]
    crtc = xrandr.XRRGetCrtcInfo(display, screen, crtc_id).contents
    name = ("%dx%d_%d" % (crtc.width, crtc.height, hz)).encode()
    # Blanking as a monitor timing would have it; only the ratio matters.
    h_total, v_total = crtc.width + 160, crtc.height + 42
    mode = _ModeInfo(width=crtc.width, height=crtc.height, dotClock=h_total * v_total * hz,
                     hTotal=h_total, vTotal=v_total, name=name, nameLength=len(name))
    mode_id = xrandr.XRRCreateMode(display, root, ctypes.byref(mode))
    xrandr.XRRAddOutputMode(display, screen.contents.outputs[0], mode_id)
    if xrandr.XRRSetCrtcConfig(display, screen, crtc_id, 0, crtc.x, crtc.y, mode_id,
                               crtc.rotation, crtc.outputs, crtc.noutput) != 0:
        fail("the display refused a %d Hz mode" % hz)
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)
    subprocess.run(["xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                    "0, 0, %d, %d" % (crtc.width, crtc.height)], check=True)


def threads(pid):
    """{thread id: (name, voluntary switches)}."""
    result = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, tid)) as status:
                fields = dict(line.split(":", 1) for line in status if ":" in line)
            result[tid] = (fields["Name"].strip(), int(fields["voluntary_ctxt_switches"]))
        except (OSError, KeyError, ValueError):
            pass  # a thread that ended meanwhile
    return result


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def measure(app, seconds):
    pid = app.process.pid
    app.x("xdotool", "mousemove", "1279", "1023")
    time.sleep(SETTLE)
    before, cpu = threads(pid), cpu_seconds(pid)
    began = time.monotonic()
    time.sleep(seconds)
    after, cpu_after = threads(pid), cpu_seconds(pid)
    wall = time.monotonic() - began
    woken = []
    for tid, (name, count) in after.items():
        delta = count - before.get(tid, (name, 0))[1]
        woken.append((delta / wall, name, tid))
    woken.sort(reverse=True)
    return sum(w for w, _, _ in woken), 100.0 * (cpu_after - cpu) / wall, woken


USAGE = ("Usage: idle_usage.py [--display-rate HZ] <standalone executable> "
         "[seconds per view]")


def refuse(reason):
    """Says why the arguments are not taken, with the usage, and ends with
    status 2."""
    sys.stderr.write("idle_usage.py: %s\n%s\n" % (reason, USAGE))
    sys.exit(2)


def main():
    arguments = sys.argv[1:]
    if arguments in (["--help"], ["-h"]):
        print(__doc__.strip())
        return
    rate = 60
    if len(arguments) >= 1 and arguments[0] == "--display-rate":
        if len(arguments) < 2 or not arguments[1].isdigit():
            refuse("--display-rate takes a whole number of hertz")
        rate = int(arguments[1])
        arguments = arguments[2:]
    for argument in arguments:
        if argument.startswith("-"):
            refuse("unknown option " + argument)
    if len(arguments) not in (1, 2):
        refuse("expects the standalone executable and at most the seconds per view")
    try:
        seconds = float(arguments[1]) if len(arguments) == 2 else 10.0
    except ValueError:
        refuse("the seconds per view are a number, not '%s'" % arguments[1])
    if not os.access(arguments[0], os.X_OK):
        refuse("%s is not a program that can be run" % arguments[0])
    if "DISPLAY" not in os.environ:
        refuse("needs a display: run it under tests/support/xvfb/run-under-xvfb.sh")
    executable = os.path.abspath(arguments[0])
    if rate > 0:
        give_display_rate(rate)
    import tempfile
    base = tempfile.mkdtemp(prefix="idle-usage-")
    app = None
    try:
        env, data = fresh_environment(base)
        app = App(executable, env, open(os.path.join(base, "app.log"), "w"))
        wait_for("the application's window", app.find_window)
        rows = []

        def row(view):
            total, cpu, woken = measure(app, seconds)
            busiest = ", ".join("%s %.0f" % (name, w) for w, name, _ in woken[:4] if w >= 0.5)
            rows.append((view, total, cpu, busiest))
            print("%-34s %7.1f /s %6.2f %%   %s" % rows[-1], flush=True)

        print("%-34s %10s %8s   %s" % ("view", "wake-ups", "CPU", "threads that woke most (/s)"))
        row("first-run offer")
        app.click(*FIRST_RUN_ACCEPT)
        store = os.path.join(data, "Talvik", "QEL")

        def renders_done():
            for room in os.listdir(store) if os.path.isdir(store) else []:
                folder = os.path.join(store, room, "binauralized")
                if os.path.isdir(folder) and len(os.listdir(folder)) == 5:
                    return True
            return False

        wait_for("five renders stored", renders_done, 600, 1.0)
        wait_for("the veil lifted",
                 lambda: (lambda i: i and near(app.pixel(i, 480, 15), HEADER_BAR))(app.grab()))
        row("edit view, first gesture")
        app.click(*STEREO_CARD)
        row("edit view, stereo gesture, elevation")
        app.click(*MOTION_TAB)
        row("edit view, motion tab")
        app.click(*STEREO_WIDTH_TAB)
        row("edit view, stereo width tab")
        app.click(*ELEVATION_TAB)
        app.click(*OBSERVE_BUTTON)
        row("observe view")
        app.click(*EDIT_BUTTON)
        row("edit view again")
    finally:
        finish(app, base)


if __name__ == "__main__":
    main()
