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

Usage: idle_usage.py <standalone executable> [seconds per view]
"""

import os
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


def main():
    if len(sys.argv) not in (2, 3) or "DISPLAY" not in os.environ:
        fail("usage: idle_usage.py <standalone executable> [seconds per view], under a display")
    executable = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) == 3 else 10.0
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
