#!/usr/bin/env python3
"""Draws the packaged images of the home screen with ImageMagick.

assets/suite.png          the suite logo: a round accent badge with a white V (already round,
                          so views need no circular mask)
assets/icon/app_icon.png  the application icon: a rounded square (corner = side / 4.5, the
                          app tiles' shape) holding a 3 x 3 grid of app dots

Run from anywhere: python3 scripts/render-assets.py [output-folder]
"""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "velto_suite_home_screen" / "assets"
ACCENT, DEEP = "#D81B60", "#6A1B9A"


def convert(*args):
    subprocess.run(["convert", *args], check=True)


def suite_logo(path, size=256):
    mask = path.with_suffix(".mask.png")
    convert("-size", f"{size}x{size}", "xc:black", "-fill", "white",
            "-draw", f"circle {size / 2},{size / 2} {size / 2},2", str(mask))
    v = (f"polyline {size * 0.27},{size * 0.30} {size * 0.5},{size * 0.74} "
         f"{size * 0.73},{size * 0.30}")
    convert("-define", "gradient:angle=90", "-size", f"{size}x{size}", f"gradient:{ACCENT}-{DEEP}",
            "-fill", "none", "-stroke", "white", "-strokewidth", str(size * 0.11),
            "-draw", "stroke-linecap round stroke-linejoin round " + v,
            str(mask), "-alpha", "off", "-compose", "CopyOpacity", "-composite",
            "-define", "png:exclude-chunks=date,time", str(path))
    mask.unlink()


def app_icon(path, size=512):
    radius = size / 4.5
    mask = path.with_suffix(".mask.png")
    convert("-size", f"{size}x{size}", "xc:black", "-fill", "white",
            "-draw", f"roundrectangle 0,0 {size - 1},{size - 1} {radius},{radius}", str(mask))
    dots = []
    step = size * 0.22
    start = size / 2 - step
    for row in range(3):
        for col in range(3):
            cx, cy = start + col * step, start + row * step
            r = size * 0.075
            dots += ["-draw", f"circle {cx},{cy} {cx + r},{cy}"]
    convert("-define", "gradient:angle=135", "-size", f"{size}x{size}",
            f"gradient:{ACCENT}-{DEEP}", "-fill", "white", *dots,
            str(mask), "-alpha", "off", "-compose", "CopyOpacity", "-composite",
            "-define", "png:exclude-chunks=date,time", str(path))
    mask.unlink()


def main():
    (OUT / "icon").mkdir(parents=True, exist_ok=True)
    suite_logo(OUT / "suite.png")
    app_icon(OUT / "icon" / "app_icon.png")


if __name__ == "__main__":
    main()
