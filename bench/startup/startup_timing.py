"""Start-up runs shared by the benchmarks: a made-up Applications folder with its environment,
and one start of a program timed to its first frame with its peak memory.

The program prints "first-frame-monotonic-ns N" on stderr when its first frame is on screen
(VELTO_FIRST_FRAME_LOG=1 asks for it; for the home screen, the first frame of its complete first
screen, icons drawn); the time is taken from just before the process starts.
"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

_here = os.path.dirname(os.path.abspath(__file__))
_make_apps = os.path.normpath(os.path.join(_here, "..", "..", "..", "shared", "tools", "make_apps.py"))
if not os.path.exists(_make_apps):
    _make_apps = "/work/shared/tools/make_apps.py"


def apps_env(n_apps, work, base_env):
    """Makes n_apps made-up apps in work; base_env with the variables that point at them."""
    subprocess.run([sys.executable, _make_apps, str(n_apps), work], check=True,
                   stdout=subprocess.DEVNULL)
    env = dict(base_env)
    with open(os.path.join(work, "env.sh")) as f:
        for line in f:
            line = line.strip()
            if line.startswith("export ") and "=" in line:
                k, v = line[len("export "):].split("=", 1)
                env[k] = v.strip("'\"")
    return env


def waited(proc):
    """Waits for proc; its exit code and peak RSS in MiB."""
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    return proc.returncode, usage.ru_maxrss / 1024


def _started(cmd, env):
    """Starts cmd; the process, the time just before it started and the time of its first
    frame (None if it ended without drawing), on the monotonic clock in ns."""
    env = dict(env, VELTO_FIRST_FRAME_LOG="1")
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            text=True)
    for line in proc.stderr:
        if line.startswith("first-frame-monotonic-ns"):
            return proc, start, int(line.split()[1])
    return proc, start, None


def _ended(proc):
    """Ends a process from `_started`; its peak RSS in MiB."""
    proc.terminate()
    proc.stderr.close()
    _, rss = waited(proc)
    return rss


def first_frame(cmd, env, linger=1.0):
    """Starts cmd; milliseconds to its first frame (nan if it never drew) and its peak RSS in
    MiB, which includes the linger seconds after the first frame."""
    proc, start, first = _started(cmd, env)
    time.sleep(linger)
    rss = _ended(proc)
    return ((first - start) / 1e6 if first else float("nan")), rss


def fill_caches(cmd, env, quiet=2.0, cap=120.0):
    """Starts cmd once and lets it run until its catalogue refresh is over: the icon folder has
    had no new file for `quiet` seconds (at most `cap` seconds). A start that is ended a second
    after its first frame leaves most icons unexported, and every later start then exports more
    of them while it is measured and shows generic glyphs in their place. The number of icon
    files."""
    icons = os.path.join(env["XDG_DATA_HOME"], "VeltoSuite", "HomeScreen", "app_icons")
    proc, _, first = _started(cmd, env)
    count, since, begun = -1, time.monotonic(), time.monotonic()
    while first and time.monotonic() - begun < cap:
        now = len(os.listdir(icons)) if os.path.isdir(icons) else 0
        if now != count:
            count, since = now, time.monotonic()
        elif now > 0 and time.monotonic() - since >= quiet:
            break
        time.sleep(0.25)
    _ended(proc)
    return count


@contextlib.contextmanager
def start_bench(argv, display, default_rounds):
    """For the command line BUILD_DIR [N_APPS] [ROUNDS]: yields the home screen's and the bare
    window's programs of BUILD_DIR, the environment of N_APPS made-up apps on a new virtual
    display, N_APPS and ROUNDS; the display and the apps go afterwards."""
    build = os.path.abspath(argv[1])
    n_apps = int(argv[2]) if len(argv) > 2 else 300
    rounds = int(argv[3]) if len(argv) > 3 else default_rounds
    home = os.path.join(build, "bin", "velto_suite_home_screen")
    bare = os.path.join(build, "bench", "startup", "bench_bare_window")
    work = tempfile.mkdtemp(prefix="velto-bench-startup-")
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1400x900x24", "-nolisten",
                             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        env = apps_env(n_apps, work, os.environ)
        env.update({"DISPLAY": f":{display}", "DBUS_SESSION_BUS_ADDRESS": "disabled:",
                    "QT_QPA_PLATFORM": "xcb"})
        # Both programs on the same backend, whatever the calling shell asks for.
        env.pop("QT_QUICK_BACKEND", None)
        yield home, bare, env, n_apps, rounds
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
