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

from .game import COLOUR, GAME, RESULTS, START
from .pixels import PEACH, RED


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
        windows = []

        def arrived(title):
            shown = desktop.wait_shown(title)
            desktop.wait_active(shown)
            windows.append(f"{title}\t{desktop.wm_class(shown.window)}\n")
            step(f"shown: \"{title}\" (0x{shown.id:x})")
            return desktop.settled(shown)

        start = arrived(START)
        # The game's own process, as its window names it (a signal to strace would only
        # make it let go).
        game = (desktop.cardinals(start.window, "_NET_WM_PID") or [None])[0]
        if not game:
            raise Failed("the start window names no process (_NET_WM_PID)")
        def press_until_shown(keys, title):
            # Under strace a key now and then goes unheard: pressed again after a while. A
            # second press that finds the window shown goes to it and does nothing there.
            for _ in range(3):
                desktop.press(keys)
                if within(3, desktop.window, title):
                    return
            raise Failed(f"the window \"{title}\" did not show after 3 presses of {keys}")

        # A button pressed by its accelerator takes effect a moment later: a key that shows
        # a control, once, and the next only once the control shows.
        desktop.press("alt+k")
        expect(10, "Alt+K did not show \"Alter Game Color\"",
               lambda: desktop.picture(desktop.again(start)).share(RED, layout["frmStart"].rect("cmdColor")) < 0.5)
        press_until_shown("alt+a", COLOUR)
        colour = arrived(COLOUR)
        # "OK" closes it, and the start window has the keyboard again (the colour window
        # left open would stand over the start window).
        desktop.click(colour, *layout["frmChanges"].middle("cmdOK"))
        desktop.wait_hidden(COLOUR)
        expect(5, f"\"{START}\" is not active again", lambda: desktop.has_keyboard(start))
        desktop.press("alt+b")
        expect(10, "Alt+B did not show the settings",
               lambda: desktop.picture(desktop.again(start)).share(PEACH) >= 0.15)
        press_until_shown("alt+b", GAME)
        field = arrived(GAME)
        # "Click to Begin" has the keyboard.
        desktop.press("space")
        # The game is in play once its targets show (a click before would be on the Ready
        # screen, which takes no shot): under strace the key may take a while.
        expect(10, "Space did not begin the game: no red target shows",
               lambda: desktop.picture(desktop.again(field)).box(RED))
        # Every click on the open field in the bottom right corner spends a round (two
        # places apart: no double click), each while the field still stands: a click on the
        # desktop after the last round would be no part of the walk.
        _, _, width, height = desktop.again(field).client
        clicks = 0
        while desktop.window(GAME) is not None:
            if clicks >= 400:
                raise Failed(f"the game did not end after {clicks} clicks on the field")
            if strace.poll() is not None:
                raise Failed("the game ended on its own")
            desktop.click(field, width - 6 - (clicks % 2) * 40, height - 6)
            clicks += 1
        step(f"the game ended after {clicks} clicks")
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

