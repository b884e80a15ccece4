"""Runs the default accessibility action ("press") of the first showing object of the program
whose process id is given, found by role and name: what assistive technology does instead of a
pointer. Prints "done", or "missing" when no such object shows. Run in a process of its own with
the program's DISPLAY and session bus (see atspi_tree.py)."""

import sys

import pyatspi


def main():
    pid, role, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]

    def find(node, depth):
        if node is None or depth > 40:
            return None
        for child in node:
            if child is None:
                continue
            if (child.getRoleName() == role and child.name == name
                    and child.getState().contains(pyatspi.STATE_SHOWING)):
                return child
            hit = find(child, depth + 1)
            if hit is not None:
                return hit
        return None

    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            target = find(app, 0)
            if target is not None:
                target.queryAction().doAction(0)
                print("done")
                return
    print("missing")


if __name__ == "__main__":
    main()
