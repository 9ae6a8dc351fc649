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


def _linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def contrast(one, other):
    """How far apart two colours stand for the eye, as WCAG 2 measures it (1 to 21)."""
    a, b = (0.2126 * _linear(r) + 0.7152 * _linear(g) + 0.0722 * _linear(b) for r, g, b in (one, other))
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def near(one, other):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(one, other))


# What a focus indicator needs (WCAG 2.4.11 and 1.4.11): 3:1 from what it borders, two
# pixels wide.
RING_CONTRAST = 3.0
RING_WIDTH = 2
# A face is where the pixels stay one colour this long: longer than a band of the ring,
# at twice the scale too.
FACE_RUN = 8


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

    def ring(self, rect, around):
        """The focus ring of the control at `rect` on a window of the colour `around`, side
        by side: across each side at its middle, from outside in, the window's colour, then
        the ring, up to where the control's face begins (the first pixels that stay one
        colour for FACE_RUN pixels). Each side as (name, fault or None, what it shows): a
        side is at fault unless a band at least RING_WIDTH pixels wide next to the window
        stands RING_CONTRAST:1 from it, and one as wide next to the face so from the face
        (the two may be one)."""
        x, y, w, h = (round(v) for v in rect)
        out = 3
        sides = {"top": ((x + w // 2, y - out), (0, 1), h // 2 + out),
                 "bottom": ((x + w // 2, y + h - 1 + out), (0, -1), h // 2 + out),
                 "left": ((x - out, y + h // 2), (1, 0), w // 2 + out),
                 "right": ((x + w - 1 + out, y + h // 2), (-1, 0), w // 2 + out)}
        found = []
        for side, ((sx, sy), (dx, dy), length) in sides.items():
            line = [self.image.getpixel((sx + dx * i, sy + dy * i)) for i in range(length)]
            if not all(near(p, around) for p in line[:out]):
                found.append((side, f"{name(line[0])} around the control, not the window's {name(around)}", ""))
                continue
            start = next((i for i in range(out, length) if not near(line[i], around)), length)
            face_at = next((i for i in range(start, length - FACE_RUN)
                            if all(near(line[i], line[j]) for j in range(i + 1, i + FACE_RUN))), None)
            if face_at is None:
                found.append((side, "no face inside the ring", ""))
                continue
            face = line[face_at]
            outer = 0
            while start + outer < face_at and contrast(line[start + outer], around) >= RING_CONTRAST:
                outer += 1
            inner = 0
            while face_at - inner - 1 >= start and contrast(line[face_at - inner - 1], face) >= RING_CONTRAST:
                inner += 1
            ring = line[start:face_at]
            shows = (f"{' '.join(name(p) for p in ring) or 'nothing'} between {name(around)} and the face "
                     f"{name(face)}: {outer} px {RING_CONTRAST:g}:1 or more from the window"
                     + (f" ({contrast(ring[0], around):.2f}:1)" if ring else "")
                     + f", {inner} px from the face" + (f" ({contrast(ring[-1], face):.2f}:1)" if ring else ""))
            found.append((side, None if outer >= RING_WIDTH and inner >= RING_WIDTH else shows, shows))
        return found

    def ring_fault(self, rect, around):
        """What keeps the focus from being seen on the control (ring()), or None."""
        return "; ".join(f"{side}: {fault}" for side, fault, _ in self.ring(rect, around) if fault) or None

    def painted(self, rect, colour):
        """A copy with the part painted over in the colour."""
        copy = self.image.copy()
        x, y, w, h = (round(v) for v in rect)
        copy.paste(colour, (x, y, x + w, y + h))
        return Picture(copy)

    def save(self, path):
        self.image.save(path)
