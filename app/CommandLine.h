// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// What the command line asks of the program: to play, to answer --help or --version, or
/// nothing it understands.
///
/// It is read before the application exists, so that the answers need no display and a
/// refused argument never opens a window. Qt's own options (-platform, -display, -style and
/// the rest) are passed over exactly as QApplication takes them, and it takes them later.
class CommandLine {
public:
    enum class Request { Play, Help, Version, Refuse };

    CommandLine(int argc, char* argv[]);

    Request request() const { return request_; }
    /// For Help and Version, the text for standard output; for Refuse, the one line that
    /// names the argument, without the program's name.
    const QString& answer() const { return answer_; }
    /// Whether a -platform or -display option says where the game shows, in place of
    /// the environment's DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM.
    bool choosesDisplay() const { return choosesDisplay_; }

private:
    Request request_ = Request::Play;
    QString answer_;
    bool choosesDisplay_ = false;
};

/// The message with every control character written out as an escape ("\\n", "\\x1b", a
/// backslash as two), so that what the player typed can neither break a message's one line
/// nor reach the terminal as a command of its own.
QString escapedForTerminal(const QString& message);
