# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game played by keys alone on a desktop that gives the keyboard to no window by
itself (focusless_wm.py, as weston is seen to do):

    python3 -m play --desktop focusless --layout WINDOW_LAYOUT ZAPZORRO

Each window the game shows must take the X input focus, and so must the start window it
returns to when "OK" (here Escape) closes the colour window; each time the next key is
one only that window answers, so the check is also that the key reached it. Nothing in
the session hands the focus on: the pointer stands off every window, where a key goes
to no one.

start -> Alt+K, Alt+A: the colour window -> Escape: the start window again -> Alt+B,
Alt+B: the game window -> Space ("Click to Begin") -> the rounds spent on the field ->
the results -> Space ("Click for Results"), Space ("Retry") -> the start window ->
Alt+K, Alt+A, Escape: the start window once more -> Alt+B, Alt+B: the game window.
"""

import os
import subprocess
import tempfile
import time

from .game import COLOUR, GAME, RESULTS, START
from .report import Failed, expect, step, within

ROUNDS = 100  # the first ammunition option, which the walk keeps


def focus_on(desktop):
    """The window that has the X input focus: its id, or 0 (None) or 1 (PointerRoot)."""
    focus = desktop.display.get_input_focus().focus
    return focus if isinstance(focus, int) else focus.id


def expect_keyboard(desktop, title, why):
    shown = desktop.wait_shown(title)
    expect(5, lambda: f"\"{title}\" shows ({why}) but has no keyboard: the X input focus is on 0x{focus_on(desktop):x}",
           lambda: focus_on(desktop) == shown.id)
    step(f"\"{title}\" has the keyboard ({why})")
    return shown


def off_every_window(desktop):
    # Where no window of the game stands: a key pressed while no window has the focus
    # goes to no one, as on weston, rather than to the window under the pointer.
    width, height = desktop.screen_size()
    desktop.move_to(width - 1, height - 1)


def colour_window_and_back(desktop):
    desktop.press("alt+k")
    time.sleep(0.2)  # the button it shows, before its own Alt+A
    desktop.press("alt+a")
    expect_keyboard(desktop, COLOUR, "opened by Alt+A")
    desktop.press("Escape")
    desktop.wait_hidden(COLOUR)
    expect_keyboard(desktop, START, "returned to when the colour window closed")


def play(desktop):
    off_every_window(desktop)
    expect_keyboard(desktop, START, "the program's first window")
    colour_window_and_back(desktop)

    # The key reached the start window: Alt+B shows the settings, then the game window.
    desktop.press("alt+b")
    time.sleep(0.2)
    desktop.press("alt+b")
    field = expect_keyboard(desktop, GAME, "after the second Alt+B")
    desktop.press("space")
    # The rounds spent on the field, low on its left side, under the info bar and away from
    # where "Click to Begin" stood, two places apart so that no two clicks make a double
    # click. Only a game that Space started ends by them.
    _, _, width, height = desktop.again(field).client
    for shot in range(ROUNDS + 20):
        if desktop.window(RESULTS) is not None:
            break
        desktop.click(field, 8 + (shot % 2) * 12, height - 8)
        time.sleep(0.02)
    off_every_window(desktop)
    if not within(5, lambda: desktop.window(RESULTS)):
        raise Failed(f"the results did not show after {ROUNDS + 20} clicks: Space did not start the game")
    expect_keyboard(desktop, RESULTS, "at the end of the game")
    desktop.press("space")  # "Click for Results"
    time.sleep(0.3)
    desktop.press("space")  # "Retry", where the focus went
    expect_keyboard(desktop, START, "after \"Retry\"")
    colour_window_and_back(desktop)
    desktop.press("alt+b")
    time.sleep(0.2)
    desktop.press("alt+b")
    expect_keyboard(desktop, GAME, "after Alt+B, Alt+B on the start window returned to")
    step("every window shown took the keyboard, and so did the start window after each \"OK\"")


def walk(desktop, env, program):
    with tempfile.TemporaryDirectory(prefix="zapzorro-activation.") as work:
        log_path = os.path.join(work, "game.log")
        with open(log_path, "w") as log:
            game = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
        try:
            play(desktop)
        except Failed:
            with open(log_path) as log:
                print(log.read(), end="")
            raise
        finally:
            game.kill()
            game.wait()
