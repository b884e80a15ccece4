"""The program under hostile conditions: closed in the middle of a cold refresh of thousands of
apps, an icon that is a FIFO, and what an app started from the home screen inherits."""

import json
import os
import shutil
import struct
import subprocess
import time
import unittest
import zlib

from harness import App, HomeScreen

PROGRAM = os.environ["VELTO_PROGRAM"]

# Long enough for a program on a starved machine to notice the request; a program that waits
# for its workers to finish a cold listing takes far longer than this.
EXIT_WAIT = 10


def png(width, height, rgb):
    """A small opaque PNG, written by hand so that the fixture needs nothing but Python."""
    raw = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def themed_apps(root, count):
    """`count` apps, each with an icon of its own in hicolor, so that a first listing exports
    every one of them."""
    icons = os.path.join(root, "share", "icons", "hicolor", "48x48", "apps")
    os.makedirs(icons, exist_ok=True)
    with open(os.path.join(root, "share", "icons", "hicolor", "index.theme"), "w") as f:
        f.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nType=Threshold\n")
    apps = []
    for i in range(count):
        name = f"velto-robust-{i}"
        with open(os.path.join(icons, name + ".png"), "wb") as f:
            f.write(png(48, 48, (i % 256, (i * 7) % 256, 200)))
        apps.append(App(f"Robust App {i:04d}", icon=name))
    return apps


def cached_packages(home):
    try:
        with open(os.path.join(home.home_data_folder, "home_index.json"), encoding="utf-8") as f:
            return [app["p"] for app in json.load(f).get("apps", [])]
    except (OSError, ValueError):
        return []


def exported_icons(home):
    folder = os.path.join(home.home_data_folder, "app_icons")
    try:
        return [n for n in os.listdir(folder) if n.endswith(".png")]
    except OSError:
        return []


class CleanHomeScreen(HomeScreen):
    """Started with no QT_QUICK_CONTROLS_* of the test runner's own, and one variable a user
    might have set."""

    def environment(self):
        env = {k: v for k, v in super().environment().items()
               if not k.startswith("QT_QUICK_CONTROLS_")}
        env["VELTO_E2E_USERS_OWN"] = "kept as it was"
        return env


class RobustnessTest(unittest.TestCase):
    def close_once(self, home):
        """One close request, as a user clicks the close button once; the exit code and the
        seconds it took."""
        started = time.monotonic()
        home._send_delete()
        try:
            home.proc.wait(timeout=EXIT_WAIT)
        except subprocess.TimeoutExpired:
            pass
        elapsed = time.monotonic() - started
        return home.wait_exit(5), elapsed

    def test_closing_during_a_cold_refresh_of_2000_apps_exits_at_once(self):
        with HomeScreen(PROGRAM) as home:
            home.apps = themed_apps(home.root, 2000)
            home._write_apps()
            home.start()
            home.wait_for_window()
            # Close while the workers are exporting icons, well before they are done.
            home.wait_for(lambda: len(exported_icons(home)) >= 20, timeout=60,
                          what="the cold refresh exporting icons")
            self.assertLess(len(exported_icons(home)), 2000)
            code, elapsed = self.close_once(home)
            self.assertEqual(code, 0, home.stderr[-3000:])
            self.assertLess(elapsed, EXIT_WAIT)
            # Whatever icon files exist are whole.
            folder = os.path.join(home.home_data_folder, "app_icons")
            for name in os.listdir(folder):
                self.assertTrue(name.endswith(".png") and ".part" not in name, name)
                with open(os.path.join(folder, name), "rb") as f:
                    data = f.read()
                self.assertTrue(data.startswith(b"\x89PNG") and data.endswith(b"IEND\xaeB`\x82"),
                                name)

    def test_one_close_request_in_the_first_moments_ends_the_program(self):
        # Right after the window maps the program is busiest: its first frame, the first cold
        # refresh, icons being exported. A single request at any of those moments must end it.
        with HomeScreen(PROGRAM) as home:
            home.apps = themed_apps(home.root, 2000)
            home._write_apps()
            for round_, delay in enumerate((0.0, 0.0, 0.05, 0.15, 0.3, 0.6, 1.0, 1.5)):
                with self.subTest(round=round_, delay=delay):
                    # Every start meets a cold refresh.
                    shutil.rmtree(home.home_data_folder, ignore_errors=True)
                    home.start()
                    home.wait_for_window()
                    time.sleep(delay)
                    code, elapsed = self.close_once(home)
                    self.assertEqual(code, 0, home.stderr[-3000:])
                    self.assertLess(elapsed, EXIT_WAIT)

    def test_an_icon_that_is_a_fifo_does_not_stop_the_refresh(self):
        with HomeScreen(PROGRAM) as home:
            fifo = os.path.join(home.root, "fifo-icon.png")
            os.mkfifo(fifo)
            home.apps = themed_apps(home.root, 3) + [App("Fifo Icon", icon=fifo)]
            home._write_apps()
            home.start()
            home.wait_for_window()
            # The refresh ends: every app is in the catalogue, the FIFO one too.
            expected = sorted(app.file_id() for app in home.apps)
            home.wait_for(lambda: sorted(cached_packages(home)) == expected, timeout=30,
                          what="the catalogue with every app")
            # Closed as the other tests close; closing early is tested on its own.
            self.assertEqual(home.close(), 0)

            # A later refresh (the one at the next start) works and sees a new app.
            newcomer = App("Newcomer")
            home.apps.append(newcomer)
            home._write_apps()
            home.start()
            home.wait_for_window()
            home.wait_for(lambda: newcomer.file_id() in cached_packages(home), timeout=30,
                          what="the new app listed by the next refresh")
            self.assertEqual(home.close(), 0)

    def test_a_started_app_gets_the_launchers_environment(self):
        with CleanHomeScreen(PROGRAM, accessible=True) as home:
            probe = App("Env Probe")
            home.apps = [probe]
            home._write_apps()
            written = os.path.join(home.root, "probe-env.txt")
            # The app records its environment instead of the harness's marker.
            with open(os.path.join(home.root, "share", "applications", probe.file_id()), "w") as f:
                f.write("[Desktop Entry]\nType=Application\nName=Env Probe\n"
                        f"Exec=/bin/sh -c 'env > \"{written}.tmp\" && mv \"{written}.tmp\" \"{written}\"'\n")
            home.start()
            home.wait_for_window()
            home.wait_until_shown()
            home.press("push button", "Env Probe")
            home.wait_for(lambda: os.path.exists(written), what="the started app's environment")
            with open(written, encoding="utf-8") as f:
                variables = dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)
            leaked = sorted(k for k in variables if k.startswith("QT_QUICK_CONTROLS_"))
            self.assertEqual(leaked, [])
            self.assertEqual(variables.get("VELTO_E2E_USERS_OWN"), "kept as it was")
            self.assertEqual(variables.get("XDG_DATA_DIRS"), os.path.join(home.root, "share"))
            self.assertEqual(home.close(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
