# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the play asks of every desktop, written once: each kind of desktop gives its
windows as they stand (window(), again()) and its pointer (click_screen())."""

from .report import Failed, expect


class Desktop:
    def wait_shown(self, title):
        return expect(10, f"the window \"{title}\" did not show", self.window, title)

    def wait_hidden(self, title):
        expect(10, f"the window \"{title}\" did not hide", lambda: self.window(title) is None)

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
