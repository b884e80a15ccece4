"""Prints, as JSON, every named accessible object of the program whose process id is given:
its role, name, states and its rectangle on the screen. Run in a process of its own with the
program's DISPLAY and session bus, because the accessibility library binds to the first bus it
meets for the life of the process."""

import json
import sys

import pyatspi


def main():
    pid = int(sys.argv[1])
    found = []

    def walk(node, depth):
        if node is None or depth > 40:
            return
        for child in node:
            if child is None:
                continue
            name = child.name or ""
            if name:
                try:
                    ext = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    rect = [ext.x, ext.y, ext.width, ext.height]
                except NotImplementedError:
                    rect = None
                states = child.getState()
                found.append({
                    "role": child.getRoleName(),
                    "name": name,
                    "rect": rect,
                    "showing": states.contains(pyatspi.STATE_SHOWING),
                    "checked": states.contains(pyatspi.STATE_CHECKED),
                    "enabled": states.contains(pyatspi.STATE_ENABLED),
                })
            walk(child, depth + 1)

    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            walk(app, 0)
    json.dump(found, sys.stdout)


if __name__ == "__main__":
    main()
