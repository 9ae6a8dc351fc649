# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the play says as it goes, how it waits, and how it fails."""

import sys
import time


class Failed(Exception):
    """A check of the play that did not hold: the message says what the player saw."""


_started = time.monotonic()


def step(text):
    print(f"{time.monotonic() - _started:7.2f}s  {text}", flush=True)


def within(seconds, look, *args):
    """Polls until look(*args) gives something true, for at most the given seconds, and gives
    that; None when the time ran out. A look that raises Failed has not seen it yet."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            seen = look(*args)
        except Failed:
            seen = None
        if seen:
            return seen
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.02)


def expect(seconds, what, look, *args):
    """As within(), but fails with the message when the time runs out."""
    seen = within(seconds, look, *args)
    if not seen:
        raise Failed(what() if callable(what) else what)
    return seen


def warn(text):
    print(text, file=sys.stderr, flush=True)
