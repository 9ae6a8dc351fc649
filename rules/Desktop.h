// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// What the rules ask of the desktop. The windows' layer implements it with the
/// toolkit; tests replace it with a fake that records each call.
class Desktop {
public:
    virtual ~Desktop() = default;

    /// Sounds the system beep.
    virtual void beep() = 0;
    /// Prints an image of the results window and ends the print document. The page goes
    /// on its way without holding up the game; when it has gone, or could not go, the
    /// desktop reports GameState::printFinished() as an event of its own.
    virtual void printResults() = 0;
    /// The page printResults() sent is no longer wanted: it is stopped if still on its way,
    /// nothing more is asked or told of it, and no printFinished() comes for it.
    virtual void cancelPrint() = 0;
    /// Ends the program at once: every window closes and no further event is handled.
    virtual void quit() = 0;
};
