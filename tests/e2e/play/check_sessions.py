#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Sessions whose owner is killed outright (SIGKILL, as ctest's timeout sends) leave nothing
behind: no process that carries a session's mark, no session folder, no X socket.

    check_sessions.py VIRTUAL_POINTER VIRTUAL_KEYBOARD

An X session, and where sway is installed a Wayland session with a sound server in it, and
one with sway's Xwayland too, are each started by a child of this, which is then killed.
"""

import json
import os
import select
import socket
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written in the checkout
sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from play import sessions  # noqa: E402


def hold(kind, pointer, keyboard):
    """The child: opens the sessions, tells what they are, and waits to be killed."""
    try:
        if kind == "x11":
            opened = [sessions.X11()]
        else:
            opened = [sessions.Sway(pointer, keyboard, xwayland=kind == "xwayland")]
        with opened[0] as first:
            if kind != "x11":
                opened.append(sessions.SoundServer(first.env))
            with opened[-1]:
                print(json.dumps({"marks": [session.mark for session in opened],
                                  "folders": [str(session.folder) for session in opened],
                                  "display": first.env.get("DISPLAY")}), flush=True)
                time.sleep(300)
    except sessions.Skip as skip:
        print(json.dumps({"skipped": str(skip)}), flush=True)


def carrying(mark):
    found = []
    for entry in Path("/proc").iterdir():
        try:
            if mark.encode() in (entry / "environ").read_bytes().split(b"\0"):
                if (entry / "stat").read_text().rsplit(")", 1)[1].split()[0] != "Z":
                    command = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode(errors="replace")
                    found.append(f"{entry.name} {command}")
        except (OSError, IndexError):
            pass
    return found


def stale_socket(display):
    """The display's socket, where no server answers (another may have taken the number)."""
    path = f"/tmp/.X11-unix/X{display[1:]}"
    with socket.socket(socket.AF_UNIX) as probe:
        try:
            probe.connect(path)
        except ConnectionRefusedError:
            return [path]
        except OSError:
            pass
    return []


def left_behind(told):
    left = [f"running: {line}" for mark in told["marks"] for line in carrying(mark)]
    left += [f"the folder {folder}" for folder in told["folders"] if os.path.exists(folder)]
    return left + [f"the socket {path}" for path in (stale_socket(told["display"]) if told["display"] else [])]


SKIPPED = "skipped"


def check(kind, pointer, keyboard):
    child = subprocess.Popen([sys.executable, __file__, "--hold", kind, pointer, keyboard], stdout=subprocess.PIPE)
    try:
        if not select.select([child.stdout], [], [], 60)[0]:
            return f"{kind}: the sessions did not start within 60 s"
        line = child.stdout.readline()
        if not line:
            return f"{kind}: the sessions did not start"
        told = json.loads(line)
        if "skipped" in told:
            print(f"{kind}: skipped, {told['skipped']}")
            return SKIPPED
        running = [line for mark in told["marks"] for line in carrying(mark)]
        if not running:
            return f"{kind}: no process carries the sessions' marks, {told['marks']}"
    finally:
        child.kill()
        child.wait()
    deadline = time.monotonic() + 10
    while (left := left_behind(told)) and time.monotonic() < deadline:
        time.sleep(0.05)
    if left:
        return f"{kind}: 10 s after its owner was killed, left behind:\n  " + "\n  ".join(left)
    print(f"{kind}: killed, and its {len(running)} processes, its folders and any X socket are gone")
    return None


def main(arguments):
    if arguments[:1] == ["--hold"]:
        hold(*arguments[1:])
        return 0
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    results = [check(kind, *arguments) for kind in ("x11", "sway", "xwayland")]
    failures = [result for result in results if result not in (None, SKIPPED)]
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if failures:
        return 1
    return 77 if all(result == SKIPPED for result in results) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
