#!/usr/bin/env python3
"""Start-up time: process start to the first frame on screen, the home screen (with a filled
catalogue cache of N apps) against a bare Qt Quick Controls window, side by side in one run on
one virtual display. Also peak memory (max RSS) of both.

usage: bench_startup.py BUILD_DIR [N_APPS] [ROUNDS]
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time
import statistics

build = os.path.abspath(sys.argv[1])
n_apps = int(sys.argv[2]) if len(sys.argv) > 2 else 300
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 12
home = os.path.join(build, "bin", "velto_suite_home_screen")
bare = os.path.join(build, "bench", "startup", "bench_bare_window")
make_apps = os.path.join(os.path.dirname(__file__), "..", "..", "..", "shared", "tools", "make_apps.py")
if not os.path.exists(make_apps):
    make_apps = "/work/shared/tools/make_apps.py"

work = tempfile.mkdtemp(prefix="velto-bench-startup-")
subprocess.run([sys.executable, make_apps, str(n_apps), work], check=True, stdout=subprocess.DEVNULL)
env = dict(os.environ)
with open(os.path.join(work, "env.sh")) as f:
    for line in f:
        line = line.strip()
        if line.startswith("export ") and "=" in line:
            k, v = line[len("export "):].split("=", 1)
            env[k] = v.strip("'\"")
display = 170
xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1400x900x24", "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(1)
env.update({"DISPLAY": f":{display}", "DBUS_SESSION_BUS_ADDRESS": "disabled:",
            "VELTO_FIRST_FRAME_LOG": "1", "QT_QPA_PLATFORM": "xcb"})


def run_once(cmd):
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stderr=subprocess.PIPE, text=True)
    first = None
    for line in proc.stderr:
        if line.startswith("first-frame-monotonic-ns"):
            first = int(line.split()[1])
            break
    time.sleep(0.3)
    proc.terminate()
    proc.communicate(timeout=20)
    return (first - start) / 1e6 if first else float("nan")


def peak_rss(cmd):
    """Max RSS (MiB) of a run that lasts 2 s after its first frame."""
    out = subprocess.run(["/usr/bin/time", "-f", "%M", "timeout", "-s", "TERM", "3", *cmd],
                         env=env, capture_output=True, text=True)
    lines = [l for l in out.stderr.splitlines() if l.strip().isdigit()]
    return int(lines[-1]) / 1024 if lines else float("nan")


try:
    run_once([home])  # fills the icon folder and the catalogue cache
    time.sleep(1)
    ours, floor = [], []
    for _ in range(rounds):
        ours.append(run_once([home]))
        floor.append(run_once([bare]))
    mo, mf = statistics.median(ours), statistics.median(floor)
    print(f"first frame, {n_apps} cached apps: home screen {mo:.1f} ms, bare Qt Quick window "
          f"{mf:.1f} ms, ratio {mo / mf:.2f} (medians of {rounds})")
    ro, rf = peak_rss([home]), peak_rss([bare])
    print(f"peak RSS: home screen {ro:.1f} MiB, bare window {rf:.1f} MiB, ratio {ro / rf:.2f}")
finally:
    xvfb.terminate()
    shutil.rmtree(work, ignore_errors=True)
