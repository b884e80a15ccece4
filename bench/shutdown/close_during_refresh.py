#!/usr/bin/python3
"""Closes the home screen at random moments of a cold refresh and reports how it ends.

    bench/shutdown/close_during_refresh.py PROGRAM [--tries N] [--apps N] [--seed S]
                                           [--max-delay SECONDS]

Each try starts the program on an empty data folder (so the first refresh lists every app and
exports every icon), waits a random time between the window appearing and the end of a cold
refresh as measured by a first, uninterrupted run (or up to --max-delay seconds, without that
run), asks the window to close once, and times
how long the process takes to end. Prints every exit code, the median and the worst time.
Run it on the Release build; it needs Xvfb and the e2e harness (tests/e2e). With --max-delay 1.5
every request falls in the window's first moments, where a single request must end it too.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))

# The whole-program tests read the program from the environment when they are imported.
os.environ.setdefault("VELTO_PROGRAM", sys.argv[1] if len(sys.argv) > 1 else "")

from harness import HomeScreen  # noqa: E402
from test_robustness import themed_apps  # noqa: E402

# How soon a closed program must be gone.
EXIT_LIMIT = 2.0


def write_share(count):
    """One made-up Applications folder for every try."""
    root = tempfile.mkdtemp(prefix="velto-close-bench-")
    apps = themed_apps(root, count)
    holder = HomeScreen("unused", apps=apps, keep_home=root)
    holder._write_apps()
    return root, os.path.join(root, "share")


def cache_complete(home, count):
    path = os.path.join(home.home_data_folder, "home_index.json")
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().count('"p"') >= count
    except OSError:
        return False


def one_run(program, share, count, delay=None):
    """With delay None: the seconds a whole cold refresh takes. Otherwise: (exit code, seconds
    from the close request to the end of the process, whether the refresh was still running)."""
    with HomeScreen(program, env={"XDG_DATA_DIRS": share}) as home:
        home.start()
        home.wait_for_window(timeout=60)
        shown = time.monotonic()
        if delay is None:
            home.wait_for(lambda: cache_complete(home, count), timeout=300, what="a cold refresh")
            took = time.monotonic() - shown
            home.close()
            return took
        time.sleep(delay)
        during = not cache_complete(home, count)
        asked = time.monotonic()
        home._send_delete()
        try:
            home.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            # Not ended: the request was lost or the program hangs. A second request tells
            # which; the try counts as not ended either way.
            home._send_delete()
            try:
                home.proc.wait(timeout=10)
                print("  the first close request was lost; a second one ended it", flush=True)
            except subprocess.TimeoutExpired:
                print("  no end after two close requests", flush=True)
            home.proc.kill()
            home.wait_exit(5)
            return None, float("inf"), during
        elapsed = time.monotonic() - asked
        code = home.wait_exit(5)
        return code, elapsed, during


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--tries", type=int, default=20)
    parser.add_argument("--apps", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=14)
    parser.add_argument("--max-delay", type=float, default=None)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    root, share = write_share(args.apps)
    try:
        if args.max_delay is None:
            window = one_run(args.program, share, args.apps)
            print(f"cold refresh of {args.apps} apps: {window:.2f} s from the window to the full "
                  "cache")
        else:
            # The moments asked for; whether each fell within the refresh is printed per try.
            window = args.max_delay
        codes, times, during = [], [], 0
        for i in range(args.tries):
            delay = rng.uniform(0.0, window)
            code, elapsed, running = one_run(args.program, share, args.apps, delay)
            codes.append(code)
            times.append(elapsed)
            during += running
            print(f"try {i + 1:2d}: closed after {delay:5.2f} s, "
                  f"{'during' if running else 'after'} the refresh: exit {code} in {elapsed:.3f} s",
                  flush=True)
        print(f"tries {args.tries}, closed during the refresh {during}, exit codes {codes}")
        print(f"time to exit: median {statistics.median(times):.3f} s, worst {max(times):.3f} s, "
              f"ended within {EXIT_LIMIT:g} s {sum(t <= EXIT_LIMIT for t in times)} of {args.tries}")
        return 0 if all(c == 0 for c in codes) else 1
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
