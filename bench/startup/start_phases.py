#!/usr/bin/env python3
"""Where a start's time goes: the steps of the home screen's start and of the bare Qt Quick
window's, in milliseconds from just before the process starts, medians of ROUNDS alternating
starts on one virtual display (N cached apps, as bench_startup.py).

The steps are the programs' own debug messages, stamped by Qt's message pattern: the runner's
("velto.runner"), the app's ("velto.app") and the scene graph's render loop (the window's first
exposure, which draws the first frame and blocks the UI thread until it is on screen). The
stamps are the system's boot clock, which is the clock of the start time on a machine that has
not been suspended since it booted.

usage: start_phases.py BUILD_DIR [N_APPS] [ROUNDS]
"""
import re
import statistics
import subprocess
import sys
import time

from startup_timing import fill_caches, start_bench

# (step, the first message that holds this text); the steps a program never logs are left out.
STEPS = [
    ("main", "runner: main"),
    ("application made", "runner: application made"),
    ("app preloaded", "runner: app preloaded"),
    ("window made (driver set up)", "runner: window made"),
    ("views compiled", "app: views compiled"),
    ("views created", "app: views created"),
    ("first exposure", "handleExposure()"),
    ("first frame drawn", "done with handleExposure"),
    ("first screen complete", "complete after"),
]
FIRST = "on screen (first-frame log)"


def one_start(cmd, env):
    env = dict(env, VELTO_FIRST_FRAME_LOG="1",
               QT_LOGGING_RULES="velto.runner.debug=true;velto.app.debug=true;"
                                "velto.app.firstscreen.debug=true;qt.scenegraph.renderloop=true",
               QT_MESSAGE_PATTERN="%{time boot} %{message}")
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            text=True)
    seen = {}
    for line in proc.stderr:
        if line.startswith("first-frame-monotonic-ns"):
            seen[FIRST] = (int(line.split()[1]) - start) / 1e6
            break
        stamped = re.match(r"\s*([0-9.]+) (.*)", line)
        if not stamped:
            continue
        at = (float(stamped.group(1)) * 1e9 - start) / 1e6
        for step, text in STEPS:
            if step not in seen and text in stamped.group(2):
                seen[step] = at
    proc.terminate()
    # The render loop's messages go on after the first frame: read them away while it ends.
    proc.communicate()
    return seen


with start_bench(sys.argv, 171, 8) as (home, bare, env, n_apps, rounds):
    # The icon folder and the catalogue cache fill, then the drivers' shader caches.
    fill_caches([home], env)
    for _ in range(2):
        one_start([home], env)
        one_start([bare], env)
    runs = {home: [], bare: []}
    for _ in range(rounds):
        for program in (home, bare):
            runs[program].append(one_start([program], env))
    print(f"Steps of a start, ms from the process start, medians of {rounds} ({n_apps} apps)")
    print(f"| {'step':30s} | {'home':>7s} | {'floor':>7s} |")
    print(f"|{'-' * 32}|{'-' * 9}|{'-' * 9}|")
    for step in [s for s, _ in STEPS] + [FIRST]:
        cells = []
        for program in (home, bare):
            times = [run[step] for run in runs[program] if step in run]
            cells.append(f"{statistics.median(times):7.1f}" if times else f"{'':7s}")
        if any(c.strip() for c in cells):
            print(f"| {step:30s} | {cells[0]} | {cells[1]} |")
