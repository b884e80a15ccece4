"""The home page without the pointer: the search field, the results (scrolling grid and
pages), the bars, driven by the keyboard and checked through a screen reader's view (the
focused control, its description, the events it hears); the focus ring shot on a tile and on a
bar entry. The settings page, edit mode and dialogs from the keyboard are in test_keyboard.py,
whose program session and helpers these tests share."""

import json
import os
import subprocess
import time
import unittest

from harness import App
from test_keyboard import APPS, NOTES, Session, keep_shot, role_of, showing

FIELD = "Search Apps or Web"


def region_changed(a, b, rect, margin=8):
    """Pixels that differ between two shots in a control's rectangle and a band around it
    (screen coordinates; the window sits at the screen's origin)."""
    x, y, w, h = rect
    geometry = f"{w + 2 * margin}x{h + 2 * margin}+{max(0, x - margin)}+{max(0, y - margin)}"
    crops = []
    for path in (a, b):
        out = path + f".{x}_{y}.png"
        subprocess.run(["convert", path, "-crop", geometry, "+repage", out], check=True)
        crops.append(out)
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "3%", *crops, "null:"],
                            capture_output=True, text=True)
    return float(result.stderr.split()[0])


def focus_on(home, name, description=None, timeout=10):
    """Waits until the control with the keyboard focus has this name (and description)."""
    seen = []

    def there():
        now = home.focused()
        seen[:] = [now and (now["name"], now["description"])]
        return bool(now) and now["name"] == name and (
            description is None or now["description"] == description)

    try:
        home.wait_for(there, timeout, f"the focus on '{name}'")
    except AssertionError as e:
        raise AssertionError(f"{e}; it is on {seen}") from None


