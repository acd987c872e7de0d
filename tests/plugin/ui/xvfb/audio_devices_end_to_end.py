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
  JACK chosen in its settings.

Every wait polls a condition against a generous deadline. Usage:
audio_devices_end_to_end.py <standalone executable>
"""

import os
import sys
from xml.etree import ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from standalone_app import App, fail, finish, fresh_environment, prepare_run, wait_for  # noqa: E402

# What the JACK client library prints when a client finds no server.
NO_SERVER = "jack server is not running"

# (case, the saved audio device or None, whether JACK is chosen)
CASES = (
    ("a fresh profile", None, False),
    ("ALSA saved", {"deviceType": "ALSA", "audioOutputDeviceName": "default",
                    "audioInputDeviceName": ""}, False),
    ("JACK saved", {"deviceType": "JACK", "audioOutputDeviceName": "system",
                    "audioInputDeviceName": ""}, True),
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


def read(path):
    with open(path, errors="replace") as f:
        return f.read()


def run_case(executable, base, name, device, jack_chosen):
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
                         lambda: NO_SERVER in read(log_path), deadline=10.0)
                if app.process.poll() is not None:
                    fail("%s: the application ended with status %d"
                         % (name, app.process.returncode))
                wait_for("%s: the window still there" % name, app.find_window, deadline=10.0)
            else:
                if mapped:
                    fail("%s: the JACK library is mapped into the application" % name)
                if NO_SERVER in read(log_path):
                    fail("%s: the application tried a JACK client:\n%s"
                         % (name, read(log_path)))
            app.stop()
            app = None
        if jack_chosen and saved_device_type(settings) != "JACK":
            fail("%s: the settings name %s after the run, not JACK"
                 % (name, saved_device_type(settings)))
        print("%s: JACK %s" % (name, "loaded, no device" if jack_chosen else "untouched"))
    finally:
        if app is not None:
            app.stop()


def main():
    executable, base = prepare_run("audio_devices_end_to_end.py", "audio-devices-")
    try:
        for name, device, jack_chosen in CASES:
            run_case(executable, base, name, device, jack_chosen)
        print("PASS")
    finally:
        finish(None, base)


if __name__ == "__main__":
    main()
