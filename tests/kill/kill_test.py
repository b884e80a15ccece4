#!/usr/bin/python3
"""Kills the built home screen (SIGKILL) at random moments and checks that its files survive.

A made-up desktop of thousands of apps, each with an icon of its own, so that a start with an
empty icon folder is a long cold refresh that writes thousands of icon files and then the cache.
Each round starts the program and kills it either
  - during the cold refresh (the icon folder is emptied first, now and then, so that later rounds
    meet a cold refresh again), at a random moment of its first seconds (--max-wait), or
  - during saves: once the window is shown, the settings page is opened and the clock switch is
    flipped again and again (each flip writes the preferences file), and the kill falls among the
    flips.
After every kill every preferences, cache and icon file must parse whole (JSON parses, PNG
decodes), and the temporary files a kill left must be gone once the next start is under way.
A last start runs to the end of its refresh and is closed like a user closes it: it must exit
with code 0 and leave no temporary file at all.

    kill_test.py [--kills N] [--apps N] [--seed S]

Prints "kills N, corrupt files C, leftovers L" and exits non-zero when C or L is not 0.
"""

import argparse
import json
import os
import random
import re
import signal
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import Xlib.error  # noqa: E402
from harness import HomeScreen  # noqa: E402

PROGRAM = os.environ.get("VELTO_PROGRAM", "")

# Places in the 1280 x 720 window: the Home Screen Settings button at the right end of the
# search row, and the "Show the clock" row of the settings page.
SETTINGS_BUTTON = (1252, 32)
CLOCK_ROW = (640, 516)

ICON_NAME = re.compile(r"^[0-9a-f]{16}\.png$")
# Any temporary file a writer of ours could leave: the fixed ".part" names, and the names of
# other ways of writing (a random suffix after ".part", a save file's random suffix).
OUR_TEMPORARY = re.compile(r"\.part|^preferences\.json\.[A-Za-z0-9]{6}$")


# The made-up desktop --------------------------------------------------------------------------
def png_bytes(size, rgb):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    row = b"\x00" + bytes(rgb) * size
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(row * size, 6)) + chunk(b"IEND", b""))


