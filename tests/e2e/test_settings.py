"""The settings page in the running program: switching the clock on and resizing the apps are
stored, and after a restart the screen shows what the preferences file says."""

import os
import subprocess
import time
import unittest

from harness import App, HomeScreen

PROGRAM = os.environ["VELTO_PROGRAM"]
APPS = [App("Calculator"), App("Files"), App("Text Editor"), App("Web Browser")]

# Places in the 1280 x 720 window (the layout is fixed by the window size): the Home Screen
# Settings button at the right end of the search row, and on the settings page the back arrow,
# the "Show the clock" row and the app size slider's track.
SETTINGS_BUTTON = (1252, 32)
BACK_ARROW = (24, 32)
CLOCK_ROW = (640, 516)
SLIDER_Y = 668
SLIDER_FROM_X = 312
SLIDER_TO_X = 900


def preferences(home):
    return home.preferences()


def content_box(shot, top, bottom=720):
    """The box (x, y, width, height) around everything drawn between `top` and `bottom` on the
    page background, in window coordinates."""
    out = subprocess.run(
        ["convert", shot, "-crop", f"1280x{bottom - top}+0+{top}", "+repage", "-fuzz", "3%",
         "-bordercolor", "#12061C", "-border", "1", "-format", "%@", "info:-"],
        check=True, capture_output=True, text=True).stdout.strip()
    size, x, y = out.split("+")
    w, h = size.split("x")
    return int(x) - 1, int(y) - 1 + top, int(w), int(h)


def crop(shot, box, out):
    x, y, w, h = box
    subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", out], check=True)
    return out


def same_picture(a, b):
    # A small fuzz: text antialiasing may differ by a shade between two runs.
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "3%", a, b, "null:"],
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
            time.sleep(0.5)
            self.assertEqual(preferences(home)["veltohs.home.appScale"], 0.6,
                             "nothing is written while the thumb moves")
            home.xdotool("mouseup", "1")
            home.wait_for(lambda: preferences(home)["veltohs.home.appScale"] != 0.6,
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
            # The QML modules load without a cycle between their files and without two
            # enumerations registering the same key.
            self.assertNotIn("Cyclic dependency", home.stderr)
            self.assertNotIn("Previously registered enum", home.stderr)

            stored = preferences(home)
            self.assertIs(stored["veltohs.home.showClock"], True)
            self.assertEqual(stored["veltohs.home.appScale"], scale)

            # Between the bars (the desktop's default bars now draw a band across the window at
            # the top and the bottom): before, only the app tiles; after, the clock over the
            # tiles, which grew with the scale.
            below_before = content_box(before, 120, 655)
            below_after = content_box(after, 120, 655)
            self.assertGreater(below_after[2], below_before[2] * 1.3)
            self.assertGreater(below_after[3], below_before[3])

            root = home.root
            home.owns_root = False

        with HomeScreen(PROGRAM, apps=APPS, keep_home=root) as again:
            try:
                again.start()
                again.wait_for_window()
                again.wait_until_shown()
                time.sleep(1.5)
                restarted = again.screenshot(os.path.join(root, "restarted.png"))
                if shots:
                    again.screenshot(os.path.join(shots, "e2e_restarted.png"))
                # The restarted page draws what was shown before it ended: the same box of
                # content, and the same pixels below the clock's band (a minute may have passed).
                self.assertEqual(content_box(restarted, 64)[2:], content_box(after, 64)[2:])
                # Under the clock, which sits under the default top bar, and above the bottom bar.
                band = (0, 165, 1280, 490)
                self.assertTrue(same_picture(crop(after, band, os.path.join(root, "a.png")),
                                             crop(restarted, band, os.path.join(root, "b.png"))))
                self.assertEqual(again.close(), 0)
                self.assertEqual(preferences(again)["veltohs.home.appScale"], scale)
            finally:
                again.owns_root = True


if __name__ == "__main__":
    unittest.main(verbosity=2)
