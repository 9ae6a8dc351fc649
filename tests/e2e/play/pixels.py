# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A window's client area as the desktop showed it, and the colours in it."""

from PIL import ImageChops

# The design's colours, as the screen shows them.
RED = (0xFF, 0x00, 0x00)
BLUE = (0x00, 0x00, 0xC0)
CYAN = (0x00, 0xFF, 0xFF)
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0x00, 0x00, 0x00)
PEACH = (0xFF, 0xC0, 0x80)
BAR_GREEN = (0x00, 0x40, 0x00)
# The field's colour after cyan was chosen in the colour window.
FIELD_CYAN = (0x00, 0x80, 0x80)
# The five targets' pictures, each its own colour.
TARGETS = {"red": RED, "blue": (0x00, 0x00, 0xFF), "green": (0x00, 0xFF, 0x00),
           "orange": (0xFF, 0x80, 0x40), "yellow": (0xFF, 0xFF, 0x00)}

# A colour is the one looked for within this much of each channel: what a screen's
# rounding leaves, never a neighbouring colour of the design.
TOLERANCE = 8


def name(colour):
    return "#%02X%02X%02X" % colour


class Picture:
    """The pixels of a client area, in the screen's pixels, its top left at 0, 0."""

    def __init__(self, image):
        self.image = image.convert("RGB")
        self.width, self.height = self.image.size

    def part(self, rect=None):
        if rect is None:
            return self.image
        x, y, w, h = (round(v) for v in rect)
        return self.image.crop((x, y, x + w, y + h))

    def mask(self, colour, rect=None):
        """A picture of the part with 255 where the colour is, 0 elsewhere."""
        channels = self.part(rect).split()
        masks = [channel.point(lambda v, c=c: 255 if abs(v - c) <= TOLERANCE else 0)
                 for channel, c in zip(channels, colour)]
        return ImageChops.multiply(ImageChops.multiply(masks[0], masks[1]), masks[2])

    def count(self, colour, rect=None):
        return self.mask(colour, rect).histogram()[255]

    def share(self, colour, rect=None):
        part = self.part(rect)
        size = part.width * part.height
        return self.count(colour, rect) / size if size else 0.0

    def box(self, colour, rect=None):
        """The smallest box around every pixel of the colour (x, y, w, h), or None."""
        found = self.mask(colour, rect).getbbox()
        if found is None:
            return None
        left, top = (rect[0], rect[1]) if rect else (0, 0)
        return (left + found[0], top + found[1], found[2] - found[0], found[3] - found[1])

    def painted(self, rect, colour):
        """A copy with the part painted over in the colour."""
        copy = self.image.copy()
        x, y, w, h = (round(v) for v in rect)
        copy.paste(colour, (x, y, x + w, y + h))
        return Picture(copy)

    def save(self, path):
        self.image.save(path)
