"""The program without the pointer: the keyboard and a screen reader's actions (AT-SPI) drive
the settings page, edit mode and its dialog, and close every overlay with Escape; each main
screen's accessibility tree names every control and lets each shown one take the focus."""

import json
import os
import shutil
import subprocess
import time
import unittest

import harness
from harness import App

PROGRAM = os.environ["VELTO_PROGRAM"]
APPS = [App(label) for label in ("Calculator", "Files", "Notes", "Text Editor", "Web Browser")]
NOTES = APPS[2]
SHOTS = os.environ.get("VELTO_SHOTS", "")
START_PREFERENCES = {"veltohs.home.showEdit": True, "veltohs.home.showClock": False}

# The roles of controls a user acts on.
CONTROL_ROLES = {"push button", "check box", "radio button", "toggle button", "list item",
                 "menu item", "slider"}


def keep_shot(home, name):
    path = home.screenshot(os.path.join(home.root, name))
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        shutil.copy(path, os.path.join(SHOTS, name))
    return path


def showing(home, role, name):
    return any(c["role"] == role and c["name"] == name and c["showing"]
               and c["rect"] and c["rect"][2] > 0 for c in home.controls())


def changed_pixels(a, b, top=0):
    """Pixels that differ between two shots below `top`; a small fuzz: text antialiasing may
    differ by a shade between two shots."""
    crops = []
    for path in (a, b):
        out = path + f".below{top}.png"
        subprocess.run(["convert", path, "-crop", f"1280x{720 - top}+0+{top}", "+repage", out],
                       check=True)
        crops.append(out)
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "3%", *crops, "null:"],
                            capture_output=True, text=True)
    return float(result.stderr.split()[0])


def role_of(home, name, timeout=20):
    """The role of the first showing control with this name, once there is one."""
    found = []

    def present():
        found[:] = [c["role"] for c in home.controls() if c["name"] == name and c["showing"]
                    and c["rect"] and c["rect"][2] > 0]
        return bool(found)

    home.wait_for(present, timeout, f"a control named '{name}'")
    return found[0]


def faults(home):
    """The shown controls with no name, that cannot take the keyboard focus, or that offer a
    reader no action to run (pressing such a control through the reader changes nothing; the
    flows below check with act() that the actions offered do change something)."""
    found = []
    for c in home.all_controls():
        if c["role"] not in CONTROL_ROLES or not c["showing"] or not c["enabled"]:
            continue
        if not c["rect"] or c["rect"][2] <= 0 or c["rect"][3] <= 0:
            continue
        if not c["name"].strip():
            found.append(f"{c['role']} with no name at {c['rect']}")
        elif not c["focusable"]:
            found.append(f"{c['role']} '{c['name']}' cannot take the focus")
        elif not c["actions"]:
            found.append(f"{c['role']} '{c['name']}' offers no action")
    return found


def tab_to_role(home, role, limit=60):
    """Moves the focus with Tab until a control of this role has it (a control whose name
    changes with its value); returns it."""
    for _ in range(limit):
        now = home.focused()
        if now and now["role"] == role:
            return now
        home.keys("Tab", delay=0.05)
    raise AssertionError(f"Tab never reached a {role}")


def Session(apps=APPS, preferences=None, ready="Notes"):
    """One program on its own display, with the accessibility tree on; started with the given
    apps and preferences (beside the usual ones)."""
    return harness.Session(PROGRAM, apps, {**START_PREFERENCES, **(preferences or {})}, ready)


