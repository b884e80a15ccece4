"""Prints, as JSON, every named accessible object of the program whose process id is given:
its role, name, states, actions and its rectangle on the screen; with "all" as the second
argument, unnamed objects too. Run in a process of its own with the program's DISPLAY and
session bus, because the accessibility library binds to the first bus it meets for the life of
the process."""

import json
import sys

import pyatspi


def describe(child):
    try:
        ext = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        rect = [ext.x, ext.y, ext.width, ext.height]
    except NotImplementedError:
        rect = None
    states = child.getState()
    try:
        action = child.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        actions = []
    return {
        "role": child.getRoleName(),
        "name": child.name or "",
        "description": child.description or "",
        "rect": rect,
        "showing": states.contains(pyatspi.STATE_SHOWING),
        "visible": states.contains(pyatspi.STATE_VISIBLE),
        "checked": states.contains(pyatspi.STATE_CHECKED),
        "enabled": states.contains(pyatspi.STATE_ENABLED),
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
        "focused": states.contains(pyatspi.STATE_FOCUSED),
        "selected": states.contains(pyatspi.STATE_SELECTED),
        "actions": actions,
    }


def main():
    pid = int(sys.argv[1])
    everything = len(sys.argv) > 2 and sys.argv[2] == "all"
    found = []

    def walk(node, depth):
        if node is None or depth > 40:
            return
        try:
            children = list(node)
        except Exception:
            # The object went while it was being read (a menu closing, a cell rebuilt by a
            # keystroke): it has nothing left to list.
            return
        for child in children:
            if child is None:
                continue
            try:
                if child.name or everything:
                    found.append(describe(child))
            except Exception:
                continue
            walk(child, depth + 1)

    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            walk(app, 0)
    json.dump(found, sys.stdout)


if __name__ == "__main__":
    main()