def make_desktop(share, count, rng):
    """count apps under share/applications, each with its own 48 x 48 PNG icon in hicolor."""
    apps = os.path.join(share, "applications")
    icons = os.path.join(share, "icons", "hicolor", "48x48", "apps")
    os.makedirs(apps, exist_ok=True)
    os.makedirs(icons, exist_ok=True)
    with open(os.path.join(share, "icons", "hicolor", "index.theme"), "w") as f:
        f.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n")
    for i in range(count):
        name = f"velto-kill-{i:05d}"
        with open(os.path.join(icons, name + ".png"), "wb") as f:
            f.write(png_bytes(48, (rng.randrange(256), rng.randrange(256), i % 256)))
        with open(os.path.join(apps, f"org.velto.kill.App{i:05d}.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\n"
                    f"Name=Kill Test App {i:05d}\nExec=/bin/true\nIcon={name}\n")


# Checks ---------------------------------------------------------------------------------------
def png_decodes(path):
    """The whole PNG decodes: signature, chunks with good CRCs in order, IDAT inflates to exactly
    the rows IHDR describes, IEND last."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return False
    pos, header, idat, ended = 8, None, b"", False
    while pos + 12 <= len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4:
            return False
        if struct.unpack(">I", crc)[0] != zlib.crc32(tag + body) & 0xFFFFFFFF:
            return False
        if tag == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            idat += body
        elif tag == b"IEND":
            ended = pos + 12 + length == len(data)
            break
        pos += 12 + length
    if not header or not ended:
        return False
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if channels is None or interlace != 0:
        return channels is not None  # an interlaced image: its chunks were whole
    try:
        pixels = zlib.decompress(idat)
    except zlib.error:
        return False
    return len(pixels) == height * (1 + (width * channels * depth + 7) // 8)


class Files:
    def __init__(self, home):
        self.prefs = home.preferences_folder
        self.data = home.home_data_folder
        self.icons = os.path.join(self.data, "app_icons")

    def folders(self):
        return [self.prefs, self.data, self.icons]

    def temporaries(self):
        """Our own temporary files: path -> (inode, mtime), to tell a stray from a new one."""
        found = {}
        for folder in self.folders():
            try:
                names = os.listdir(folder)
            except FileNotFoundError:
                continue
            for name in names:
                if OUR_TEMPORARY.match(name):
                    path = os.path.join(folder, name)
                    try:
                        st = os.lstat(path)
                    except FileNotFoundError:
                        continue
                    found[path] = (st.st_ino, st.st_mtime_ns)
        return found

    def icon_count(self):
        try:
            return sum(1 for n in os.listdir(self.icons) if ICON_NAME.match(n))
        except FileNotFoundError:
            return 0

    def corrupt(self):
        """Every file that does not parse whole, with why."""
        bad = []
        prefs = os.path.join(self.prefs, "preferences.json")
        if os.path.exists(prefs):
            try:
                with open(prefs, encoding="utf-8") as f:
                    if not isinstance(json.load(f), dict):
                        bad.append((prefs, "not an object"))
            except ValueError as error:
                bad.append((prefs, str(error)))
        cache = os.path.join(self.data, "home_index.json")
        if os.path.exists(cache):
            try:
                with open(cache, encoding="utf-8") as f:
                    root = json.load(f)
                if not isinstance(root, dict) or list(root) != ["apps", "suite", "widgets",
                                                                 "active"]:
                    bad.append((cache, "not a whole cache object"))
            except ValueError as error:
                bad.append((cache, str(error)))
        if os.path.isdir(self.icons):
            for name in os.listdir(self.icons):
                if ICON_NAME.match(name) and not png_decodes(os.path.join(self.icons, name)):
                    bad.append((os.path.join(self.icons, name), "does not decode"))
        return bad


# Rounds ---------------------------------------------------------------------------------------
class KillTest:
    def __init__(self, home, args):
        self.home = home
        self.args = args
        self.rng = random.Random(args.seed)
        self.files = Files(home)
        self.kills = 0
        self.saves_seen = 0
        self.ended_early = []
        self.last_refresh = 0.0
        self.corrupt = []
        self.leftovers = []
        self.log_path = os.path.join(home.root, "program.log")
        self.log = None

    def start(self):
        # Output to a file: a pipe that nobody reads would stall a chatty program. One start's
        # output at a time, so that a start that ends on its own can say why.
        if self.log:
            self.log.close()
        self.log = open(self.log_path, "w")
        self.home.proc = subprocess.Popen([self.home.program], env=self.home.environment(),
                                          stdout=self.log, stderr=self.log)
        return time.monotonic()

    def kill(self):
        self.home.proc.send_signal(signal.SIGKILL)
        self.home.proc.wait()
        self.kills += 1
        self.corrupt += self.files.corrupt()

    def close(self, timeout=45):
        """Asks the window to close as a window manager does; the exit code, or None when the
        program had to be killed."""
        proc = self.home.proc
        deadline = time.monotonic() + timeout
        while proc.poll() is None and time.monotonic() < deadline:
            self.home._send_delete()
            try:
                proc.wait(timeout=3)
            except subprocess.TimeoutExpired:
                pass
        if proc.poll() is None:
            proc.kill()
            proc.wait()
            return None
        return proc.returncode

    def strays_still_there(self, strays):
        now = self.files.temporaries()
        return [p for p, identity in strays.items() if now.get(p) == identity]

    def refresh_round(self):
        if self.rng.random() < 0.5:
            for name in os.listdir(self.files.icons) if os.path.isdir(self.files.icons) else []:
                if ICON_NAME.match(name):
                    os.unlink(os.path.join(self.files.icons, name))
        self.start()
        time.sleep(self.rng.uniform(0.05, self.args.max_wait))
        self.kill()

    def shown(self):
        """Waits for the window's first frame. A busy X server now and then drops a new
        connection: that is tried again, the server's end is not."""
        for attempt in range(5):
            try:
                deadline = time.monotonic() + 60
                while not self.home.find_window():
                    if self.home.proc.poll() is not None:
                        # Ended on its own before its window showed: a finding of its own,
                        # kept with what the program said on its way out.
                        self.log.flush()
                        with open(self.log_path, errors="replace") as f:
                            said = f.read()[-3000:]
                        self.ended_early.append((self.home.proc.returncode, said))
                        return False
                    if time.monotonic() > deadline:
                        raise AssertionError("no window appeared")
                    time.sleep(0.1)
                self.home.window = self.home.find_window()
                self.home.wait_until_shown()
                return True
            except Xlib.error.ConnectionClosedError:
                if self.home.xvfb.poll() is not None or attempt == 4:
                    raise
                time.sleep(1)

    def saves_round(self, strays):
        self.start()
        if not self.shown():
            self.kills += 1  # counted and checked like a kill
            self.corrupt += self.files.corrupt()
            return
        # The start has cleared what the last kill left (the preferences at their first read,
        # the data and icon folders before the first refresh).
        deadline = time.monotonic() + 10
        while self.strays_still_there(strays) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.leftovers += self.strays_still_there(strays)

        def stored():
            value = self.home.preferences().get("veltohs.home.showClock")
            return value if isinstance(value, bool) else None  # None: no file yet

        # The first flip shows that the page is open and the saves reach the file; on a busy
        # machine the page may take a while.
        before = stored()
        self.home.click(*SETTINGS_BUTTON)
        deadline = time.monotonic() + 8
        while stored() == before and time.monotonic() < deadline:
            self.home.click(*CLOCK_ROW)
            time.sleep(0.7)
        if stored() != before:
            self.saves_seen += 1
        until = time.monotonic() + self.rng.uniform(0.1, 1.5)
        while time.monotonic() < until:
            self.home.click(*CLOCK_ROW)
            time.sleep(self.rng.uniform(0.01, 0.12))
        self.kill()

    def final_start(self, strays):
        """Runs to the end of its refresh, then is closed as a user closes it."""
        began = self.start()
        if not self.shown():
            return None
        cache = os.path.join(self.files.data, "home_index.json")
        self.home.wait_for(lambda: self.files.icon_count() >= self.args.apps
                           and os.path.exists(cache), timeout=600, what="the last refresh")
        self.last_refresh = time.monotonic() - began
        self.leftovers += self.strays_still_there(strays)
        time.sleep(2)
        code = self.close()
        left = list(self.files.temporaries())
        self.leftovers += left
        return code

    def run(self):
        for i in range(self.args.kills):
            strays = self.files.temporaries()
            if i % 2 == 0:
                self.refresh_round()
            else:
                self.saves_round(strays)
            if self.args.verbose:
                print(f"kill {self.kills}: {self.files.icon_count()} icons, "
                      f"{len(self.files.temporaries())} temporary files left", flush=True)
        code = self.final_start(self.files.temporaries())
        return code


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--kills", type=int, default=12)
    parser.add_argument("--apps", type=int, default=1500)
    parser.add_argument("--seed", type=int, default=20261215)
    # Past the start-up, within the icon export of thousands of apps.
    parser.add_argument("--max-wait", type=float, default=8.0,
                        help="latest kill moment of a refresh round, in seconds after the start")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    if not PROGRAM:
        sys.exit("VELTO_PROGRAM names the built program")

    with HomeScreen(PROGRAM) as home:
        make_desktop(os.path.join(home.root, "share"), args.apps, random.Random(args.seed))
        test = KillTest(home, args)
        code = test.run()
        print(f"kills {test.kills}, corrupt files {len(test.corrupt)}, "
              f"leftovers {len(test.leftovers)}, rounds that saved {test.saves_seen}, "
              f"last start refreshed in {test.last_refresh:.1f} s and exited with {code}, "
              f"starts that ended on their own {[ended for ended, _ in test.ended_early]}",
              flush=True)
        for ended, said in test.ended_early:
            print(f"a start ended on its own with {ended}; its output:\n{said}")
        for path, why in test.corrupt[:20]:
            print(f"corrupt: {path}: {why}")
        for path in test.leftovers[:20]:
            print(f"left over: {path}")
        failed = (test.corrupt or test.leftovers or code != 0 or test.saves_seen == 0
                  or test.ended_early)
        if failed:
            with open(test.log_path, errors="replace") as f:
                print(f.read()[-3000:])
        sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
