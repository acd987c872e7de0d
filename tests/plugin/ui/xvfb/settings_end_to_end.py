#!/usr/bin/env python3
"""The standalone application with a settings folder it cannot use.

Runs the real application under the display given in DISPLAY (Xvfb) with a
fresh XDG_DATA_HOME, TMPDIR and HOME, and a regular file where
XDG_CONFIG_HOME's folder belongs, so that QEL.settings can be neither read
nor written. The idle application must not write room.json again and again
(the failed settings write is a fault told once, never a room save), and a
second start must open the room of the first instead of making a new empty
one. The settings file stands as it was throughout.

Every wait polls a condition against a generous deadline; the idle spells
are fixed, as what they check is that nothing happens. Usage:
settings_end_to_end.py <standalone executable>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standalone_app import App, fail, finish, fresh_environment, prepare_run, wait_for  # noqa: E402

IDLE_SECONDS = 3.0


def rooms(store):
    if not os.path.isdir(store):
        return []
    return sorted(r for r in os.listdir(store)
                  if os.path.isfile(os.path.join(store, r, "room.json")))


def identity(path):
    """Which file is at `path` and when it was written: a write replaces it."""
    status = os.stat(path)
    return status.st_ino, status.st_mtime_ns, status.st_size


def start(executable, env, log):
    app = App(executable, env, log)
    wait_for("the application's window", app.find_window)
    return app


def main():
    executable, base = prepare_run("settings_end_to_end.py", "settings-")
    app = None
    try:
        env, data = fresh_environment(base)
        config = env["XDG_CONFIG_HOME"]
        os.makedirs(os.path.dirname(config), exist_ok=True)
        with open(config, "w") as f:
            f.write("not a folder\n")
        store = os.path.join(data, "Talvik", "QEL")
        log = open(os.path.join(base, "app.log"), "a")

        app = start(executable, env, log)
        room = wait_for("the first room", lambda: (rooms(store) or [None])[0])
        room_json = os.path.join(store, room, "room.json")
        # Let the start settle (the first session write is tried and fails),
        # then the idle application must leave room.json alone.
        time.sleep(IDLE_SECONDS)
        before = identity(room_json)
        time.sleep(IDLE_SECONDS)
        if identity(room_json) != before:
            fail("the idle application wrote room.json again")
        app.stop()
        app = None

        app = start(executable, env, log)
        time.sleep(IDLE_SECONDS)
        if rooms(store) != [room]:
            fail("the second start made another room: %s" % rooms(store))
        before = identity(room_json)
        time.sleep(IDLE_SECONDS)
        if identity(room_json) != before:
            fail("after the second start the idle application wrote room.json again")
        with open(config) as f:
            if f.read() != "not a folder\n":
                fail("the file in the settings folder's place was changed")
        print("PASS")
    finally:
        finish(app, base)


if __name__ == "__main__":
    main()
