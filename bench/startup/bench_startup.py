#!/usr/bin/env python3
"""Start-up time: process start to the first frame on screen, the home screen (with a filled
catalogue cache of N apps) against a bare Qt Quick Controls window, side by side in one run on
one virtual display. Also peak memory (max RSS) of both.

usage: bench_startup.py BUILD_DIR [N_APPS] [ROUNDS]
"""
import statistics
import sys
import time

from startup_timing import fill_caches, first_frame, start_bench

with start_bench(sys.argv, 170, 12) as (home, bare, env, n_apps, rounds):
    fill_caches([home], env)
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
