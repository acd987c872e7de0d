#!/usr/bin/env python3
"""The room editor as a user works it, in the real standalone application.

Runs the application under the display given in DISPLAY (Xvfb) with a fresh
XDG_DATA_HOME, TMPDIR and HOME, and drives it with real X input (xdotool):
opens the room editor with clicks through the header's room menu, creates a
room by typing its name and clicking Save, switches between the rooms from
the menu's "Open Room" list and renames each one after the switch. Checks
the room folders and their room.json files after every step.

Every wait polls a condition against a generous deadline; nothing waits for a
fixed time. Usage: room_editor_end_to_end.py <standalone executable>
"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standalone_app import (PANEL_FILL, App, fail, finish,  # noqa: E402
                            fresh_environment, near, prepare_run, wait_for)

ROOM_BUTTON = (905, 15)
# The first-run panel's sample toggle and its button.
SAMPLE_TOGGLE = (240, 339)
FIRST_RUN_ACCEPT = (480, 390)
# The room editor's name field and Save button, and a point of its panel
# between the preview and the form.
NAME_FIELD = (648, 201)
SAVE_BUTTON = (699, 528)
OVERLAY_PANEL = (480, 300)
# The room menu's entries, top to bottom.
NEW_ROOM, OPEN_ROOM, EDIT_ROOM = 0, 1, 2
MENU_ENTRIES = 4
# The popup's border around its items.
MENU_BORDER = 2


def rooms_on_disk(store):
    """Each room folder's room.json name, by folder."""
    result = {}
    if not os.path.isdir(store):
        return result
    for folder in os.listdir(store):
        path = os.path.join(store, folder, "room.json")
        if os.path.isfile(path):
            try:
                with open(path, encoding="utf-8") as f:
                    result[folder] = json.load(f).get("name")
            except (OSError, ValueError):
                result[folder] = None
    return result


class RoomEditorUser:
    def __init__(self, app):
        self.app = app

    def grab(self):
        return self.app.grab()

    def veiled(self):
        return self.app.veiled()

    def overlay_open(self):
        image = self.grab()
        return image is not None and self.veiled() and \
            near(self.app.pixel(image, *OVERLAY_PANEL), PANEL_FILL)

    def popups(self):
        """The application's visible windows other than its main one, with
        their geometry."""
        result = self.app.x("xdotool", "search", "--onlyvisible", "--pid",
                            str(self.app.process.pid))
        found = {}
        for window in result.stdout.split():
            if window == self.app.window:
                continue
            geometry = self.app.geometry(window)
            if geometry and geometry[0] > 0 and geometry[1] > 0:
                found[window] = geometry
        return found

    def entry_point(self, window, index, count):
        """The screen point of entry `index` of a popup menu of `count`
        entries of equal height."""
        w, h, x, y = self.popups()[window]
        item = (h - 2 * MENU_BORDER) / count
        return x + w // 2, y + MENU_BORDER + int(item * (index + 0.5))

    def click_entry(self, window, index, count):
        """Clicks a menu entry until its menu closes: a menu takes no click
        in the first moments after it opens. Each click is given two seconds
        to close the menu before the next one: on a busy machine a click
        sent while the previous one was still on its way landed on the
        window under the closed menu (the room editor, opened by the first)."""
        sx, sy = self.entry_point(window, index, count)
        self.app.x("xdotool", "mousemove", str(sx), str(sy))

        def closed():
            return window not in self.popups()

        def chosen():
            if closed():
                return True
            self.app.x("xdotool", "click", "1")
            began = time.monotonic()
            while time.monotonic() - began < 2.0:
                if closed():
                    return True
                time.sleep(0.1)
            return False

        wait_for("the menu entry chosen", chosen, interval=0.0)

    def open_menu(self):
        before = set(self.popups())
        self.app.click(*ROOM_BUTTON)
        return wait_for("the room menu's popup",
                        lambda: [w for w in self.popups() if w not in before])[0]

    def choose(self, entry):
        self.click_entry(self.open_menu(), entry, MENU_ENTRIES)

    def open_room(self, index, count):
        """Picks room `index` of the `count` rooms in "Open Room"."""
        menu = self.open_menu()
        known = set(self.popups())
        sx, sy = self.entry_point(menu, OPEN_ROOM, MENU_ENTRIES)
        self.app.x("xdotool", "mousemove", str(sx), str(sy))
        sub = wait_for("the Open Room sub-menu",
                       lambda: [win for win in self.popups() if win not in known])[0]
        self.click_entry(sub, index, count)

    def type_name(self, name):
        # With no window manager the window is given the keyboard by hand.
        self.app.x("xdotool", "windowfocus", "--sync", self.app.window)
        self.app.click(*NAME_FIELD)
        self.app.x("xdotool", "key", "--clearmodifiers", "ctrl+a")
        self.app.x("xdotool", "type", "--delay", "40", name)

    def save(self):
        self.app.click(*SAVE_BUTTON)


