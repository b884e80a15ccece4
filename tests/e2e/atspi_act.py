"""Runs an accessibility action on the first showing object of the program (process id) with
the given role and name, the way a screen reader does, and prints what it did as JSON:
{"done": bool, "actions": [...]}. The action is named ("Press", "Toggle") or, when none is
given, press or else toggle. Run in a process of its own, as atspi_tree.py is."""

import json
import sys

import pyatspi


def find(node, role, name, depth=0):
    if node is None or depth > 40:
        return None
    for child in node:
        if child is None:
            continue
        if (child.getRoleName() == role and child.name == name
                and child.getState().contains(pyatspi.STATE_SHOWING)):
            return child
        hit = find(child, role, name, depth + 1)
        if hit is not None:
            return hit
    return None


def main():
    pid, role, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    wanted = sys.argv[4] if len(sys.argv) > 4 else ""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        target = find(app, role, name)
        if target is None:
            break
        try:
            action = target.queryAction()
        except NotImplementedError:
            json.dump({"done": False, "actions": []}, sys.stdout)
            return
        names = [action.getName(i) for i in range(action.nActions)]
        lowered = [n.lower() for n in names]
        # A reader's default: press, else toggle; "SetFocus" only moves the focus.
        index = next((lowered.index(n) for n in ("press", "toggle") if n in lowered), 0)
        if wanted:
            if wanted.lower() not in lowered:
                json.dump({"done": False, "actions": names}, sys.stdout)
                return
            index = lowered.index(wanted.lower())
        done = bool(names) and bool(action.doAction(index))
        json.dump({"done": done, "actions": names}, sys.stdout)
        return
    json.dump({"done": False, "actions": [], "missing": True}, sys.stdout)


if __name__ == "__main__":
    main()
