# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the play asks of every desktop, written once: each kind of desktop gives its
windows as they stand (window(), again()) and its pointer (click_screen())."""

import time

from .report import Failed, expect


class Desktop:
    def wait_shown(self, title):
        return expect(10, f"the window \"{title}\" did not show", self.window, title)

    def wait_hidden(self, title):
        expect(10, f"the window \"{title}\" did not hide", lambda: self.window(title) is None)

    def settled(self, shown):
        """The window once it stands still: a desktop may still place or frame a window
        it has just shown, and a click aimed at where it stood a moment ago goes astray."""
        deadline = time.monotonic() + 5
        now = self.again(shown)
        steady = 0
        while steady < 3 and time.monotonic() < deadline:
            time.sleep(0.05)
            then, now = now, self.again(shown)
            steady = steady + 1 if (now.client, now.frame) == (then.client, then.frame) else 0
        return now

    def click(self, shown, x, y):
        """A click at a place of the client area, in the screen's pixels: where the window
        stands now (the desktop may have placed it anew since it was seen), or, once it
        has gone, where it stood."""
        try:
            shown = self.again(shown)
        except Failed:
            pass
        left, top, _, _ = shown.client
        self.click_screen(left + x, top + y)
