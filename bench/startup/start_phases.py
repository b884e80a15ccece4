#!/usr/bin/env python3
"""Where a start's time goes: the steps of the home screen's start and of the bare Qt Quick
window's, in milliseconds from just before the process starts, medians of ROUNDS alternating
starts on one virtual display (N cached apps, as bench_startup.py).

The steps are the programs' own debug messages, stamped by Qt's message pattern: the runner's
("velto.runner"), the app's ("velto.app") and the scene graph's render loop (the window's first
exposure, which draws the first frame and blocks the UI thread until it is on screen). The
stamps are the system's boot clock, which is the clock of the start time on a machine that has
not been suspended since it booted.

A second table splits the first frame drawn, by the render loop's own timings: the UI thread's
work between its polish and the render thread taking over (the items made for that frame, such
as the first page's tiles), then the render thread's sync, render and swap (with a software
renderer, the swap is where the frame is rasterised).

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

# The render loop's timing lines of a frame: the render thread's, then the UI thread's.
RENDERED = re.compile(r"frame rendered in (\d+)ms, sync=(\d+), render=(\d+), swap=(\d+)")
PREPARED = re.compile(r"Frame prepared, polish=(\d+) ms, lock=(\d+) ms")
FRAME_PARTS = [
    ("UI thread: polish", "polish"),
    ("UI thread: before the sync", "lock"),
    ("render thread: sync", "sync"),
    ("render thread: render", "render"),
    ("render thread: swap", "swap"),
]


def first_frame_parts(lines):
    """The parts of the first frame that drew anything, in ms, from the render loop's timing
    lines; the render thread's line just before the UI thread's first "Frame prepared" is that
    frame's (a window not yet exposed skips one render, timed at zero, before it)."""
    rendered = None
    for line in lines:
        done = RENDERED.search(line)
        if done:
            rendered = done
            continue
        prepared = PREPARED.search(line)
        if prepared and rendered:
            return {"polish": int(prepared.group(1)), "lock": int(prepared.group(2)),
                    "sync": int(rendered.group(2)), "render": int(rendered.group(3)),
                    "swap": int(rendered.group(4))}
    return {}


def one_start(cmd, env):
    env = dict(env, VELTO_FIRST_FRAME_LOG="1",
               QT_LOGGING_RULES="velto.runner.debug=true;velto.app.debug=true;"
                                "velto.app.firstscreen.debug=true;qt.scenegraph.renderloop=true;"
                                "qt.scenegraph.time.renderloop=true",
               QT_MESSAGE_PATTERN="%{time boot} %{message}")
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            text=True)
    seen = {}
    lines = []
    for line in proc.stderr:
        lines.append(line)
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
    _, rest = proc.communicate()
    seen["frame"] = first_frame_parts(lines + rest.splitlines())
    return seen


def print_table(title, first_column, rows):
    """A markdown table of (label, home's times, floor's times) rows: the medians, blank where a
    program has none; a row blank for both is left out."""
    print(title)
    print(f"| {first_column:30s} | {'home':>7s} | {'floor':>7s} |")
    print(f"|{'-' * 32}|{'-' * 9}|{'-' * 9}|")
    for label, *columns in rows:
        cells = [f"{statistics.median(times):7.1f}" if times else f"{'':7s}" for times in columns]
        if any(cell.strip() for cell in cells):
            print(f"| {label:30s} | {cells[0]} | {cells[1]} |")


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
    print_table(f"Steps of a start, ms from the process start, medians of {rounds} ({n_apps} apps)",
                "step", [(step, *([run[step] for run in runs[program] if step in run]
                                   for program in (home, bare)))
                         for step in [s for s, _ in STEPS] + [FIRST]])
    print()
    print_table(f"The first frame drawn, ms, medians of {rounds}", "part",
                [(label, *([run["frame"][key] for run in runs[program] if key in run["frame"]]
                            for program in (home, bare)))
                 for label, key in FRAME_PARTS])
