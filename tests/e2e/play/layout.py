# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the game's windows put their controls: read from the windows themselves.

A program of the tests' own (window_layout) builds the four windows offscreen and prints
each control's rectangle in its window's client area, and the game window's scene for a
client size given, in device-independent pixels. Here they become the screen's pixels:
with QT_SCALE_FACTOR each is that many of the screen's.
"""

import json
import subprocess

from .report import Failed


class Window:
    def __init__(self, name, data, scale):
        self.name = name
        self.title = data["title"]
        self.scale = scale
        self.size = tuple(v * scale for v in data["size"])
        self.controls = data["controls"]
        self.scene = data.get("scene")

    def _scaled(self, rect):
        return tuple(v * self.scale for v in rect)

    def rect(self, control):
        """A control's rectangle (x, y, w, h) in the client area, in the screen's pixels."""
        try:
            return self._scaled(self.controls[control]["rect"])
        except KeyError:
            raise Failed(f"the layout of {self.name} has no control {control}") from None

    def middle(self, control):
        x, y, w, h = self.rect(control)
        return x + w / 2, y + h / 2

    def text(self, control):
        return self.controls[control].get("text", "")

    def scene_rect(self):
        return self._scaled(self.scene["rect"])

    def bar_rect(self):
        return self._scaled(self.scene["bar"])

    def margin(self):
        return self.scene["margin"] * self.scale


class Layout:
    def __init__(self, program, scale=1):
        self.program = program
        self.scale = scale
        self.windows = self._read([])

    def _read(self, arguments):
        try:
            printed = subprocess.run([self.program, *arguments], check=True, capture_output=True,
                                     text=True, timeout=60).stdout
            data = json.loads(printed)
        except (OSError, subprocess.SubprocessError, ValueError) as error:
            raise Failed(f"{self.program} gave no layout: {error}") from None
        return {name: Window(name, window, self.scale) for name, window in data.items()}

    def __getitem__(self, name):
        return self.windows[name]

    def game_at(self, width, height):
        """The game window laid out at a client size in the screen's pixels."""
        size = f"{round(width / self.scale)}x{round(height / self.scale)}"
        return self._read(["--game-size", size])["frmGame"]
