#!/usr/bin/env python3
"""The standalone application started after its room's folder was renamed.

Runs the real application under the display given in DISPLAY (Xvfb) with a
fresh XDG_DATA_HOME, TMPDIR, HOME and XDG_CONFIG_HOME, and drives it with
real X input (xdotool). A first run makes two rooms, "Hall" and "Booth", and
leaves Hall open; its settings then keep Hall's name beside the session.
With Hall's folder renamed by hand, a second run must show the notice, then
cover the views: "+" and a click where a card's Load button sits change
nothing in the window or on disk. The room menu's Open Room lists Booth;
opening it takes the cover away, and a gesture added then reaches Booth's
room.json.

Every wait polls a condition against a generous deadline; nothing waits for a
fixed time. Usage: no_room_end_to_end.py <standalone executable>
"""

import json
import os
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from room_editor_end_to_end import (EDIT_ROOM, FIRST_RUN_ACCEPT, NEW_ROOM,  # noqa: E402
                                    SAMPLE_TOGGLE, RoomEditorUser, rooms_on_disk)
from standalone_app import (HEADER_BAR, PANEL_FILL, App, fail, finish,  # noqa: E402
                            fresh_environment, near, prepare_run, wait_for)

# The notice's OK button; a point of the header between the status line and
# the room button; a white key of the keyboard (bright unless veiled).
NOTICE_OK = (480, 399)
HEADER_GAP = (888, 15)
WHITE_KEY = (5, 690)
# The gesture list's "+", the first card's place and its Load button.
ADD_BUTTON = (23, 583)
FIRST_CARD = (150, 114)
LOAD_BUTTON = (213, 106)


def settings_values(path):
    """The standalone application's settings, by name; empty while the file
    is missing or does not parse."""
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError):
        return {}
    return {v.get("name"): v.get("val") for v in root.iter("VALUE")}


def white_key(app):
    image = app.grab()
    return image is not None and app.pixel(image, *WHITE_KEY)[0] > 150


def main():
    executable, base = prepare_run("no_room_end_to_end.py", "no-room-")
    app = None
    try:
        env, data = fresh_environment(base)
        settings = os.path.join(env["XDG_CONFIG_HOME"], "QEL.settings")
        store = os.path.join(data, "Talvik", "QEL")
        log = open(os.path.join(base, "app.log"), "w")

        # The first run: "My First Room" renamed to Hall, Booth made, Hall
        # opened again.
        app = App(executable, env, log)
        user = RoomEditorUser(app)
        wait_for("the application's window", app.find_window)
        wait_for("the first room", lambda: list(rooms_on_disk(store).values()) == ["My First Room"])
        wait_for("the first-run panel", user.veiled)
        app.click(*SAMPLE_TOGGLE)
        app.click(*FIRST_RUN_ACCEPT)
        wait_for("the first-run panel gone", lambda: not user.veiled())
        for entry, name in ((EDIT_ROOM, "Hall"), (NEW_ROOM, "Booth")):
            user.choose(entry)
            wait_for("the room editor", user.overlay_open)
            user.type_name(name)
            user.save()
            wait_for("%s on disk" % name, lambda n=name: n in rooms_on_disk(store).values())
            wait_for("the room editor closed", lambda: not user.veiled())
        user.open_room(1, 2)  # Booth, Hall
        hall = [uuid for uuid, name in rooms_on_disk(store).items() if name == "Hall"][0]
        booth = [uuid for uuid, name in rooms_on_disk(store).items() if name == "Booth"][0]
        # The settings keep the open room's name beside the session.
        wait_for("Hall's name in the settings", lambda: settings_values(settings).get("roomUuid")
                 == hall and settings_values(settings).get("roomName") == "Hall")
        app.stop()
        app = None

        os.rename(os.path.join(store, hall), os.path.join(store, "Hall (moved by hand)"))

        def tree():
            result = {}
            for folder, _, files in os.walk(data):
                for name in files:
                    path = os.path.join(folder, name)
                    stat = os.stat(path)
                    result[os.path.relpath(path, data)] = (stat.st_size, stat.st_mtime_ns)
            return result
        before = tree()

        # The second run: the notice over everything, then the cover below
        # the header.
        app = App(executable, env, log)
        user = RoomEditorUser(app)
        wait_for("the application's window", app.find_window)

        def notice_shown():
            image = app.grab()
            return image is not None and near(app.pixel(image, 480, 300), PANEL_FILL) and \
                not near(app.pixel(image, *HEADER_GAP), HEADER_BAR)
        wait_for("the ROOM NOT OPENED notice", notice_shown)
        app.click(*NOTICE_OK)

        def covered():
            image = app.grab()
            return image is not None and near(app.pixel(image, *HEADER_GAP), HEADER_BAR) and \
                not white_key(app) and near(app.pixel(image, 480, 340), PANEL_FILL)
        wait_for("the views covered below the header", covered)

        # "+" and Load reach nothing: the list stays empty. The room menu's
        # popup, opened after the clicks, shows they were handled.
        list_before = app.pixel(app.grab(), *FIRST_CARD)
        app.click(*ADD_BUTTON)
        app.click(*LOAD_BUTTON)
        menu = user.open_menu()
        if app.pixel(app.grab(), *FIRST_CARD) != list_before:
            fail("a click through the cover changed the gesture list")
        # Open Room is offered (its sub-menu opens) and lists Booth alone.
        known = set(user.popups())
        sx, sy = user.entry_point(menu, 1, 4)
        app.x("xdotool", "mousemove", str(sx), str(sy))
        sub = wait_for("the Open Room sub-menu",
                       lambda: [w for w in user.popups() if w not in known])[0]
        if tree() != before:
            fail("the data folder changed while no room was open")
        user.click_entry(sub, 0, 1)
        wait_for("the cover gone once Booth is open", lambda: white_key(app))

        # Everything works as usual: a gesture added reaches Booth's room.json.
        app.click(*ADD_BUTTON)

        def booth_gestures():
            try:
                with open(os.path.join(store, booth, "room.json"), encoding="utf-8") as f:
                    return [g.get("name") for g in json.load(f).get("gestures", [])]
            except (OSError, ValueError):
                return None
        wait_for("the new gesture in Booth's room.json",
                 lambda: booth_gestures() == ["New Gesture"])
        if os.path.exists(os.path.join(store, hall)):
            fail("a folder was made for the room that did not open")
        wait_for("Booth named in the settings",
                 lambda: settings_values(settings).get("roomName") == "Booth")
        print("PASS")
    finally:
        finish(app, base)


if __name__ == "__main__":
    main()