class KeyboardTest(unittest.TestCase):
    def test_settings_switches_stored_and_escape(self):
        with Session() as home:
            # Ctrl+, opens the settings page.
            home.keys("ctrl+comma")
            row = role_of(home, "Show the clock")
            # The reader's action on a switch row stores the setting, as a tap does.
            home.act(row, "Show the clock")
            home.wait_for(lambda: home.preferences().get("veltohs.home.showClock") is True,
                          what="the clock switch stored")
            self.assertTrue(next(c for c in home.controls()
                                 if c["name"] == "Show the clock")["checked"])
            # Tab reaches a switch row and Space flips it, stored too.
            home.tab_to(row, "Show the flashlight button")
            time.sleep(0.3)
            keep_shot(home, "focus_ring_settings_row.png")
            home.keys("space")
            home.wait_for(lambda: home.preferences().get("veltohs.home.showTorch") is False,
                          what="the flashlight switch stored from the keyboard")
            # The page under the settings page is out of the tree while covered.
            self.assertFalse(showing(home, "push button", "Notes"))
            # Escape closes the page.
            home.keys("Escape")
            home.wait_for(lambda: not showing(home, row, "Show the clock"),
                          what="Escape closes the settings page")
            home.control("push button", "Notes")

    def test_edit_hide_cancel_by_reader_and_keyboard(self):
        with Session() as home:
            # The Save button is out of the tree outside edit mode.
            self.assertFalse(any(c["name"] == "Save and finish editing"
                                 for c in home.controls()))
            # The pointer rests where the Save button will show: entering edit mode does not
            # pop its tooltip by itself; moving the pointer over it does.
            x, y, w, h = home.control("push button", "Edit")["rect"]
            home.xdotool("mousemove", x + w // 2, y + h // 2)
            time.sleep(0.5)
            home.act("push button", "Edit")
            save = home.control("push button", "Save and finish editing")
            time.sleep(1.5)
            self.assertFalse(showing(home, "tool tip", "Save and finish editing"))
            keep_shot(home, "edit_mode_no_tooltip.png")
            sx, sy, sw, sh = save["rect"]
            home.xdotool("mousemove", sx + sw // 2 + 6, sy + sh // 2)
            time.sleep(0.2)
            home.xdotool("mousemove", sx + sw // 2 + 12, sy + sh // 2)
            home.control("tool tip", "Save and finish editing", 5)
            home.xdotool("mousemove", 5, 700)
            home.act("push button", "Notes")
            home.wait_for(lambda: NOTES.file_id() in home.preferences().get(
                "veltohs.home.hidden", []), what="Notes hidden at once")
            home.act("push button", "Save and finish editing")
            home.control("push button", "Cancel edits")
            # Escape closes the dialog and keeps editing.
            home.keys("Escape")
            home.wait_for(lambda: not showing(home, "push button", "Cancel edits"),
                          what="Escape closes the dialog")
            home.control("push button", "Save and finish editing")
            # The dialog again, its actions reached with Tab and pressed with Enter.
            home.act("push button", "Save and finish editing")
            home.tab_to("push button", "Cancel edits")
            time.sleep(0.3)
            keep_shot(home, "focus_ring_dialog_button.png")
            home.keys("Return")
            # The banner is short: looked for first.
            home.wait_for(lambda: any(c["role"] == "alert" and c["name"] == "Edits cancelled."
                                      for c in home.controls()), what="the banner")
            home.wait_for(lambda: NOTES.file_id() not in home.preferences().get(
                "veltohs.home.hidden", []), what="the hide cancelled")
            home.wait_for(lambda: not any(c["name"] == "Save and finish editing"
                                          for c in home.controls()), what="edit mode left")
            # The keyboard is back where it was before the dialog, not nowhere.
            home.wait_for(lambda: (home.focused() or {}).get("name") == "Search Apps or Web",
                          what="the focus back in the search field")

    def test_escape_closes_the_all_apps_sheet(self):
        with Session() as home:
            time.sleep(1)
            before = keep_shot(home, "keyboard_home.png")
            home.act("push button", "All Apps")
            time.sleep(1)
            opened = keep_shot(home, "keyboard_all_apps_sheet.png")
            # A sheet covers a good part of the window; the field's caret may blink meanwhile.
            self.assertGreater(changed_pixels(before, opened), 20000, "the sheet opened")
            # The sheet's rows are in the tree, each named and able to take the focus.
            role_of(home, "Always Visible and Scroll Horizontally", 5)
            self.assertEqual(faults(home), [], "the All Apps sheet")
            home.keys("Escape")
            time.sleep(1)
            closed = keep_shot(home, "keyboard_all_apps_closed.png")
            # Below the search row (whose field no longer has the focus) the page is as before.
            self.assertLess(changed_pixels(before, closed, top=64), 200, "Escape closed the sheet")

    def test_tree_of_the_settings_page_and_dialog(self):
        with Session() as home:
            home.keys("ctrl+comma")
            row = role_of(home, "Show the clock")
            self.assertEqual(faults(home), [], "settings page")
            home.keys("Escape")
            home.wait_for(lambda: not showing(home, row, "Show the clock"),
                          what="settings page closed")
            # The save dialog asks only when something changed: a hide first.
            home.act("push button", "Edit")
            home.act("push button", "Notes")
            home.act("push button", "Save and finish editing")
            home.control("push button", "Cancel edits")
            self.assertEqual(faults(home), [], "the save dialog")
            home.keys("Escape")

    def test_bar_made_through_menus_without_the_pointer(self):
        with Session() as home:
            home.keys("ctrl+comma")
            home.act(role_of(home, "Edit home screen"), "Edit home screen")
            home.act("push button", "Add Quick Launch Bar at the top")
            kind = role_of(home, "Custom Quick Launch")
            self.assertEqual(faults(home), [], "the kind menu")
            home.act(kind, "Custom Quick Launch")
            home.control("push button", "Done")
            # The editor names a top button by its label, not by what a press would do.
            self.assertTrue(showing(home, role_of(home, "Flashlight"), "Flashlight"))
            self.assertEqual(faults(home), [], "the bar editor")
            keep_shot(home, "bar_editor.png")
            home.act(role_of(home, "Files"), "Files")
            home.wait_for(lambda: sum(1 for c in home.controls()
                                      if c["name"] == "Files" and c["showing"]) == 1
                          and showing(home, "push button", "Take off the bar"),
                          what="Files moved onto the bar's list")
            home.act("push button", "Done")
            home.wait_for(lambda: any(
                APPS[1].file_id() in bar.get("packages", [])
                for bar in json.loads(home.preferences().get("veltohs.home.bars", "[]"))),
                what="the bar stored with Files")

    def test_edit_mode_from_the_keyboard(self):
        with Session() as home:
            home.act("push button", "Edit")
            home.control("push button", "Save and finish editing")
            # A tile hides with Return, reached from the field (by Tab) with the arrows.
            for _ in range(60):
                now = home.focused()
                if now and now["name"] == "Search Apps or Web":
                    break
                home.keys("Tab", delay=0.05)
            # Edit mode shows the tools' "Add Widget" tile first, in the same grid as the apps.
            home.keys("Down")
            self.assertEqual(home.focused()["name"], "Add Widget")
            home.keys("Right")
            self.assertEqual(home.focused()["name"], "Calculator")
            home.keys("Right", "Right")
            self.assertEqual(home.focused()["name"], "Notes")
            keep_shot(home, "edit_focus_ring_tile.png")
            home.keys("Return")
            home.wait_for(lambda: NOTES.file_id() in home.preferences().get(
                "veltohs.home.hidden", []), what="Notes hidden from the keyboard")
            # The apps' height handle moves with the arrow keys, stored as a drag is.
            tab_to_role(home, "slider")
            time.sleep(0.3)
            keep_shot(home, "edit_focus_ring_height_handle.png")
            before = home.preferences().get("veltohs.home.height.apps")
            home.keys("Down")
            home.wait_for(lambda: home.preferences().get("veltohs.home.height.apps") != before,
                          what="the apps height stored from the keyboard")
            # The add-bar button opens the kind menu with Return; Escape closes the menu.
            home.tab_to("push button", "Add Quick Launch Bar at the bottom")
            time.sleep(0.3)
            keep_shot(home, "edit_focus_ring_add_bar.png")
            home.keys("Return")
            role = role_of(home, "Custom Quick Launch")
            home.keys("Escape")
            home.wait_for(lambda: not showing(home, role, "Custom Quick Launch"),
                          what="Escape closes the kind menu")
            # Escape leaves edit mode as the Save button does: with changes made, it asks.
            home.keys("Escape")
            home.control("push button", "Cancel edits")
            home.tab_to("push button", "Cancel edits")
            home.keys("Return")
            home.wait_for(lambda: any(c["role"] == "alert" and c["name"] == "Edits cancelled."
                                      for c in home.controls()), what="the banner")
            home.wait_for(lambda: NOTES.file_id() not in home.preferences().get(
                "veltohs.home.hidden", []) and (home.preferences().get(
                "veltohs.home.height.apps") or None) == (before or None), what="the edits cancelled")
            home.wait_for(lambda: not any(c["name"] == "Save and finish editing"
                                          for c in home.controls()), what="edit mode left")

    def test_tree_of_the_home_page(self):
        with Session() as home:
            self.assertEqual(faults(home), [], "home page")
            home.act("push button", "Edit")
            home.control("push button", "Save and finish editing")
            self.assertEqual(faults(home), [], "edit mode")


if __name__ == "__main__":
    unittest.main()
