"""Prints, as JSON, the accessibility events of one kind that the program whose process id is
given sends within a number of seconds: each with its source's role and name as they are once
the event arrives (for a name change, the new name). Prints "listening" on its first line once it listens,
so that a test acts only after that. Run as atspi_tree.py is, in a process of its own."""

import json
import sys

import pyatspi
from gi.repository import GLib


def main():
    pid, kind, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
    seen = []

    def heard(event):
        try:
            if event.source.get_process_id() != pid:
                return
            seen.append({"role": event.source.getRoleName(), "name": event.source.name or ""})
        except Exception:  # a source gone meanwhile tells nothing
            pass

    pyatspi.Registry.registerEventListener(heard, kind)

    def ready():
        print("listening", flush=True)
        return False

    GLib.idle_add(ready)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    print(json.dumps(seen), flush=True)


if __name__ == "__main__":
    main()
