"""Runs the built home screen as a user would: on its own X display (Xvfb), with temporary XDG
folders and a made-up Applications folder; finds its window, takes screenshots, types and
clicks (xdotool), closes it the way a window manager does (WM_DELETE_WINDOW) and reports the
exit code.

Used by the whole-program tests of every feature:

    with HomeScreen(program, apps=[App("Text Editor"), ...]) as home:
        home.wait_for_window()
        home.screenshot("/tmp/shot.png")
        home.type_text("edit")
        code = home.close()

With accessible=True the program runs on a session bus of its own with its accessibility tree
switched on, and controls are found by role and name:

    with HomeScreen(program, accessible=True) as home:
        home.start(); home.wait_for_window()
        home.press("push button", "Home Screen Settings")
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

import Xlib.error
from Xlib import X, Xatom, display as xdisplay, protocol


@dataclass
class App:
    """One .desktop entry of the made-up Applications folder. Starting it writes a marker file."""

    name: str
    desktop_id: str = ""
    icon: str = ""
    extra: dict = field(default_factory=dict)

    def file_id(self):
        if self.desktop_id:
            return self.desktop_id
        return "org.velto.test." + "".join(c for c in self.name.lower() if c.isalnum()) + ".desktop"


class HomeScreen:
    def __init__(self, program, apps=(), args=(), env=None, keep_home=None, accessible=False):
        self.program = program
        self.accessible = accessible
        self.bus_address = None
        self.bus_pid = None
        self.apps = list(apps)
        self.args = list(args)
        self.extra_env = env or {}
        self.root = keep_home or tempfile.mkdtemp(prefix="velto-e2e-")
        self.owns_root = keep_home is None
        self.xvfb = None
        self.proc = None
        self.display = None
        self.stdout = ""
        self.stderr = ""

    # Folders -----------------------------------------------------------------------------
    @property
    def data_home(self):
        return os.path.join(self.root, "data")

    @property
    def config_home(self):
        return os.path.join(self.root, "config")

    @property
    def markers(self):
        return os.path.join(self.root, "markers")

    @property
    def home_data_folder(self):
        return os.path.join(self.data_home, "VeltoSuite", "HomeScreen")

    @property
    def preferences_folder(self):
        return os.path.join(self.config_home, "Velto Suite", "Velto Suite Home Screen")

    def preferences(self):
        """The stored preferences as the program last wrote them; empty while there are none or
        while the file is being replaced."""
        path = os.path.join(self.preferences_folder, "preferences.json")
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def marker(self, app):
        return os.path.join(self.markers, app.file_id() + ".started")

    def _write_apps(self):
        apps_dir = os.path.join(self.root, "share", "applications")
        os.makedirs(apps_dir, exist_ok=True)
        os.makedirs(self.markers, exist_ok=True)
        for app in self.apps:
            marker = self.marker(app)
            lines = [
                "[Desktop Entry]",
                "Type=Application",
                f"Name={app.name}",
                # The fixture's own command: record that the app was started.
                f"Exec=/bin/sh -c 'echo started > \"{marker}\"'",
            ]
            if app.icon:
                lines.append(f"Icon={app.icon}")
            for k, v in app.extra.items():
                lines.append(f"{k}={v}")
            with open(os.path.join(apps_dir, app.file_id()), "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")

    def environment(self):
        for d in (self.data_home, self.config_home, os.path.join(self.root, "cache"),
                  os.path.join(self.root, "runtime")):
            os.makedirs(d, exist_ok=True)
        os.chmod(os.path.join(self.root, "runtime"), 0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update({
            "DISPLAY": f":{self.display}",
            "HOME": self.root,
            "XDG_DATA_HOME": self.data_home,
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_CACHE_HOME": os.path.join(self.root, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.root, "runtime"),
            "XDG_DATA_DIRS": os.path.join(self.root, "share"),
            "XDG_CURRENT_DESKTOP": "Velto",
            "DBUS_SESSION_BUS_ADDRESS": self.bus_address or "disabled:",
            "QT_QPA_PLATFORM": "xcb",
        })
        if self.accessible:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.pop("QT_QUICK_CONTROLS_STYLE", None)
        env.update(self.extra_env)
        return env

    # Life cycle --------------------------------------------------------------------------
    def __enter__(self):
        # The server picks a free display itself and writes its number: two tests started at
        # once can no longer pick the same free number, the loser's server failing while its
        # program draws on the winner's, which dies with the other test. Without -noreset the
        # server resets when its last client goes, and a program started at that moment (the
        # next start after a kill) is refused and aborts.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "1400x900x24",
             "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        try:
            if not number:
                raise RuntimeError("Xvfb did not start")
            self.display = int(number)
            self._write_apps()
            if self.accessible:
                self._start_bus()
        except BaseException:
            # A set-up that fails takes its display and bus down with it.
            self.__exit__(*sys.exc_info())
            raise
        return self

    def _start_bus(self):
        # A session bus of this display's own: the accessibility bus it starts on demand, and
        # everything on it, ends with it.
        env = {**os.environ, "DISPLAY": f":{self.display}"}
        out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], env=env, check=True, capture_output=True,
                             text=True).stdout.split()
        self.bus_address, self.bus_pid = out[0], int(out[1])
        # Bring the accessibility bus and its registry up before the program looks for them:
        # a program that arrives while they are still starting is never listed.
        self._atspi_tree(0)

    def _atspi_tree(self, pid, *extra):
        return self._atspi_script("atspi_tree.py", str(pid), *extra)

    def _atspi_script(self, name, *args):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
        env = {**os.environ, "DISPLAY": f":{self.display}",
               "DBUS_SESSION_BUS_ADDRESS": self.bus_address}
        out = subprocess.run(["/usr/bin/python3", script, *args], env=env, check=True,
                             capture_output=True, text=True, timeout=60).stdout
        return json.loads(out)

    def start(self):
        self.proc = subprocess.Popen([self.program, *self.args], env=self.environment(),
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        return self

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.bus_pid:
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        if self.xvfb:
            self.xvfb.send_signal(signal.SIGTERM)
            self.xvfb.wait()
        if self.owns_root:
            shutil.rmtree(self.root, ignore_errors=True)
        return False

    def wait_exit(self, timeout=20):
        try:
            out, err = self.proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            # Where every thread stands, so that a program that hangs on its way out says where.
            stacks = subprocess.run(["gdb", "-p", str(self.proc.pid), "-batch", "-ex",
                                     "thread apply all bt 25"], capture_output=True, text=True,
                                    timeout=120).stdout if shutil.which("gdb") else ""
            self.proc.kill()
            out, err = self.proc.communicate()
            raise AssertionError("the program did not exit in time\n" + err[-3000:]
                                 + "\n" + stacks[-12000:])
        self.stdout += out
        self.stderr += err
        return self.proc.returncode

    # The window --------------------------------------------------------------------------
    def _x(self):
        return xdisplay.Display(f":{self.display}")

    def find_window(self, title="Velto Suite Home Screen"):
        d = self._x()
        try:
            net_name = d.intern_atom("_NET_WM_NAME")
            utf8 = d.intern_atom("UTF8_STRING")
            pending = [d.screen().root]
            while pending:
                w = pending.pop()
                try:
                    prop = w.get_full_property(net_name, utf8)
                    name = prop.value.decode() if prop else w.get_wm_name()
                    attrs = w.get_attributes()
                except Exception:
                    continue
                if name == title and attrs.map_state == X.IsViewable:
                    return w.id
                # A window may go between being listed and being asked for its children (a
                # popup or drag window closing): it has none left to search.
                try:
                    pending.extend(w.query_tree().children)
                except Xlib.error.BadWindow:
                    continue
            return None
        finally:
            d.close()

    def wait_for_window(self, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.proc.poll() is not None:
                self.wait_exit()
                raise AssertionError(f"the program ended early ({self.proc.returncode}): {self.stderr}")
            wid = self.find_window()
            if wid:
                self.window = wid
                return wid
            time.sleep(0.1)
        raise AssertionError("no window appeared")

    def geometry(self):
        d = self._x()
        try:
            w = d.create_resource_object("window", self.window)
            g = w.get_geometry()
            return g.width, g.height
        finally:
            d.close()

    def opacity(self):
        d = self._x()
        try:
            w = d.create_resource_object("window", self.window)
            prop = w.get_full_property(d.intern_atom("_NET_WM_WINDOW_OPACITY"), Xatom.CARDINAL)
            return 1.0 if prop is None else prop.value[0] / 0xFFFFFFFF
        finally:
            d.close()

    def wait_until_shown(self, timeout=20):
        """The window is made opaque once its first frame is on screen."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.opacity() > 0.99:
                return
            time.sleep(0.05)
        raise AssertionError("the window never became visible")

    def close(self, timeout=45):
        """Asks the window to close like a window manager does, and returns the exit code. A
        request that arrives while the window is still settling is repeated, as a user would
        click the close button again."""
        deadline = time.time() + timeout
        while True:
            self._send_delete()
            try:
                self.proc.wait(timeout=3)
                break
            except subprocess.TimeoutExpired:
                if time.time() > deadline:
                    break
        return self.wait_exit(5)

    def _send_delete(self):
        d = self._x()
        try:
            w = d.create_resource_object("window", self.window)
            protocols = d.intern_atom("WM_PROTOCOLS")
            delete = d.intern_atom("WM_DELETE_WINDOW")
            event = protocol.event.ClientMessage(window=w, client_type=protocols,
                                                 data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            w.send_event(event)
            # A round trip, not a flush: a busy server that meets the end of this connection
            # before it has run the request drops the request with it, and the close is lost.
            d.sync()
        finally:
            d.close()

    # Input and output --------------------------------------------------------------------
    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True,
                       env={**os.environ, "DISPLAY": f":{self.display}"})

    def click(self, x, y):
        self.xdotool("mousemove", "--window", self.window, x, y, "click", "1")

    def type_text(self, text):
        self.xdotool("type", "--window", self.window, "--delay", "40", text)

    def key(self, *keys):
        self.xdotool("key", "--window", self.window, *keys)

    def screenshot(self, path):
        subprocess.run(["import", "-display", f":{self.display}", "-window", str(self.window), path],
                       check=True)
        return path

    def pixel(self, path, x, y):
        out = subprocess.run(["convert", path, "-format", f"%[pixel:p{{{x},{y}}}]", "info:-"],
                             check=True, capture_output=True, text=True).stdout
        return out.strip()

    def changed_pixels(self, path_a, path_b, x, y, half=16):
        """How many pixels of the square of side 2 * half around (x, y) differ between two
        screenshots of the window."""
        box = f"[{2 * half}x{2 * half}+{x - half}+{y - half}]"
        out = subprocess.run(["compare", "-metric", "AE", path_a + box, path_b + box, "null:"],
                             capture_output=True, text=True)
        return int(float(out.stderr.split()[0]))

    def wait_for(self, predicate, timeout=20, what="condition"):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if predicate():
                return
            time.sleep(0.1)
        raise AssertionError(f"timed out waiting for {what}")

    # The accessibility tree (accessible=True) ------------------------------------------------
    def controls(self):
        """Every named accessible object of the program: role, name, rect, showing, checked."""
        return self._atspi_tree(self.proc.pid)

    def control(self, role, name, timeout=20):
        """The first showing control with this role and name, once it is on screen."""
        found = []

        def present():
            found[:] = [c for c in self.controls()
                        if c["role"] == role and c["name"] == name and c["showing"]
                        and c["rect"] and c["rect"][2] > 0 and c["rect"][3] > 0]
            return bool(found)

        self.wait_for(present, timeout, f"{role} '{name}'")
        return found[0]

    def press(self, role, name, timeout=20):
        """Clicks the middle of a control found by role and name, as a user would."""
        x, y, w, h = self.control(role, name, timeout)["rect"]
        self.xdotool("mousemove", x + w // 2, y + h // 2, "click", "1")

    # Without the pointer: the screen reader's actions and the keyboard ------------------------
    def all_controls(self):
        """Every accessible object of the program, named or not, with its states and actions."""
        return self._atspi_tree(self.proc.pid, "all")

    def _observed(self):
        """What an action may change: the accessibility tree as a user meets it, the stored
        preferences and the apps started."""
        tree = sorted((c["role"], c["name"], c["showing"], c["checked"], c["enabled"],
                       c["selected"]) for c in self.controls())
        started = sorted(os.listdir(self.markers)) if os.path.isdir(self.markers) else []
        return tree, json.dumps(self.preferences(), sort_keys=True), started

    def act(self, role, name, action="", timeout=10):
        """Runs the accessibility action of a control found by role and name, as a screen
        reader does (press, else toggle, unless one is named: "Press", "Toggle"), and waits until
        something a user could notice changes; fails when the action is missing or changes
        nothing."""
        self.control(role, name)
        before = self._observed()
        result = self._atspi_script("atspi_act.py", str(self.proc.pid), role, name, action)
        if not result.get("done"):
            raise AssertionError(f"{role} '{name}': no action {action or '(first)'} done; "
                                 f"it offers {result.get('actions')}")
        self.wait_for(lambda: self._observed() != before, timeout,
                      f"{role} '{name}' to change something")

    def keys(self, *keys, delay=0.15):
        """Presses keys one after another (xdotool names: "Tab", "Return", "ctrl+comma"),
        leaving the program a moment to answer each."""
        for k in keys:
            self.xdotool("key", "--window", self.window, k)
            time.sleep(delay)

    def focused(self):
        """The control that has the keyboard focus, or None."""
        hits = [c for c in self.controls() if c["focused"]]
        return hits[-1] if hits else None

    def tab_to(self, role, name, limit=60, back=False):
        """Moves the focus with Tab (Shift+Tab when `back`) until the control found by role and
        name has it; fails after `limit` presses."""
        for _ in range(limit):
            now = self.focused()
            if now and now["role"] == role and now["name"] == name:
                return now
            self.keys("shift+Tab" if back else "Tab", delay=0.05)
        raise AssertionError(f"Tab never reached {role} '{name}'")


class Session:
    """One program with the accessibility tree on, on its own display: `preferences` are written
    before it starts, it is ready once the push button `ready` shows, and leaving the block closes
    its window, which must end it with code 0. A start that fails takes its program, bus and
    display down with it.

        with Session(program, apps, {"veltohs.home.showEdit": True}, "Notes") as home:
            home.act("push button", "Edit")
    """

    def __init__(self, program, apps, preferences, ready):
        self.home = HomeScreen(program, apps=apps, accessible=True)
        self.preferences = preferences
        self.ready = ready

    def __enter__(self):
        home = self.home.__enter__()
        try:
            os.makedirs(home.preferences_folder, exist_ok=True)
            with open(os.path.join(home.preferences_folder, "preferences.json"), "w",
                      encoding="utf-8") as f:
                json.dump(self.preferences, f)
            home.start()
            home.wait_for_window()
            home.wait_until_shown()
            home.control("push button", self.ready, 30)
        except BaseException:
            self.home.__exit__(*sys.exc_info())
            raise
        return home

    def __exit__(self, *exc):
        try:
            if exc[0] is None:
                code = self.home.close()
                assert code == 0, f"exit code {code}: " + self.home.stderr[-2000:]
        finally:
            self.home.__exit__(*exc)
        return False
