"""The home page in the running program, driven through its accessibility tree: the grid lists a
made-up Applications folder, two typed words filter it, Enter starts the one listed app, a hide
made in edit mode is undone by "Cancel edits", pinning All Apps asks first, and after a restart
the screen shows what the preferences file holds."""

import json
import os
import shutil
import time
import unittest

from harness import App, HomeScreen

PROGRAM = os.environ["VELTO_PROGRAM"]
LABELS = ["Good Maps", "Mango", "Good", "Notes", "Calculator"] + [
    f"Tool {n:02d}" for n in range(1, 32)]
APPS = [App(label) for label in LABELS]
BY_LABEL = {app.name: app for app in APPS}
# The "Always Visible and Scroll Horizontally" row of the "All Apps" sheet.
PIN_ROW = (600, 450)
SHOTS = os.environ.get("VELTO_SHOTS", "")
# Start with the Edit button on and All Apps scrolling below a shown, unpinned clock.
START_PREFERENCES = {
    "veltohs.home.showEdit": True,
    "veltohs.home.showClock": True,
    "veltohs.home.clockPinned": False,
    "veltohs.home.widgetsPinned": False,
    "veltohs.home.appsPinned": False,
}


def preferences(home):
    return home.preferences()


def launches(home):
    text = preferences(home).get("veltohs.home.launches", "{}")
    try:
        return json.loads(text)
    except ValueError:
        return {}


def shown_buttons(home):
    return {c["name"] for c in home.controls()
            if c["role"] == "push button" and c["showing"] and c["rect"] and c["rect"][2] > 0}


def keep_shot(home, name):
    path = home.screenshot(os.path.join(home.root, name))
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        shutil.copy(path, os.path.join(SHOTS, name))
    return path


