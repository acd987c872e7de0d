#!/usr/bin/env python3
"""The standalone application touches JACK only when its settings choose it.

Runs the real application under the display given in DISPLAY (Xvfb) with
fresh data, temporary, home and settings folders, three times: on a fresh
profile, with ALSA saved as its audio device and with JACK saved. No JACK
server runs for it (JACK_DEFAULT_SERVER names one nobody runs, and the client
library may not start one). Checked from the outside once its window shows
(the holder has opened its audio device by then):
- with no JACK chosen, the JACK library is not mapped into the process
  (/proc/<pid>/maps) and the library's complaint about the missing server,
  which any attempt at a client prints, is not in its output;
- with JACK saved, the library is mapped and the complaint printed (JACK lists
  no device), and the application keeps running with its window and leaves
  JACK chosen in its settings;
- on the fresh profile, the audio settings (Options, "Audio/MIDI Settings...")
  open without touching JACK, and JACK picked as "Audio device type:" there
  is loaded and tried, the application running on.

Every wait polls a condition against a generous deadline. Usage:
audio_devices_end_to_end.py <standalone executable>
"""

import os
import sys
import time
from xml.etree import ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standalone_app import App, fail, finish, fresh_environment, prepare_run, wait_for  # noqa: E402

# What the JACK client library prints when a client finds no server.
NO_SERVER = "jack server is not running"

# JUCE's pop-up menus take no click within 250 ms of opening (the release of
# the press that opened them): a user's click comes later than that after the
# menu shows.
MENU_GUARD = 0.3
# The audio settings dialog's "Audio device type:" box, in the dialog.
TYPE_BOX = (325, 27)
# How often a click on a menu is tried.
ATTEMPTS = 3

# (case, the saved audio device or None, whether JACK is chosen, whether JACK
# is then picked in the audio settings)
CASES = (
    ("a fresh profile", None, False, True),
    ("ALSA saved", {"deviceType": "ALSA", "audioOutputDeviceName": "default",
                    "audioInputDeviceName": ""}, False, False),
    ("JACK saved", {"deviceType": "JACK", "audioOutputDeviceName": "system",
                    "audioInputDeviceName": ""}, True, False),
)


def write_settings(path, device):
    """QEL.settings as JUCE's properties file writes it, with `device` as
    the saved audio device."""
    root = ElementTree.Element("PROPERTIES")
    value = ElementTree.SubElement(root, "VALUE", name="audioSetup")
    ElementTree.SubElement(value, "DEVICESETUP", device)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    ElementTree.ElementTree(root).write(path, encoding="UTF-8", xml_declaration=True)


def saved_device_type(path):
    """The device type saved in QEL.settings; None without one."""
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError):
        return None
    for value in root.iter("VALUE"):
        if value.get("name") == "audioSetup":
            setup = value.find("DEVICESETUP")
            return None if setup is None else setup.get("deviceType")
    return None


def jack_mapped(pid):
    with open("/proc/%d/maps" % pid) as maps:
        return any("libjack" in os.path.basename(line.split()[-1])
                   for line in maps if len(line.split()) >= 6)


def windows(app):
    """The application's visible windows by id, with their geometry."""
    listed = app.x("xdotool", "search", "--onlyvisible", "--pid", str(app.process.pid))
    return {w: app.geometry(w) for w in listed.stdout.split()}


def click_at(app, x, y):
    app.x("xdotool", "mousemove", str(x), str(y))
    app.x("xdotool", "click", "1")


def poll(condition, deadline):
    """Whether `condition` comes to hold within `deadline` seconds."""
    began = time.monotonic()
    while not condition():
        if time.monotonic() - began > deadline:
            return False
        time.sleep(0.1)
    return True


