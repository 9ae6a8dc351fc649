// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <X11/Xlib.h>

#include <vector>

/// A window's property of 32-bit items (cardinals, atoms, windows), as Xlib hands them
/// over: one long each. Empty when the window has no such property, when it is of another
/// TYPE, or of items of another size. The first 4096 are read: more than a window
/// manager's client list or work areas hold on a desktop run for a benchmark.
inline std::vector<unsigned long> cardinals(Display* display, Window window, Atom property,
                                            Atom type = AnyPropertyType)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
        XFree(data);
    }
    return values;
}

/// Set by noteXError, the error handler of a benchmark that reads other programs' windows:
/// a window that goes or is reframed while it is read is an X error, and that read counts
/// as nothing seen yet. Cleared by the reader before it reads.
inline bool xFailed = false;
inline int noteXError(Display*, XErrorEvent*)
{
    xFailed = true;
    return 0;
}