def listen(home, kind, seconds):
    """Starts listening for the program's accessibility events of one kind, as a screen reader
    does; `heard` returns them once the seconds are over."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_events.py")
    env = {**os.environ, "DISPLAY": f":{home.display}",
           "DBUS_SESSION_BUS_ADDRESS": home.bus_address}
    listener = subprocess.Popen(["/usr/bin/python3", script, str(home.proc.pid), kind,
                                 str(seconds)], env=env, stdout=subprocess.PIPE, text=True)
    assert listener.stdout.readline().strip() == "listening"
    return listener


def heard(listener):
    out, _ = listener.communicate(timeout=60)
    return json.loads(out)


def started(home, app, timeout=10):
    home.wait_for(lambda: os.path.exists(home.marker(app)), timeout, f"{app.name} started")


class HomeKeyboardTest(unittest.TestCase):
    def test_search_and_start_from_the_keyboard(self):
        with Session() as home:
            # The field has the focus at start; Down goes into the results (A to Z).
            focus_on(home, FIELD)
            home.keys("Down")
            focus_on(home, "Calculator")
            home.keys("Right")
            focus_on(home, "Files")
            home.keys("Return")
            started(home, APPS[1])
            # Escape goes back to the field.
            home.keys("Escape")
            focus_on(home, FIELD)
            # The count is a text whose changes a reader hears (no longer the sheet's button).
            listener = listen(home, "object:property-change:accessible-name", 4)
            home.type_text("no")
            self.assertIn({"role": "label", "name": "1 found"}, heard(listener))
            self.assertEqual(role_of(home, "1 found"), "label")
            # Tab goes into the results too; Space starts the app there.
            home.keys("Tab")
            focus_on(home, "Notes")
            home.keys("space")
            started(home, NOTES)
            # Escape: back to the field with the search kept; a second one clears it.
            home.keys("Escape")
            focus_on(home, FIELD)
            self.assertTrue(showing(home, "label", "1 found"))
            home.keys("Escape")
            home.control("push button", "All Apps")
            home.control("push button", "Calculator")

    def test_scrolling_grid_by_keys(self):
        with Session(preferences={"veltohs.home.appsPinned": False}) as home:
            home.keys("Down")
            focus_on(home, "Calculator")
            home.keys("Right", "Right")
            focus_on(home, "Notes")
            time.sleep(0.3)
            on_notes = keep_shot(home, "focus_ring_tile.png")
            home.keys("Right")
            focus_on(home, "Text Editor")
            time.sleep(0.3)
            on_editor = keep_shot(home, "focus_ring_tile_moved.png")
            # The ring goes with the focus: Notes and Text Editor change, Calculator does not.
            for name in ("Notes", "Text Editor"):
                rect = home.control("push button", name)["rect"]
                self.assertGreater(region_changed(on_notes, on_editor, rect), 40, name)
            rect = home.control("push button", "Calculator")["rect"]
            self.assertEqual(region_changed(on_notes, on_editor, rect, margin=0), 0)
            # Up from the first row leaves for the field; End, Home, then Enter.
            home.keys("Up")
            focus_on(home, FIELD)
            home.keys("Down", "End")
            focus_on(home, "Web Browser")
            home.keys("Home")
            focus_on(home, "Calculator")
            home.keys("Return")
            started(home, APPS[0])

    def test_pages_by_keys_and_wheel(self):
        apps = [App(f"App {n:02d}") for n in range(1, 26)]
        # One row of 20 cells a page: 25 apps make two pages.
        with Session(apps, {"veltohs.home.appsPinned": True, "veltohs.home.height.apps": 120},
                     ready="App 01") as home:
            home.keys("Down")
            focus_on(home, "App 01")
            home.keys("Page_Down")
            focus_on(home, "App 21")
            self.assertFalse(showing(home, "push button", "App 01"), "the first page turned")
            home.keys("Page_Up")
            focus_on(home, "App 01")
            # Left from the first column of page 2 goes to the last column of page 1, and Right
            # back; at the very first cell Left goes nowhere.
            home.keys("End")
            focus_on(home, "App 25")
            home.keys("Home", "Left")
            focus_on(home, "App 01")
            home.keys("End", "Left", "Left", "Left", "Left", "Left")
            focus_on(home, "App 20")
            home.keys("Right")
            focus_on(home, "App 21")
            # Escape leaves the pages; the wheel turns them a notch at a time.
            home.keys("Escape")
            focus_on(home, FIELD)
            x, y, w, h = home.control("push button", "App 21")["rect"]
            home.xdotool("mousemove", x + w // 2, y + h // 2)
            home.xdotool("click", "4")
            home.control("push button", "App 01")
            self.assertFalse(showing(home, "push button", "App 21"))
            home.xdotool("click", "5")
            home.control("push button", "App 21")
            # One more notch past the last page changes nothing.
            home.xdotool("click", "5")
            time.sleep(0.5)
            home.control("push button", "App 21")

    def test_bar_entry_by_tab_and_enter(self):
        bars = [{"id": "100", "top": True, "kind": "custom",
                 "packages": [APPS[0].file_id(), APPS[1].file_id(), NOTES.file_id()],
                 "right": []}]
        with Session(preferences={"veltohs.home.bars": json.dumps(bars)}) as home:
            # Tab from the field goes into the results, then on through the top buttons to
            # the bar, which is one stop: its first entry, told with its bar and place.
            home.keys("Tab")
            focus_on(home, "Calculator", "")
            for _ in range(30):
                now = home.focused()
                if now and now["description"].startswith("Top Quick Launch Bar"):
                    break
                home.keys("Tab", delay=0.05)
            focus_on(home, "Calculator", "Top Quick Launch Bar, 1 of 3")
            home.keys("Right")
            focus_on(home, "Files", "Top Quick Launch Bar, 2 of 3")
            time.sleep(0.3)
            on_files = keep_shot(home, "focus_ring_bar_entry.png")
            entry = next(c for c in home.controls() if c["name"] == "Files"
                         and c["description"].startswith("Top"))["rect"]
            home.keys("Left")
            focus_on(home, "Calculator", "Top Quick Launch Bar, 1 of 3")
            time.sleep(0.3)
            on_calculator = keep_shot(home, "focus_ring_bar_entry_moved.png")
            self.assertGreater(region_changed(on_files, on_calculator, entry), 40,
                               "the ring left the entry")
            home.keys("Right")
            focus_on(home, "Files", "Top Quick Launch Bar, 2 of 3")
            home.keys("Return")
            started(home, APPS[1])
            # The bar keeps its place: away with Shift+Tab and back with Tab.
            home.keys("End")
            focus_on(home, "Notes", "Top Quick Launch Bar, 3 of 3")
            home.keys("shift+Tab")
            home.keys("Tab")
            focus_on(home, "Notes", "Top Quick Launch Bar, 3 of 3")



if __name__ == "__main__":
    unittest.main()
