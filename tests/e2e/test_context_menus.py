"""Context menus in the running program: what a drag offers, reached without dragging. Each menu
is opened from the keyboard (Shift+F10, the Menu key), with a right click, or through a screen
reader's press; its rows are run through the accessibility tree or the keyboard; the result is
checked in the stored preferences and on screen, and Escape gives the focus back to the control.
"""

import datetime
import json
import os
import shutil
import time
import unittest

import harness
from harness import App

PROGRAM = os.environ["VELTO_PROGRAM"]
APPS = [App("Alpha"), App("Beta"), App("Gamma")]
ALPHA, BETA, GAMMA = (app.file_id() for app in APPS)
SHOTS = os.environ.get("VELTO_SHOTS", "")
BARS_KEY = "veltohs.home.bars"
# A custom bar at the top holding Alpha and Gamma, and an empty custom bar at the bottom.
START_BARS = [
    {"id": "100", "top": True, "kind": "custom", "packages": [ALPHA, GAMMA], "right": []},
    {"id": "200", "top": False, "kind": "custom", "packages": [], "right": []},
]
TOP_BAR = "Top Quick Launch Bar"
BOTTOM_BAR = "Bottom Quick Launch Bar"


def keep_shot(home, name):
    path = home.screenshot(os.path.join(home.root, name))
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        shutil.copy(path, os.path.join(SHOTS, name))
    return path


def stored_bars(home):
    text = home.preferences().get(BARS_KEY)
    return {bar["id"]: bar for bar in json.loads(text)} if text else {}


def stored_list(home, key):
    value = home.preferences().get(key, [])
    return json.loads(value) if isinstance(value, str) else value


def shown(home, role, name):
    return [c for c in home.controls() if c["role"] == role and c["name"] == name
            and c["showing"] and c["rect"] and c["rect"][2] > 0]


def menu_rows(home):
    return [c["name"] for c in home.controls()
            if c["role"] == "menu item" and c["showing"] and c["rect"] and c["rect"][2] > 0]


def wait_menu(home, row):
    home.wait_for(lambda: row in menu_rows(home), 10, f"the menu row '{row}'")


def to_bar_entry(home, name, limit=40):
    """Gives the keyboard focus to a bar entry: Tab to its bar (a bar is one stop), then the
    arrows along it, as a keyboard user does."""
    last = None
    for _ in range(limit):
        now = home.focused() or {}
        on_bar = "Quick Launch Bar" in (now.get("description") or "")
        if on_bar and now.get("name") == name:
            return now
        # Along the bar until its end (where Right moves nothing), then on to the next stop.
        along = on_bar and (now.get("name"), now.get("description")) != last
        last = (now.get("name"), now.get("description"))
        home.keys("Right" if along else "Tab", delay=0.05)
    raise AssertionError(f"the keyboard never reached the bar entry '{name}'")


def wait_closed(home):
    home.wait_for(lambda: not menu_rows(home), 10, "the menu closed")


def Session(preferences=None):
    """One program with the accessibility tree on, started on the bars above."""
    return harness.Session(PROGRAM, APPS, {"veltohs.home.showEdit": True,
                                           BARS_KEY: json.dumps(START_BARS),
                                           **(preferences or {})}, "Beta")


