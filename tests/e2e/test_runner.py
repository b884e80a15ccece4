"""The program as a whole: its window, and how it ends."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness import App, HomeScreen

PROGRAM = os.environ["VELTO_PROGRAM"]


class RunnerTest(unittest.TestCase):
    def test_window_title_size_and_clean_exit(self):
        with HomeScreen(PROGRAM, apps=[App("Text Editor")]) as home:
            home.start()
            home.wait_for_window()
            home.wait_until_shown()
            self.assertEqual(home.geometry(), (1280, 720))
            shot = home.screenshot(os.path.join(home.root, "window.png"))
            # The page background is drawn, not an empty window.
            self.assertEqual(home.pixel(shot, 5, 700), "srgb(18,6,28)")
            self.assertEqual(home.close(), 0)

    def test_arguments_after_the_program_path_reach_the_app(self):
        # In order and byte for byte: non-ASCII, an empty one, spaces, quotes and a backslash.
        args = ["--first", "zwei ü", "", "🚀 drei", 'vier "4" \\ fünf']
        with HomeScreen(PROGRAM, args=args,
                        env={"QT_LOGGING_RULES": "velto.app.debug=true"}) as home:
            home.start()
            home.wait_for_window()
            self.assertEqual(home.close(), 0)
            tag = "app: entry-point arguments "
            lines = [l.split(tag, 1)[1] for l in home.stderr.splitlines() if tag in l]
            self.assertEqual(len(lines), 1, home.stderr[-3000:])
            self.assertEqual(json.loads(lines[0]), args)

    def test_exit_code_1_without_data_folder(self):
        work = tempfile.mkdtemp(prefix="velto-nodata-")
        try:
            program = os.path.join(work, "velto_suite_home_screen")
            bin_dir = os.path.dirname(PROGRAM)
            shutil.copy(PROGRAM, program)
            for lib in os.listdir(bin_dir):
                if lib.endswith(".so"):
                    shutil.copy(os.path.join(bin_dir, lib), work)
            with HomeScreen(program) as home:
                home.start()
                code = home.wait_exit()
                self.assertEqual(code, 1)
                lines = [l for l in home.stderr.splitlines() if l.startswith("velto_suite_home_screen:")]
                self.assertEqual(len(lines), 1, home.stderr)
                self.assertIn("data", lines[0])
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def test_controls_are_found_by_role_and_name(self):
        with HomeScreen(PROGRAM, apps=[App("Text Editor")], accessible=True) as home:
            home.start()
            home.wait_for_window()
            home.wait_until_shown()
            x, y, w, h = home.control("push button", "Text Editor")["rect"]
            # Positions are on the screen, inside the window placed at (10, 10).
            self.assertTrue(10 <= x and x + w <= 1290 and 10 <= y and y + h <= 730, (x, y, w, h))
            home.press("push button", "Text Editor")
            home.wait_for(lambda: os.path.exists(home.marker(App("Text Editor"))),
                          what="the app started by pressing its tile")
            self.assertEqual(home.close(), 0)

    def test_no_display_says_how_to_run_it(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        result = subprocess.run([PROGRAM], env=env, capture_output=True, text=True, timeout=20)
        self.assertEqual(result.returncode, 1)
        self.assertIn("xvfb-run", result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
