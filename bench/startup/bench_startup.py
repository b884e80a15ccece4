#!/usr/bin/env python3
"""Start-up time: process start to the first frame on screen, the home screen (with a filled
catalogue cache of N apps) against a bare Qt Quick Controls window, side by side in one run on
one virtual display. Also peak memory (max RSS) of both.

usage: bench_startup.py BUILD_DIR [N_APPS] [ROUNDS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from startup_timing import apps_env, first_frame

build = os.path.abspath(sys.argv[1])
n_apps = int(sys.argv[2]) if len(sys.argv) > 2 else 300
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 12
home = os.path.join(build, "bin", "velto_suite_home_screen")
bare = os.path.join(build, "bench", "startup", "bench_bare_window")

display = 170
work = tempfile.mkdtemp(prefix="velto-bench-startup-")
xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1400x900x24", "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    time.sleep(1)
    env = apps_env(n_apps, work, os.environ)
    env.update({"DISPLAY": f":{display}", "DBUS_SESSION_BUS_ADDRESS": "disabled:",
                "QT_QPA_PLATFORM": "xcb"})
    first_frame([home], env)  # fills the icon folder and the catalogue cache
    time.sleep(1)
    ours, floor = [], []
    for _ in range(rounds):
        ours.append(first_frame([home], env))
        floor.append(first_frame([bare], env))
    mo, mf = (statistics.median(t for t, _ in ours), statistics.median(t for t, _ in floor))
    print(f"first frame, {n_apps} cached apps: home screen {mo:.1f} ms, bare Qt Quick window "
          f"{mf:.1f} ms, ratio {mo / mf:.2f} (medians of {rounds})")
    ro, rf = (statistics.median(m for _, m in ours), statistics.median(m for _, m in floor))
    print(f"peak RSS: home screen {ro:.1f} MiB, bare window {rf:.1f} MiB, ratio {ro / rf:.2f}")
finally:
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(work, ignore_errors=True)
