// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

/// Stands guard while QApplication opens the display.
///
/// When Qt cannot open it (a DISPLAY that names no running server, a platform plugin that will
/// not load, a platform with no screen), it prints a long message and aborts, which dumps core.
/// Here its messages, and whatever else is written to standard error, are held back while the
/// application is made; if Qt gives up, the player reads one plain line with Qt's own words on
/// the cause, and the program exits with status 1. Once the display is open, the held messages
/// go out as they would have been printed.
///
/// Make one right before the QApplication, and call opened() right after it.
class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

    /// The display is open: Qt's messages go out again, the held ones first.
    void opened();

private:
    QtMessageHandler previous_;
    bool open_ = false;
};
