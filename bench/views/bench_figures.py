#!/usr/bin/env python3
"""The home screen's three headline figures beside their Qt Quick floors, in one run on one
virtual display (Xvfb, OpenGL through llvmpipe):

  keystroke  typing into the search field to the settled frame (icons drawn), at 1,000 and
             10,000 apps, against a naive launcher (bench/views/naive_launcher.qml: a text field
             over a grid filtered by a JavaScript array, the same icon files)
  start      process start to the settled first screen (the first frame that shows the cached
             tiles with their icons drawn), 300 cached apps with icons, against a bare Qt
             Quick Controls window
  memory     peak RSS of those same runs

Runs alternate between the home screen and its floor so that drift on a shared machine hits
both alike; read the ratios.

usage: bench_figures.py BUILD_DIR [ROUNDS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
page_bench = os.path.join(build, "bench", "views", "page_bench")
home = os.path.join(build, "bin", "velto_suite_home_screen")
bare = os.path.join(build, "bench", "startup", "bench_bare_window")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "startup"))
from startup_timing import apps_env, fill_caches, first_frame, waited  # noqa: E402

DISPLAY = 171
base_env = dict(os.environ)
base_env.update({"DISPLAY": f":{DISPLAY}", "DBUS_SESSION_BUS_ADDRESS": "disabled:",
                 "QT_QPA_PLATFORM": "xcb", "VELTO_FIRST_FRAME_LOG": "1"})
# The same scene graph backend for every run: OpenGL.
base_env.pop("QT_QUICK_BACKEND", None)


def keystrokes(mode, n, env):
    proc = subprocess.Popen([page_bench, mode, str(n)], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    out = proc.stdout.read()
    code, rss = waited(proc)
    for line in out.splitlines():
        if "keystroke-settled-ms" in line:
            words = line.split()
            return float(words[words.index("median") + 1]), rss
    raise RuntimeError(f"page_bench {mode} {n} exited {code} without a figure: {out!r}")


def row(name, ours, floor, goal):
    ratio = ours / floor if floor else float("nan")
    mark = "ok" if ratio <= goal else "over"
    print(f"| {name:<44} | {ours:9.1f} | {floor:9.1f} | {ratio:5.2f} | <= {goal:<4} {mark:<4} |")


xvfb = subprocess.Popen(["Xvfb", f":{DISPLAY}", "-screen", "0", "1400x900x24", "-nolisten", "tcp",
                         "+extension", "GLX"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
work = tempfile.mkdtemp(prefix="velto-bench-figures-")
try:
    time.sleep(1)
    keys = {}
    key_rss = {"home": [], "floor": []}
    for n in (1000, 10000):
        ours, floor = [], []
        for _ in range(rounds):
            t, rss = keystrokes("keys", n, base_env)
            ours.append(t)
            key_rss["home"].append(rss)
            t, rss = keystrokes("floor", n, base_env)
            floor.append(t)
            key_rss["floor"].append(rss)
        keys[n] = (statistics.median(ours), statistics.median(floor))

    env = apps_env(300, work, base_env)
    env.update({"DISPLAY": f":{DISPLAY}", "DBUS_SESSION_BUS_ADDRESS": "disabled:"})
    fill_caches([home], env)
    time.sleep(1)
    starts = {"home": [], "bare": []}
    start_rss = {"home": [], "bare": []}
    for _ in range(rounds * 2):
        for name, cmd in (("home", [home]), ("bare", [bare])):
            t, rss = first_frame(cmd, env)
            starts[name].append(t)
            start_rss[name].append(rss)

    med = statistics.median
    print(f"Release build, Xvfb + OpenGL (llvmpipe); medians of {rounds} runs of 30 keystrokes "
          f"and of {rounds * 2} starts")
    print(f"| {'figure':<44} | {'home ms':>9} | {'floor ms':>9} | {'ratio':>5} | {'goal':<12} |")
    print(f"|{'-' * 46}|{'-' * 11}|{'-' * 11}|{'-' * 7}|{'-' * 14}|")
    row("keystroke to settled frame, 1,000 apps", *keys[1000], 1.5)
    row("keystroke to settled frame, 10,000 apps", *keys[10000], 2)
    row("start to settled first screen, 300 apps", med(starts["home"]), med(starts["bare"]), 1.25)
    print(f"| {'':<44} | {'home MiB':>9} | {'floor MiB':>9} |       |              |")
    row("peak RSS, start runs", med(start_rss["home"]), med(start_rss["bare"]), 1.2)
    row("peak RSS, keystroke runs (both sizes)", med(key_rss["home"]), med(key_rss["floor"]), 1.2)
finally:
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(work, ignore_errors=True)
