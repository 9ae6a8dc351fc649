# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A panel of the play's own on an X11 desktop: a dock window along one edge of the screen
that reserves a strip there (_NET_WM_STRUT_PARTIAL), as a desktop's task bar or top bar
does. The window manager leaves the strip out of the work area it names on the root
window (_NET_WORKAREA); the game's maximized window is to fill the rest, beside it.

It is an X client of its own, on a connection of its own, and lives as long as that
connection: closed, the window goes and the window manager gives the strip back."""

from Xlib import X, Xatom, display

from .report import Failed, expect

EDGES = ("top", "bottom", "left", "right")


class Panel:
    def __init__(self, env, edge, thickness=40):
        if edge not in EDGES:
            raise ValueError(f"no edge {edge!r}: one of {', '.join(EDGES)}")
        self.edge = edge
        self.thickness = thickness
        self.display = display.Display(env["DISPLAY"])
        screen = self.display.screen()
        self.size = (screen.width_in_pixels, screen.height_in_pixels)
        width, height = self.size
        t = thickness
        x, y, w, h = {"top": (0, 0, width, t), "bottom": (0, height - t, width, t),
                      "left": (0, 0, t, height), "right": (width - t, 0, t, height)}[edge]
        self.rect = (x, y, w, h)
        self.window = screen.root.create_window(x, y, w, h, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                                background_pixel=screen.black_pixel)
        self.window.set_wm_name("Panel")
        self.window.set_wm_class("panel", "Panel")
        # The window manager places a dock where it asks, keeps it above the windows and
        # gives it no frame; the strut says which strip it keeps for itself: left, right,
        # top, bottom, then where along each edge (first and last pixel).
        self._set("_NET_WM_WINDOW_TYPE", Xatom.ATOM, [self._atom("_NET_WM_WINDOW_TYPE_DOCK")])
        struts = {"left": [t, 0, 0, 0], "right": [0, t, 0, 0], "top": [0, 0, t, 0], "bottom": [0, 0, 0, t]}[edge]
        spans = [0] * 8
        along = {"left": 0, "right": 1, "top": 2, "bottom": 3}[edge]
        spans[2 * along + 1] = (height if edge in ("left", "right") else width) - 1
        self._set("_NET_WM_STRUT_PARTIAL", Xatom.CARDINAL, struts + spans)
        self._set("_NET_WM_STRUT", Xatom.CARDINAL, struts)
        self.window.map()
        self.display.sync()

    def _atom(self, name):
        return self.display.intern_atom(name)

    def _set(self, name, kind, values):
        self.window.change_property(self._atom(name), kind, 32, values)

    def beside(self):
        """The work area the strip leaves: the screen less the panel's strip."""
        width, height = self.size
        t = self.thickness
        return {"top": (0, t, width, height - t), "bottom": (0, 0, width, height - t),
                "left": (t, 0, width - t, height), "right": (0, 0, width - t, height)}[self.edge]

    def expect_reserved(self, desktop):
        """The window manager has left the strip out of the work area it names."""
        expect(10, lambda: f"the window manager did not leave the panel's strip {self.rect} out of the work area: "
                           f"{desktop.work_area()}, not {self.beside()}",
               lambda: desktop.work_area() == self.beside())

    def expect_beside(self, desktop, shown):
        """The window stands beside the panel: its frame does not reach into the strip."""
        x, y, w, h = shown.frame
        px, py, pw, ph = self.rect
        if x < px + pw and px < x + w and y < py + ph and py < y + h:
            raise Failed(f"{shown} reaches into the panel's strip {self.rect}")
        if desktop.work_area() != self.beside():
            raise Failed(f"the work area is {desktop.work_area()}, not the {self.beside()} beside the panel")

    def close(self):
        try:
            self.display.close()
        except Exception:  # the display may be gone already (a play that kills it)
            pass
