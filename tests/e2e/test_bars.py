"""Quick Launch Bars in the running program: entries dragged with the pointer from one bar onto an
empty custom bar (its left group and its right third) and onto an empty automatic bar (its left
end), stored in the preferences file, and shown again after a restart."""

import json
import os
import time
import unittest

from harness import App, HomeScreen

PROGRAM = os.environ["VELTO_PROGRAM"]
APPS = [App("Alpha"), App("Beta"), App("Gamma")]
BACKGROUND = "srgb(18,6,28)"
KEY = "veltohs.home.bars"

ALPHA, BETA, GAMMA = (f"org.velto.test.{n}.desktop" for n in ("alpha", "beta", "gamma"))
# An empty custom bar at the top, a second custom bar holding the three apps below it, and an
# empty automatic bar at the bottom. Places in the 1280 x 720 window: the bars' rows are 52
# high, the first at y 62 below the search row, the next at y 118, the bottom one at y 662; a
# bar's first entry is centred 34 from the left.
START_BARS = [
    {"id": "100", "top": True, "kind": "custom", "packages": [], "right": []},
    {"id": "300", "top": True, "kind": "custom", "packages": [ALPHA, BETA, GAMMA], "right": []},
    {"id": "200", "top": False, "kind": "often", "cap": 0},
]
TOP_BAR_Y = 88
SOURCE_BAR_Y = 144
BOTTOM_BAR_Y = 688
FIRST_ENTRY_X = 34


def preferences(home):
    return home.preferences()


def stored_bars(home):
    text = preferences(home).get(KEY)
    return {bar["id"]: bar for bar in json.loads(text)} if text else {}


def drag(home, start, end, shot=None):
    """A long press of 500 ms and more, then the pointer moves in steps and lets go. With `shot`,
    a screenshot is taken while the item is held over the end point."""
    home.xdotool("mousemove", *start)
    home.xdotool("mousedown", "1")
    time.sleep(0.8)
    (x0, y0), (x1, y1) = start, end
    for i in range(1, 11):
        home.xdotool("mousemove", round(x0 + (x1 - x0) * i / 10), round(y0 + (y1 - y0) * i / 10))
        time.sleep(0.05)
    home.xdotool("mousemove", x1 + 1, y1)
    time.sleep(0.3)
    if shot:
        home.screenshot(shot)
    home.xdotool("mouseup", "1")
    time.sleep(0.3)


def drawn(home, shot, x0, x1, y):
    """Columns of a line of the screenshot that differ from the bar's empty background."""
    empty = home.pixel(shot, 640, y - 20)
    return [x for x in range(x0, x1, 4) if home.pixel(shot, x, y) not in (empty, BACKGROUND)]


