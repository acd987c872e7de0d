"""The real standalone application in a window under Xvfb, for the end-to-end
tests: finding its window, reading its pixels and giving it real X input
(xdotool), in editor coordinates. Every wait polls a condition against a
generous deadline.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

EDITOR_W, EDITOR_H = 960, 700
DEADLINE = 120.0

PANEL_FILL = (0x14, 0x18, 0x21)
HEADER_BAR = (0x1A, 0x20, 0x29)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition, deadline=DEADLINE, interval=0.1):
    """Polls `condition` until it holds; `what` names it, or is a function
    that tells it (with what was last seen) when the deadline passes."""
    began = time.monotonic()
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() - began > deadline:
            fail("%s: not within %.0f s" % (what() if callable(what) else what, deadline))
        time.sleep(interval)


class App:
    def __init__(self, executable, env, log, preexec_fn=None):
        """`preexec_fn` runs in the child before the application starts (to
        set what it inherits, such as a signal's disposition)."""
        self.process = subprocess.Popen([executable], env=env, stdout=log, stderr=log,
                                        preexec_fn=preexec_fn)
        self.window = None
        self.env = env

    def x(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True)

    def find_window(self):
        if self.process.poll() is not None:
            fail("the application ended with status %d" % self.process.returncode)
        result = self.x("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid))
        for line in result.stdout.split():
            geometry = self.geometry(line)
            if geometry and geometry[0] >= EDITOR_W and geometry[1] >= EDITOR_H:
                self.window = line
                return True
        return False

    def geometry(self, window):
        result = self.x("xwininfo", "-id", window)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.splitlines():
            line = line.strip()
            for key in ("Width:", "Height:", "Absolute upper-left X:", "Absolute upper-left Y:"):
                if line.startswith(key):
                    values[key] = int(line[len(key):].strip())
        return (values.get("Width:", 0), values.get("Height:", 0),
                values.get("Absolute upper-left X:", 0), values.get("Absolute upper-left Y:", 0))

    def editor_origin(self):
        """The editor lies at the bottom of the window, centred across it
        (below the title bar, inside any border)."""
        w, h, _, _ = self.geometry(self.window)
        border = (w - EDITOR_W) // 2
        return border, h - EDITOR_H - border

    def grab(self):
        """The window's pixels as (width, height, bytes RGB)."""
        w, h, _, _ = self.geometry(self.window)
        result = subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"],
                                env=self.env, capture_output=True)
        if result.returncode != 0 or len(result.stdout) < w * h * 3:
            return None
        return w, h, result.stdout

    def pixel(self, image, ex, ey):
        """The colour at editor coordinates (ex, ey)."""
        w, _, data = image
        ox, oy = self.editor_origin()
        i = ((oy + ey) * w + (ox + ex)) * 3
        return tuple(data[i:i + 3])

    def region(self, box, image=None):
        """The pixels of an editor rectangle (x0, y0, x1, y1), row by row, as
        RGB bytes; none when the window cannot be read."""
        image = image or self.grab()
        if image is None:
            return None
        w, _, data = image
        ox, oy = self.editor_origin()
        x0, y0, x1, y1 = box
        return b"".join(data[((oy + y) * w + ox + x0) * 3:((oy + y) * w + ox + x1) * 3]
                        for y in range(y0, y1))

    def veiled(self, image=None):
        """Whether something covers the editor (an overlay or a panel veils
        its header); none when the window cannot be read."""
        image = image or self.grab()
        return image is not None and not near(self.pixel(image, 480, 15), HEADER_BAR)

    def first_run_panel_shown(self):
        """The first-run panel's card (540 x 150, centred) over the veiled
        window: its button takes a click from now on."""
        image = self.grab()
        return image is not None and self.veiled(image) and \
            near(self.pixel(image, 480, 285), PANEL_FILL)

    def drop(self, tool, ex, ey, *paths):
        """Drops files at editor coordinates (ex, ey) as a file manager does,
        through the XDND drag source `tool`; returns its exit status and what
        it printed."""
        ox, oy = self.editor_origin()
        result = self.x(tool, self.window, str(ox + ex), str(oy + ey), *paths)
        return result.returncode, (result.stdout + result.stderr).strip()

    def click(self, ex, ey, hold=None):
        ox, oy = self.editor_origin()
        self.x("xdotool", "mousemove", "--window", self.window, str(ox + ex), str(oy + ey))
        if hold is None:
            self.x("xdotool", "click", "1")
            return
        self.x("xdotool", "mousedown", "1")
        try:
            hold()
        finally:
            self.x("xdotool", "mouseup", "1")

    def drag(self, start, end, steps=10):
        """Presses at editor coordinates `start`, moves to `end` in `steps`
        and lets go."""
        ox, oy = self.editor_origin()
        self.x("xdotool", "mousemove", "--window", self.window, str(ox + start[0]),
               str(oy + start[1]))
        self.x("xdotool", "mousedown", "1")
        for step in range(1, steps + 1):
            px = start[0] + (end[0] - start[0]) * step // steps
            py = start[1] + (end[1] - start[1]) * step // steps
            self.x("xdotool", "mousemove", "--window", self.window, str(ox + px), str(oy + py))
        self.x("xdotool", "mouseup", "1")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def read_room_json(folder):
    """The room.json of a room folder as it reads; none when it does not."""
    try:
        with open(os.path.join(folder, "room.json"), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def near(a, b, tolerance=6):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def prepare_run(script, prefix, helpers=()):
    """Checks the command line and the X tools; returns the standalone
    executable and a fresh folder for this run (under $QEL_TEST_TMP when the
    test runner sets it). `helpers` names the further executables the
    command line gives after the standalone's (sys.argv[2:])."""
    if len(sys.argv) != 2 + len(helpers) or "DISPLAY" not in os.environ:
        fail("usage: %s <standalone executable>%s, under a display"
             % (script, "".join(" <%s>" % h for h in helpers)))
    executable = os.path.abspath(sys.argv[1])
    for tool in ("xdotool", "xwininfo", "import"):
        if shutil.which(tool) is None:
            fail("%s is missing: run tools/setup.sh" % tool)
    parent = os.environ.get("QEL_TEST_TMP") or tempfile.gettempdir()
    os.makedirs(parent, exist_ok=True)
    return executable, tempfile.mkdtemp(prefix=prefix, dir=parent)


def fresh_environment(base):
    """The environment of an application that starts on a new computer: its
    own data, temporary, home and settings folders under `base`. Returns the
    environment and the data folder."""
    data, tmp, home = (os.path.join(base, d) for d in ("data", "tmp", "home"))
    for folder in (data, tmp, home):
        os.makedirs(folder)
    env = dict(os.environ)
    env.update({"XDG_DATA_HOME": data, "TMPDIR": tmp, "HOME": home,
                "XDG_CONFIG_HOME": os.path.join(home, ".config")})
    return env, data


def finish(app, base):
    """Stops the application and removes the run's folder (kept when
    QEL_KEEP_E2E is set)."""
    if app is not None:
        app.stop()
    if os.environ.get("QEL_KEEP_E2E") is None:
        shutil.rmtree(base, ignore_errors=True)
    else:
        print("kept " + base)
