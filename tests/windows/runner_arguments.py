#!/usr/bin/env python3
"""The runner's Windows steps under Wine, started from a Linux command line with UTF-8
arguments: runner_steps.exe prints what CollectEngineArguments returned, one line each, and
every argument must come back unchanged and in its place.

Usage: runner_arguments.py WINE_SH PREFIX RUNNER_STEPS_EXE
"""

import os
import subprocess
import sys

ARGUMENTS = [
    "plain",
    "two words",
    "",
    "J\u00fcrgen",
    "\u65e5\u672c\u8a9e\u306e\u30a2\u30d7\u30ea",
    "\U0001F600 outside the BMP",
    "\u05e2\u05d1\u05e8\u05d9\u05ea",
    "e\u0301 combining",
    'say "hi"',
    "back\\slash",
    "trailing\\",
    "\\\\server\\share\\",
    "--flag=value",
    "tab\there",
    "100% ^&|<>",
    "last",
]


def main():
    wine_sh, prefix, program = sys.argv[1:4]
    # Wine reads the Linux arguments in the locale's encoding.
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    run = subprocess.run(
        ["sh", wine_sh, prefix, "run", program, *ARGUMENTS],
        env=env,
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        timeout=280,
        check=False,
    )
    failures = 0
    if run.returncode != 0:
        print(f"FAIL exit code {run.returncode}: {run.stderr.decode(errors='replace')}")
        failures += 1
    try:
        text = run.stdout.decode("utf-8")
    except UnicodeDecodeError as error:
        print(f"FAIL the output is not UTF-8: {error}")
        return 1
    lines = text.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) != len(ARGUMENTS):
        print(f"FAIL {len(lines)} arguments came back, {len(ARGUMENTS)} were given")
        failures += 1
    for index, (sent, got) in enumerate(zip(ARGUMENTS, lines), start=1):
        if sent == got:
            print(f"PASS argument {index}: {sent!r}")
        else:
            print(f"FAIL argument {index}: sent {sent!r}, got {got!r}")
            failures += 1
    print(f"{len(ARGUMENTS)} arguments, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