class BarsTest(unittest.TestCase):
    def test_bars_built_by_dragging_survive_a_restart(self):
        shots = os.environ.get("VELTO_SHOTS")
        with HomeScreen(PROGRAM, apps=APPS) as home:
            os.makedirs(home.preferences_folder, exist_ok=True)
            with open(os.path.join(home.preferences_folder, "preferences.json"), "w",
                      encoding="utf-8") as f:
                json.dump({KEY: json.dumps(START_BARS)}, f)
            home.start()
            home.wait_for_window()
            home.wait_until_shown()
            time.sleep(1)

            alpha, beta, gamma = ALPHA, BETA, GAMMA
            source = (FIRST_ENTRY_X, SOURCE_BAR_Y)
            # Alpha onto the empty custom bar's left group; it leaves the bar it came from, and
            # the next entry moves up to the first place.
            drag(home, source, (120, TOP_BAR_Y),
                 shot=os.path.join(shots, "drag_over_custom_bar.png") if shots else None)
            home.wait_for(lambda: stored_bars(home).get("100", {}).get("packages") == [alpha],
                          what="Alpha on the custom bar (the program "
                               + ("runs" if home.proc.poll() is None else f"ended: {home.proc.poll()}")
                               + ")")
            home.wait_for(lambda: stored_bars(home)["300"]["packages"] == [beta, gamma],
                          what="Alpha off its first bar")
            time.sleep(0.5)
            # Beta onto its right third: pinned to the right.
            drag(home, source, (1150, TOP_BAR_Y))
            home.wait_for(lambda: stored_bars(home)["100"].get("right") == [beta],
                          what="Beta pinned right")
            time.sleep(0.5)
            # Gamma onto the left half of the automatic bar: fixed at its left end.
            drag(home, source, (200, BOTTOM_BAR_Y))
            home.wait_for(lambda: stored_bars(home)["200"].get("pinLeft") == gamma,
                          what="Gamma fixed left")
            home.wait_for(lambda: stored_bars(home)["300"]["packages"] == [], what="the first bar emptied")
            time.sleep(0.5)
            home.screenshot(os.path.join(shots or home.root, "bars_normal.png"))
            self.assertEqual(home.close(), 0)

            stored = stored_bars(home)
            self.assertEqual(stored["100"]["packages"], [alpha])
            self.assertEqual(stored["100"]["right"], [beta])
            self.assertEqual(stored["200"]["pinLeft"], gamma)
            self.assertEqual(stored["300"]["packages"], [])

            with HomeScreen(PROGRAM, apps=APPS, keep_home=home.root) as again:
                again.start()
                again.wait_for_window()
                again.wait_until_shown()
                time.sleep(1)
                after = again.screenshot(os.path.join(shots or home.root, "bars_after_restart.png"))
                # The custom bar shows an entry at its left end and one at its right end; the
                # automatic bar shows its left pin beside the hint.
                self.assertTrue(drawn(again, after, 12, 60, TOP_BAR_Y), "no left entry")
                self.assertTrue(drawn(again, after, 1220, 1268, TOP_BAR_Y), "no right entry")
                self.assertTrue(drawn(again, after, 12, 60, BOTTOM_BAR_Y), "no left pin")
                self.assertEqual(stored_bars(again), stored)
                self.assertEqual(again.close(), 0)

    def test_custom_bar_made_through_the_menu_and_filled_from_the_grid(self):
        with HomeScreen(PROGRAM, apps=APPS, accessible=True) as home:
            home.start()
            home.wait_for_window()
            home.wait_until_shown()
            # Pages slide and sheets rise for a moment: each press waits for that to end.
            for role, name in (("push button", "Home Screen Settings"),
                               ("list item", "Edit home screen"),
                               ("push button", "Add Quick Launch Bar at the top"),
                               ("push button", "Custom Quick Launch")):
                home.press(role, name)
                time.sleep(1)
            # The editor: Alpha added from the left with the Add button of its row.
            row = home.control("list item", "Alpha")["rect"]
            add = [c["rect"] for c in home.controls()
                   if c["name"] == "Add" and c["showing"] and c["rect"]
                   and row[1] <= c["rect"][1] < row[1] + row[3]][0]
            home.xdotool("mousemove", add[0] + add[2] // 2, add[1] + add[3] // 2, "click", "1")
            for name in ("Done", "Save and finish editing", "Save"):
                time.sleep(1)
                home.press("push button", name)
            # The desktop's default bars are stored beside it; the new bar is the one with apps.
            home.wait_for(lambda: [b.get("packages") for b in stored_bars(home).values()
                                   if b.get("packages")] == [[ALPHA]],
                          what="the new custom bar holding Alpha")
            # Beta dragged from the grid onto the bar, after Alpha.
            tile = home.control("push button", "Beta")["rect"]
            # The desktop's default top bar is drawn first: the new bar is the one holding Alpha.
            shown = [c for c in home.controls() if c["showing"] and c["rect"]]
            alpha = [c["rect"] for c in shown if c["name"] == "Alpha" and c["rect"][1] < tile[1]][0]
            bar = [c["rect"] for c in shown if c["role"] == "panel" and c["name"] == "Custom"
                   and c["rect"][1] <= alpha[1] + alpha[3] // 2 < c["rect"][1] + c["rect"][3]][0]
            drag(home, (tile[0] + tile[2] // 2, tile[1] + 30), (400, bar[1] + bar[3] // 2))
            home.wait_for(lambda: [b.get("packages") for b in stored_bars(home).values()
                                   if b.get("packages")] == [[ALPHA, BETA]],
                          what="Beta added after Alpha")
            stored = stored_bars(home)
            self.assertEqual(home.close(), 0)

            with HomeScreen(PROGRAM, apps=APPS, keep_home=home.root, accessible=True) as again:
                again.start()
                again.wait_for_window()
                again.wait_until_shown()
                self.assertEqual(stored_bars(again), stored)
                # Both entries are on the bar, named by their apps.
                entries = [c for c in again.controls() if c["name"] in ("Alpha", "Beta")
                           and c["showing"] and c["rect"] and c["rect"][1] < 190]
                self.assertEqual(sorted(c["name"] for c in entries), ["Alpha", "Beta"])
                self.assertEqual(again.close(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