def choose_item(app, opener, what, last):
    """Opens a pop-up menu with `opener` and clicks its first item, or its last
    of two, once the menu shows."""
    before = windows(app)
    opener()
    menu = wait_for(what, lambda: [g for w, g in windows(app).items()
                                   if w not in before and g is not None])[0]
    time.sleep(MENU_GUARD)
    w, h, x, y = menu
    click_at(app, x + w // 2, y + (h * 3 // 4 if last else 10))


def pick_jack_in_settings(app, name, log_path):
    def dialog():
        found = app.x("xdotool", "search", "--onlyvisible", "--name", "Audio/MIDI Settings")
        ids = found.stdout.split()
        return ids[0] if ids else None

    def options():
        app.x("xdotool", "mousemove", "--window", app.window, "30", "12")
        app.x("xdotool", "click", "1")

    # A user whose click a busy machine lost clicks again.
    for attempt in range(1, ATTEMPTS + 1):
        choose_item(app, options, "%s: the Options menu" % name, last=False)
        if poll(dialog, 30.0):
            break
        print("%s: the audio settings not shown after attempt %d" % (name, attempt))
    dialog_id = wait_for("%s: the audio settings" % name, dialog, deadline=1.0)
    if jack_mapped(app.process.pid) or NO_SERVER in read(log_path):
        fail("%s: the audio settings touched JACK as they opened" % name)
    _, _, x, y = app.geometry(dialog_id)
    for attempt in range(1, ATTEMPTS + 1):
        choose_item(app, lambda: click_at(app, x + TYPE_BOX[0], y + TYPE_BOX[1]),
                    "%s: the list of device types" % name, last=True)
        if poll(lambda: jack_mapped(app.process.pid), 30.0):
            break
        print("%s: JACK not loaded after attempt %d" % (name, attempt))
    wait_for("%s: JACK loaded once picked" % name, lambda: jack_mapped(app.process.pid),
             deadline=1.0)
    wait_for("%s: the JACK library telling that no server runs" % name,
             lambda: NO_SERVER in read(log_path))
    if app.process.poll() is not None:
        fail("%s: the application ended with status %d" % (name, app.process.returncode))


def read(path):
    with open(path, errors="replace") as f:
        return f.read()


def run_case(executable, base, name, device, jack_chosen, pick_jack):
    folder = os.path.join(base, name.replace(" ", "-"))
    os.makedirs(folder)
    env, _ = fresh_environment(folder)
    env["JACK_DEFAULT_SERVER"] = "qel-e2e-no-server-%d" % os.getpid()
    env["JACK_NO_START_SERVER"] = "1"
    settings = os.path.join(env["XDG_CONFIG_HOME"], "QEL.settings")
    if device is not None:
        write_settings(settings, device)
    log_path = os.path.join(folder, "app.log")
    app = None
    try:
        with open(log_path, "w") as log:
            app = App(executable, env, log)
            wait_for("%s: the application's window" % name, app.find_window)
            mapped = jack_mapped(app.process.pid)
            if jack_chosen:
                if not mapped:
                    fail("%s: the JACK library is not loaded" % name)
                wait_for("%s: the JACK library telling that no server runs" % name,
                         lambda: NO_SERVER in read(log_path))
                if app.process.poll() is not None:
                    fail("%s: the application ended with status %d"
                         % (name, app.process.returncode))
                wait_for("%s: the window still there" % name, app.find_window)
            else:
                if mapped:
                    fail("%s: the JACK library is mapped into the application" % name)
                if NO_SERVER in read(log_path):
                    fail("%s: the application tried a JACK client:\n%s"
                         % (name, read(log_path)))
                if pick_jack:
                    pick_jack_in_settings(app, name, log_path)
            app.stop()
            app = None
        if jack_chosen and saved_device_type(settings) != "JACK":
            fail("%s: the settings name %s after the run, not JACK"
                 % (name, saved_device_type(settings)))
        print("%s: JACK %s" % (name, "loaded, no device" if jack_chosen else
                                "untouched" + (", then picked and loaded" if pick_jack else "")))
    finally:
        if app is not None:
            app.stop()


def main():
    executable, base = prepare_run("audio_devices_end_to_end.py", "audio-devices-")
    try:
        for case in CASES:
            run_case(executable, base, *case)
        print("PASS")
    finally:
        finish(None, base)


if __name__ == "__main__":
    main()
