"""The home screen on a made-up Linux desktop: its default browser, mail, files and terminal are
desktop entries of the test's own, registered in mimeapps.list and xdg-terminals.list under the
test's XDG_CONFIG_HOME; starting one writes its argument into a marker file. The program is
driven by the keyboard and the accessibility tree's actions."""

import json
import os
import time
import unittest

from harness import App, HomeScreen

PROGRAM = os.environ["VELTO_PROGRAM"]
APPS = [App("Calculator"), App("Text Editor")]
BARS_KEY = "veltohs.home.bars"

BROWSER, MAIL, FILES, TERMINAL = (f"org.velto.desk.{n}.desktop"
                                  for n in ("browser", "mail", "files", "terminal"))
MIME = {BROWSER: "x-scheme-handler/https;x-scheme-handler/http;",
        MAIL: "x-scheme-handler/mailto;", FILES: "inode/directory;", TERMINAL: ""}


def apps_folder(home):
    return os.path.join(home.root, "share", "applications")


def desktop_marker(home, desktop_id):
    return os.path.join(home.markers, desktop_id + ".args")


def write_entry(home, desktop_id, name, mime=""):
    """A desktop entry whose command writes the argument it was given to its marker file."""
    marker = desktop_marker(home, desktop_id)
    lines = ["[Desktop Entry]", "Type=Application", f"Name={name}",
             f"Exec=/bin/sh -c 'echo \"$1\" > \"{marker}\"' sh %u"]
    if mime:
        lines.append(f"MimeType={mime}")
    os.makedirs(apps_folder(home), exist_ok=True)
    path = os.path.join(apps_folder(home), desktop_id)
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    # Whole or not at all, as a package manager puts it there.
    os.rename(path + ".part", path)
    return path


def made_up_desktop(home):
    for desktop_id, name in ((BROWSER, "Browser"), (MAIL, "Mail"), (FILES, "Files"),
                             (TERMINAL, "Terminal")):
        write_entry(home, desktop_id, name, MIME[desktop_id])
    os.makedirs(home.config_home, exist_ok=True)
    with open(os.path.join(home.config_home, "mimeapps.list"), "w", encoding="utf-8") as f:
        f.write("[Default Applications]\n"
                f"x-scheme-handler/https={BROWSER}\nx-scheme-handler/http={BROWSER}\n"
                f"x-scheme-handler/mailto={MAIL}\ninode/directory={FILES}\n")
    with open(os.path.join(home.config_home, "xdg-terminals.list"), "w", encoding="utf-8") as f:
        f.write(f"{TERMINAL}\n")


def act(home, role, name, timeout=20):
    """The accessibility action of a control found by role and name (a screen reader's press).
    Unlike the harness's act(), it does not wait for a change in the tree: the notification bar
    that some of these presses bring is not in it."""
    home.control(role, name, timeout)
    result = home._atspi_script("atspi_act.py", str(home.proc.pid), role, name, "")
    if not result.get("done"):
        raise AssertionError(f"no {role} '{name}' to act on")


def read_marker(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().strip()
    except OSError:
        return None


def stored_bars(home):
    text = home.preferences().get(BARS_KEY)
    return json.loads(text) if text else []


def banner_shown(home, shot):
    home.screenshot(shot)
    red, green, blue = (int(v) for v in home.pixel(shot, 640, 12).split("(")[1].rstrip(")").split(",")[:3])
    return min(red, green, blue) > 180


def shown(home, name):
    return any(c["name"] == name and c["showing"] for c in home.controls())


class DesktopTest(unittest.TestCase):
    def started(self, home):
        made_up_desktop(home)
        home.start()
        home.wait_for_window()
        home.wait_until_shown()
        home.control("push button", "Calculator", timeout=30)

    def test_web_search_reaches_the_default_browser_encoded(self):
        with HomeScreen(PROGRAM, apps=APPS, accessible=True) as home:
            self.started(home)
            # The search field has the keyboard at start.
            home.type_text("weather & news")
            act(home, "push button", 'Search the web for "weather & news"')
            marker = desktop_marker(home, BROWSER)
            home.wait_for(lambda: read_marker(marker) is not None, what="the browser started")
            self.assertEqual(read_marker(marker), "https://duckduckgo.com/?q=weather%20%26%20news")
            # The query is kept and the field cleared, as without a browser.
            home.wait_for(lambda: home.preferences().get("veltohs.home.webSearches")
                          == ["weather & news"], what="the query in the history")
            self.assertEqual(home.close(), 0)

    def test_restore_default_bars_from_the_desktop_defaults(self):
        with HomeScreen(PROGRAM, apps=APPS, accessible=True) as home:
            self.started(home)
            act(home, "push button", "Home Screen Settings")
            # The row is near the end of the page; rows offer no press action to assistive
            # technology, so the list is scrolled with the wheel and the row clicked.
            home.control("list item", "Edit home screen")
            home.xdotool("mousemove", "--window", home.window, 640, 400,
                         "click", "--repeat", "15", "--delay", "60", "5")
            time.sleep(0.8)
            home.press("list item", "Restore default Quick Launch Bars")
            home.wait_for(lambda: len(stored_bars(home)) == 2 and stored_bars(home)[0]["packages"],
                          what="the default bars stored")
            top, bottom = stored_bars(home)
            self.assertTrue(top["top"])
            self.assertEqual(top["packages"], [BROWSER])
            self.assertFalse(bottom["top"])
            self.assertEqual(bottom["packages"], [FILES, MAIL, TERMINAL])
            home.wait_for(lambda: shown(home, "Default Quick Launch Bars restored"), timeout=10,
                          what="the snack-bar message")
            self.assertEqual(home.close(), 0)

    def test_a_control_that_fails_says_so(self):
        with HomeScreen(PROGRAM, apps=APPS, accessible=True) as home:
            self.started(home)
            # No settings app is installed on this desktop.
            act(home, "push button", "Android Settings")
            # The banner is drawn across the top of the window, over the search row, in the
            # light inverse colour; the page there is dark otherwise.
            shot = os.path.join(home.root, "banner.png")
            home.wait_for(lambda: banner_shown(home, shot), timeout=10, what="the notification")
            # Closed while the banner is still up: its popup must go down with the window.
            self.assertEqual(home.close(), 0)

    def test_apps_installed_and_removed_while_running(self):
        with HomeScreen(PROGRAM, apps=APPS, accessible=True) as home:
            self.started(home)
            time.sleep(2.5)  # past the start-up refresh's throttle
            written = time.time()
            path = write_entry(home, "org.velto.desk.newcomer.desktop", "Newcomer")
            home.control("push button", "Newcomer", timeout=20)
            print(f"new tile shown {time.time() - written:.2f} s after the entry was written")
            os.remove(path)
            home.wait_for(lambda: not shown(home, "Newcomer"), timeout=20,
                          what="the removed app's tile gone")
            self.assertTrue(shown(home, "Calculator"))
            self.assertEqual(home.close(), 0)


if __name__ == "__main__":
    unittest.main()
