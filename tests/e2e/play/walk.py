# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed game walked through its four windows as a player opens them, under
strace: the start window, the colour window (Alt+K, Alt+A), the play field (Alt+B twice),
a game started with Space and played to its end by clicks on the open field, and the
results. What the desktop saw of each window and what the game opened on the way are
written down for the install checks that read them:

    OUT/windows   one line a window: its caption, a tab, its WM_CLASS as xprop prints it
    OUT/opened    every file the game opened, one a line, as strace saw it
    OUT/loaded    every file the game had mapped at the end (its libraries and plugins)
"""

import os
import re
import shutil
import signal
import subprocess

from .report import Failed, expect, step, within

from .game import COLOUR, GAME, RESULTS, ROUNDS, START
from .pixels import PEACH


def walk(desktop, layout, env, program, out):
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    if shutil.which("strace") is None:
        raise Failed("strace is not installed (scripts/test installs it)")
    env = dict(env)
    # LeakSanitizer cannot run under ptrace. No session bus is named for the game, so that it
    # does not start one of its own, which strace would follow and wait for.
    env["ASAN_OPTIONS"] = ":".join(filter(None, (env.get("ASAN_OPTIONS"), "detect_leaks=0")))
    env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={out}/no-session-bus"
    trace = os.path.join(out, "trace")
    with open(os.path.join(out, "game.log"), "w") as log:
        strace = subprocess.Popen(["strace", "-f", "-qq", "-o", trace, "-e", "trace=open,openat", program],
                                  env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        game = expect(10, "the game did not start within 10 s under strace", _traced_child, strace.pid)
        windows = []

        def arrived(title):
            shown = desktop.wait_shown(title)
            desktop.wait_active(shown)
            windows.append(f"{title}\t{desktop.wm_class(shown.window)}\n")
            step(f"shown: \"{title}\" (0x{shown.id:x})")
            return shown

        def press_until_shown(keys, title):
            # A button pressed by its accelerator takes effect a moment later, and the next
            # key may come before it: pressed again, at most 5 times a second apart.
            for _ in range(5):
                desktop.press(keys)
                if within(1, desktop.window, title):
                    return
            raise Failed(f"the window \"{title}\" did not show after 5 presses of {keys}")

        start = arrived(START)
        desktop.press("alt+k")
        press_until_shown("alt+a", COLOUR)
        arrived(COLOUR)
        desktop.activate(desktop.again(start))
        expect(5, f"\"{START}\" could not be made active", lambda: desktop.has_keyboard(start))
        # The settings, and "60 Rounds" in them, so that the walk knows when the game ends:
        # a click on the desktop after it, before the results show, is no part of the walk.
        desktop.press("alt+b")
        x, y, w, h = layout["frmStart"].rect("optAmmo3")
        expect(5, "Alt+B did not show the settings",
               lambda: desktop.picture(desktop.again(start)).share(PEACH) >= 0.15)
        desktop.click(desktop.again(start), x + 8 * layout.scale, y + h / 2)
        press_until_shown("alt+b", GAME)
        field = arrived(GAME)
        # "Click to Begin" has the keyboard; then every click on the open field in the
        # bottom right corner spends a round (two places apart: no double click).
        desktop.press("space")
        _, _, width, height = desktop.again(field).client
        for clicks in range(ROUNDS):
            if strace.poll() is not None:
                raise Failed("the game ended on its own")
            desktop.click(field, width - 6 - (clicks % 2) * 40, height - 6)
        if not within(10, desktop.window, RESULTS):
            raise Failed(f"the window \"{RESULTS}\" did not show after {ROUNDS} clicks on the field")
        step(f"the game ended after {ROUNDS} clicks")
        arrived(RESULTS)
        with open(f"/proc/{game}/maps") as maps:
            loaded = sorted({line.split()[5] for line in maps if len(line.split()) >= 6 and line.split()[5].startswith("/")})
        # The game ends on SIGTERM as on "Yes"; strace then ends with it.
        os.kill(game, signal.SIGTERM)
        try:
            strace.wait(10)
        except subprocess.TimeoutExpired:
            raise Failed("the game and strace did not end within 10 s of SIGTERM") from None
    finally:
        if strace.poll() is None:
            strace.kill()
            strace.wait()
    with open(os.path.join(out, "windows"), "w") as listed:
        listed.writelines(windows)
    with open(os.path.join(out, "loaded"), "w") as listed:
        listed.writelines(f"{path}\n" for path in loaded)
    # The files opened, successfully, whatever the call.
    opened = set()
    with open(trace, errors="replace") as traced:
        for line in traced:
            found = re.match(r'^\d+\s+open(?:at)?\(.*?"(/[^"]*)".* = \d+$', line.rstrip("\n"))
            if found:
                opened.add(found.group(1))
    if not opened:
        raise Failed("strace saw the game open nothing")
    with open(os.path.join(out, "opened"), "w") as listed:
        listed.writelines(f"{path}\n" for path in sorted(opened))
    print("".join(windows), end="")


def _traced_child(strace_pid):
    """The game's own process: strace's child (a signal to strace would only make it let go)."""
    try:
        with open(f"/proc/{strace_pid}/task/{strace_pid}/children") as children:
            found = children.read().split()
    except OSError:
        return None
    return int(found[0]) if found else None