class ViewsTest(unittest.TestCase):
    def test_find_start_edit_pin_and_restart(self):
        with HomeScreen(PROGRAM, apps=APPS, accessible=True) as home:
            os.makedirs(home.preferences_folder, exist_ok=True)
            with open(os.path.join(home.preferences_folder, "preferences.json"), "w",
                      encoding="utf-8") as f:
                json.dump(START_PREFERENCES, f)

            home.start()
            home.wait_for_window()
            home.wait_until_shown()
            # The grid shows every app of the folder.
            home.wait_for(lambda: set(LABELS) <= shown_buttons(home), 30, "every app listed")
            keep_shot(home, "views_normal.png")

            # The field has the keyboard from the start: two words filter the list.
            home.type_text("  go   MA ")
            home.control("label", "2 found")
            home.wait_for(lambda: {"Good Maps", "Mango"} <= shown_buttons(home)
                          and "Good" not in shown_buttons(home), what="two words filter")
            home.control("push button", 'Search the web for "go   MA"')
            keep_shot(home, "views_search.png")
            home.key("Escape")
            home.wait_for(lambda: "Good" in shown_buttons(home), what="Escape clears the search")

            # Enter with one listed app starts it, and the launch is recorded.
            home.type_text("mango")
            home.control("label", "1 found")
            home.key("Return")
            mango = BY_LABEL["Mango"]
            home.wait_for(lambda: os.path.exists(home.marker(mango)), what="Mango started")
            home.wait_for(lambda: mango.file_id() in launches(home), what="launch recorded")
            home.key("Escape")

            # A hide made in edit mode is taken back by "Cancel edits".
            home.press("push button", "Edit")
            home.control("push button", "Save and finish editing")
            keep_shot(home, "views_edit.png")
            notes = BY_LABEL["Notes"].file_id()
            home.press("push button", "Notes")
            home.wait_for(lambda: notes in preferences(home).get("veltohs.home.hidden", []),
                          what="Notes hidden at once")
            home.press("push button", "Save and finish editing")
            home.press("push button", "Cancel edits")
            home.wait_for(lambda: notes not in preferences(home).get("veltohs.home.hidden", []),
                          what="the hide cancelled")
            home.wait_for(lambda: "Save and finish editing" not in shown_buttons(home),
                          what="edit mode left")

            # Pinning All Apps from its sheet asks first, then the apps turn into pages.
            time.sleep(0.5)  # the dialog's dimmer fades out
            home.press("push button", "All Apps")
            # The sheet's rows do not reach the accessibility tree of this Qt: its place in the
            # 1280 x 720 window is fixed, so the pin row is clicked where it is drawn.
            time.sleep(1)
            keep_shot(home, "views_all_apps_sheet.png")
            home.click(*PIN_ROW)
            home.control("dialog", "Pin All Apps?")
            home.control("label", "The sections above it are not pinned. "
                                  "Pinning All Apps will also pin Time and Date.")
            home.press("push button", "Pin")
            home.wait_for(lambda: preferences(home).get("veltohs.home.appsPinned") is True,
                          what="All Apps pinned")
            self.assertIs(preferences(home).get("veltohs.home.clockPinned"), True)
            home.key("Escape")
            time.sleep(1)
            keep_shot(home, "views_pinned.png")

            # Hide one app for good: edit, tap it, Save, and keep the changes.
            home.press("push button", "Edit")
            home.press("push button", "Calculator")
            home.press("push button", "Save and finish editing")
            home.press("push button", "Save")
            home.wait_for(lambda: "Save and finish editing" not in shown_buttons(home),
                          what="edit mode saved")
            self.assertEqual(home.close(), 0)
            stored = preferences(home)

            # After a restart the screen shows what the file holds.
            with HomeScreen(PROGRAM, apps=APPS, accessible=True, keep_home=home.root) as again:
                again.start()
                again.wait_for_window()
                again.wait_until_shown()
                expected = set(LABELS) - {"Calculator"}
                again.wait_for(lambda: expected <= shown_buttons(again), 30, "the listed apps")
                self.assertNotIn("Calculator", shown_buttons(again))
                self.assertIn(BY_LABEL["Calculator"].file_id(), stored["veltohs.home.hidden"])
                keep_shot(again, "views_restarted.png")
                self.assertEqual(again.close(), 0)

    def test_tile_dragged_onto_hide_icon_is_hidden(self):
        apps = [App("Alpha"), App("Beta"), App("Gamma")]
        with HomeScreen(PROGRAM, apps=apps, accessible=True) as home:
            home.start()
            home.wait_for_window()
            home.wait_until_shown()
            x, y, w, _ = home.control("push button", "Beta")["rect"]
            # A long press arms the drag; the drop zones show once it moves.
            home.xdotool("mousemove", x + w // 2, y + 30, "mousedown", "1")
            time.sleep(0.9)
            for step in range(1, 6):
                home.xdotool("mousemove", x + w // 2 + 10 * step, y + 30 + 40 * step)
                time.sleep(0.1)
            zx, zy, zw, zh = home.control("panel", "Hide Icon")["rect"]
            here = (x + w // 2 + 50, y + 230)
            held = keep_shot(home, "views_dragging.png")
            # The icon is drawn by the window itself, and goes along with the pointer.
            home.xdotool("mousemove", here[0] + 60, here[1])
            time.sleep(0.3)
            moved = home.screenshot(os.path.join(home.root, "views_dragging_moved.png"))
            self.assertGreater(home.changed_pixels(held, moved, *here), 40)
            self.assertGreater(home.changed_pixels(held, moved, here[0] + 60, here[1]), 40)
            for step in range(1, 6):
                home.xdotool("mousemove", zx + zw // 2 + step, zy + zh // 2 + step)
                time.sleep(0.1)
            home.xdotool("mouseup", "1")
            home.wait_for(lambda: preferences(home).get("veltohs.home.hidden")
                          == [apps[1].file_id()], what="Beta stored as hidden")
            home.wait_for(lambda: "Beta" not in shown_buttons(home), what="Beta leaving the grid")
            self.assertEqual(home.close(), 0)


if __name__ == "__main__":
    unittest.main()