def main():
    executable, base = prepare_run("room_editor_end_to_end.py", "room-editor-")
    app = None
    try:
        env, data = fresh_environment(base)
        # Settings belong in XDG_CONFIG_HOME, never in the home's .config.
        home = env["HOME"]
        env["XDG_CONFIG_HOME"] = os.path.join(base, "config")
        log = open(os.path.join(base, "app.log"), "w")
        app = App(executable, env, log)
        user = RoomEditorUser(app)
        wait_for("the application's window", app.find_window)
        store = os.path.join(data, "Talvik", "QEL")

        # The window's fixed size is published to the window manager as its
        # minimum and its maximum, so no window manager squeezes it.
        def size_hints_fixed():
            w, h, _, _ = app.geometry(app.window)
            hints = app.x("xprop", "-id", app.window, "WM_NORMAL_HINTS").stdout
            return all(("program specified %s size: %d by %d" % (kind, w, h)) in hints
                       for kind in ("minimum", "maximum"))
        wait_for("the window's size published as its minimum and maximum", size_hints_fixed)

        first = wait_for("the first room", lambda: [
            uuid for uuid, name in rooms_on_disk(store).items() if name == "My First Room"])[0]

        # The first-run offer, declined: the first room stays empty.
        wait_for("the first-run panel", user.veiled)
        app.click(*SAMPLE_TOGGLE)
        app.click(*FIRST_RUN_ACCEPT)
        wait_for("the first-run panel gone", lambda: not user.veiled())

        # "New Room": the overlay opens; a typed name and Save make the room.
        user.choose(NEW_ROOM)
        wait_for("the room editor", user.overlay_open)
        user.type_name("Hall")
        user.save()
        hall = wait_for("Hall's room.json", lambda: [
            uuid for uuid, name in rooms_on_disk(store).items() if name == "Hall"])[0]
        wait_for("the room editor closed", lambda: not user.veiled())
        if rooms_on_disk(store) != {first: "My First Room", hall: "Hall"}:
            fail("after New Room the store holds %s" % rooms_on_disk(store))

        # Rooms are listed by name. Opening the other room and renaming it
        # through "Edit Room" shows in that room's own folder, so the switch
        # happened: first to "My First Room" (after "Hall"), then back to
        # Hall ("Den" now sorts first).
        for name, renamed in (("Den", {first: "Den", hall: "Hall"}),
                              ("Great Hall", {first: "Den", hall: "Great Hall"})):
            user.open_room(1, 2)
            user.choose(EDIT_ROOM)
            wait_for("the room editor", user.overlay_open)
            user.type_name(name)
            user.save()
            wait_for("the rooms renamed %s" % renamed, lambda: rooms_on_disk(store) == renamed)
            wait_for("the room editor closed", lambda: not user.veiled())
        if os.path.exists(os.path.join(home, ".config")):
            fail("settings written under HOME/.config despite XDG_CONFIG_HOME")
        print("PASS")
    finally:
        finish(app, base)


if __name__ == "__main__":
    main()