class ContextMenusTest(unittest.TestCase):
    def test_app_tile_added_at_a_position_and_hidden(self):
        with Session() as home:
            # A right click opens the menu and gives the tile the focus.
            x, y, w, h = home.control("push button", "Beta")["rect"]
            home.xdotool("mousemove", x + w // 2, y + h // 2, "click", "3")
            wait_menu(home, f"Add to {TOP_BAR}")
            self.assertEqual(menu_rows(home), [
                f"Add to {TOP_BAR}", f"Add to {TOP_BAR} at a position…", f"Pin right on {TOP_BAR}",
                f"Add to {BOTTOM_BAR}", f"Add to {BOTTOM_BAR} at a position…",
                f"Pin right on {BOTTOM_BAR}", "Hide Icon", "App Info"])
            keep_shot(home, "context_menu_app.png")
            # Escape closes it and the focus is back on the tile.
            home.keys("Escape")
            wait_closed(home)
            home.wait_for(lambda: (home.focused() or {}).get("name") == "Beta", 10,
                          "the focus back on Beta")

            # Shift+F10 opens it again; the picker of positions is a second menu, run from
            # the keyboard: its first row has the focus.
            home.keys("shift+F10")
            wait_menu(home, f"Add to {TOP_BAR} at a position…")
            home.act("menu item", f"Add to {TOP_BAR} at a position…")
            wait_menu(home, "Position 3")
            self.assertEqual(menu_rows(home), ["Position 1", "Position 2", "Position 3"])
            keep_shot(home, "context_menu_positions.png")
            home.keys("Down", "Return")
            home.wait_for(lambda: stored_bars(home)["100"]["packages"] == [ALPHA, BETA, GAMMA],
                          what="Beta stored at the second place")
            wait_closed(home)
            # On screen: the bar now holds Beta beside the grid's tile.
            home.wait_for(lambda: len(shown(home, "push button", "Beta")) == 2,
                          what="Beta on the bar")

            # The Menu key, on the tile that has the focus again: hidden, as the zone hides.
            home.wait_for(lambda: (home.focused() or {}).get("name") == "Beta", 10,
                          "the focus back on Beta")
            home.keys("Menu")
            wait_menu(home, "Hide Icon")
            home.act("menu item", "Hide Icon")
            home.wait_for(lambda: BETA in stored_list(home, "veltohs.home.hidden"),
                          what="Beta stored as hidden")
            # Hidden from All Apps; it stays on its bar, as after a drop on the zone.
            home.wait_for(lambda: len(shown(home, "push button", "Beta")) == 1,
                          what="Beta gone from All Apps")
            self.assertEqual(stored_bars(home)["100"]["packages"], [ALPHA, BETA, GAMMA])

    def test_bar_entry_moved_and_removed(self):
        with Session() as home:
            # A bar is reached with Tab and its entries with the arrows.
            to_bar_entry(home, "Gamma")
            home.keys("Menu")
            wait_menu(home, "Move left")
            self.assertEqual(menu_rows(home)[:3], ["Move left", "Move right", "Pin right"])
            keep_shot(home, "context_menu_bar_entry.png")
            home.act("menu item", "Move left")
            home.wait_for(lambda: stored_bars(home)["100"]["packages"] == [GAMMA, ALPHA],
                          what="Gamma moved left")

            # To the other bar: it leaves this one, as a drop on another bar does.
            to_bar_entry(home, "Alpha")
            home.keys("shift+F10")
            wait_menu(home, f"Move to {BOTTOM_BAR}")
            home.act("menu item", f"Move to {BOTTOM_BAR}")
            home.wait_for(lambda: stored_bars(home)["200"]["packages"] == [ALPHA]
                          and stored_bars(home)["100"]["packages"] == [GAMMA],
                          what="Alpha moved to the bottom bar")

            # Off the bar, as a drop where nothing takes it, told by the banner with its way
            # back.
            to_bar_entry(home, "Gamma")
            home.keys("shift+F10")
            wait_menu(home, "Remove from the bar")
            home.act("menu item", "Remove from the bar")
            home.wait_for(lambda: shown(home, "alert", "Removed Gamma from the bar")
                          and shown(home, "push button", "Undo"), what="the removal's banner")
            keep_shot(home, "bar_entry_removed_banner.png")
            home.wait_for(lambda: stored_bars(home)["100"]["packages"] == [],
                          what="Gamma off the bar")
            home.wait_for(lambda: len(shown(home, "push button", "Gamma")) == 1,
                          what="Gamma gone from the bar on screen")

    def test_top_button_added_to_a_bar(self):
        with Session({"veltohs.home.showRefresh": True}) as home:
            # Dragged with the pointer, a top button shows its glyph under the pointer.
            x, y, w, h = shown(home, "push button", "Refresh")[0]["rect"]
            home.xdotool("mousemove", x + w // 2, y + h // 2, "mousedown", "1")
            time.sleep(0.9)
            for step in range(1, 6):
                home.xdotool("mousemove", x + w // 2 - 20 * step, y + h // 2 + 30 * step)
                time.sleep(0.1)
            here = (x + w // 2 - 100, y + h // 2 + 150)
            held = keep_shot(home, "drag_top_button_glyph.png")
            # The glyph is drawn by the window itself, and goes along with the pointer.
            home.xdotool("mousemove", here[0] + 60, here[1])
            time.sleep(0.3)
            moved = home.screenshot(os.path.join(home.root, "drag_top_button_moved.png"))
            self.assertGreater(home.changed_pixels(held, moved, *here), 40)
            self.assertGreater(home.changed_pixels(held, moved, here[0] + 60, here[1]), 40)
            for step in range(4, -1, -1):
                home.xdotool("mousemove", x + w // 2 - 20 * step, y + h // 2 + 30 * step)
                time.sleep(0.1)
            # Let go where it started: nothing takes it, and nothing is stored.
            home.xdotool("mouseup", "1")
            time.sleep(0.5)
            home.tab_to("push button", "Refresh")
            home.keys("Menu")
            wait_menu(home, f"Pin right on {BOTTOM_BAR}")
            # Top buttons go on custom bars only, and are never hidden.
            self.assertNotIn("Hide Icon", menu_rows(home))
            home.act("menu item", f"Pin right on {BOTTOM_BAR}")
            home.wait_for(lambda: stored_bars(home)["200"].get("right") == ["top:refresh"],
                          what="Refresh pinned right on the bottom bar")
            home.wait_for(lambda: len(shown(home, "push button", "Refresh")) == 2,
                          what="Refresh shown on the bar")

    def test_date_moved_in_edit_mode(self):
        with Session({"veltohs.home.showClock": True}) as home:
            home.act("push button", "Edit")
            weekday = datetime.date.today().strftime("%A") + ", "
            dates = []

            def date_shown():
                dates[:] = [c["name"] for c in home.controls() if c["role"] == "push button"
                            and c["name"].startswith(weekday) and c["showing"]]
                return bool(dates)

            home.wait_for(date_shown, what="the date in edit mode")
            beside = home.preferences().get("veltohs.home.dateBesideTime", True)
            row = "Put the date " + ("under" if beside else "beside") + " the time"
            # A screen reader's press opens the menu; a row moves the date.
            home.act("push button", dates[0])
            wait_menu(home, row)
            keep_shot(home, "context_menu_date.png")
            home.act("menu item", row)
            home.wait_for(lambda: home.preferences().get("veltohs.home.dateBesideTime")
                          is (not beside), what="the date's place stored")
            # From the keyboard, back again: the date takes the focus by Tab.
            home.tab_to("push button", dates[0])
            home.keys("shift+F10")
            back = "Put the date " + ("beside" if beside else "under") + " the time"
            wait_menu(home, back)
            home.keys("Return")
            home.wait_for(lambda: home.preferences().get("veltohs.home.dateBesideTime") is beside,
                          what="the date back in its place")


if __name__ == "__main__":
    unittest.main()
