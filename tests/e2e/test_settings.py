"""The settings page in the running program: switching the clock on and resizing the apps are
stored, and after a restart the screen shows what the preferences file says."""

import json
import os
import time
import unittest

from harness import App, HomeScreen

PROGRAM = os.environ["VELTO_PROGRAM"]
APPS = [App("Calculator"), App("Files"), App("Text Editor"), App("Web Browser")]
BACKGROUND = "srgb(18,6,28)"

# Places in the 1280 x 720 window (the layout is fixed by the window size): the Home Screen
# Settings button at the right end of the search row, and on the settings page the back arrow,
# the "Show the clock" row and the app size slider's track.
SETTINGS_BUTTON = (1252, 32)
BACK_ARROW = (28, 32)
CLOCK_ROW = (640, 452)
SLIDER_Y = 588
SLIDER_FROM_X = 40
SLIDER_TO_X = 700


def preferences(home):
    path = os.path.join(home.preferences_folder, "preferences.json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def non_background_rows(home, shot, x0, x1, y0, y1):
    """The rows of a band of the screenshot that hold anything but the page background."""
    rows = []
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 6):
            if home.pixel(shot, x, y) != BACKGROUND:
                rows.append(y)
                break
    return rows


def crop(home, shot, box, name):
    x, y, w, h = box
    out = os.path.join(home.root, name)
    import subprocess
    subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", out], check=True)
    return out


def same_picture(a, b):
    import subprocess
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"],
                            capture_output=True, text=True)
    return result.stderr.strip() == "0"


class SettingsTest(unittest.TestCase):
    def test_clock_and_app_size_survive_a_restart(self):
        shots = os.environ.get("VELTO_SHOTS")
        with HomeScreen(PROGRAM, apps=APPS) as home:
            home.start()
            home.wait_for_window()
            home.wait_until_shown()
            time.sleep(1)
            before = home.screenshot(os.path.join(home.root, "before.png"))

            home.click(*SETTINGS_BUTTON)
            time.sleep(1)
            page = home.screenshot(os.path.join(home.root, "page.png"))
            if shots:
                home.screenshot(os.path.join(shots, "e2e_settings_page.png"))

            home.click(*CLOCK_ROW)
            home.wait_for(lambda: preferences(home).get("veltohs.home.showClock") is True,
                          what="the clock switch stored at once")

            # Drag the app size thumb from the left end to the middle of the track.
            home.xdotool("mousemove", "--window", home.window, SLIDER_FROM_X, SLIDER_Y)
            home.xdotool("mousedown", "1")
            for x in range(SLIDER_FROM_X, SLIDER_TO_X + 1, 60):
                home.xdotool("mousemove", "--window", home.window, x, SLIDER_Y)
                time.sleep(0.05)
            self.assertNotIn("veltohs.home.appScale", preferences(home),
                             "nothing is written while the thumb moves")
            home.xdotool("mouseup", "1")
            home.wait_for(lambda: "veltohs.home.appScale" in preferences(home),
                          what="the app size written on release")
            scale = preferences(home)["veltohs.home.appScale"]
            self.assertGreater(scale, 0.9)
            self.assertLess(scale, 1.6)

            home.click(*BACK_ARROW)
            time.sleep(1.5)
            after = home.screenshot(os.path.join(home.root, "after.png"))
            if shots:
                home.screenshot(os.path.join(shots, "e2e_home_with_clock.png"))
            self.assertEqual(home.close(), 0)
            self.assertNotIn("QML", home.stderr)
            self.assertNotIn("qml:", home.stderr)
            self.assertNotIn("TypeError", home.stderr)

            stored = preferences(home)
            self.assertIs(stored["veltohs.home.showClock"], True)
            self.assertEqual(stored["veltohs.home.appScale"], scale)

            # The apps grew: the band below the search row holds more drawn rows than before.
            self.assertNotEqual(non_background_rows(home, before, 16, 1264, 70, 200),
                                non_background_rows(home, after, 16, 1264, 70, 200))

            root = home.root
            home.owns_root = False

        with HomeScreen(PROGRAM, apps=APPS, keep_home=root) as again:
            try:
                again.start()
                again.wait_for_window()
                again.wait_until_shown()
                time.sleep(1.5)
                restarted = again.screenshot(os.path.join(root, "restarted.png"))
                # Below the clock, the page looks as it did before the restart: same tiles at
                # the same size (the clock's own band is left out: a minute may have passed).
                box = (0, 260, 1280, 440)
                self.assertTrue(same_picture(crop(again, after, box, "a.png"),
                                             crop(again, restarted, box, "b.png")))
                self.assertEqual(again.close(), 0)
                self.assertEqual(preferences(again)["veltohs.home.appScale"], scale)
            finally:
                again.owns_root = True


if __name__ == "__main__":
    unittest.main(verbosity=2)
