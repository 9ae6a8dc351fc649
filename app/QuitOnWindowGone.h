// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>

/// Ends the game when another program destroys one of its windows on X11 (xkill, or a
/// window manager closing a window by force): Qt lets the window go without a word, and
/// the game would run on with nothing on the screen for the player to reach it by. The
/// game says so on standard error, and its event loop, a question's included, returns 1.
///
/// A window Qt destroys itself is no longer the game's by the time the X server tells of
/// it, so only windows the game still holds count. A lost display needs nothing here: Qt
/// ends the program itself, with status 1 and a line of its own.
///
/// Watches from when it is made to when it goes; one at a time.
class QuitOnWindowGone : public QAbstractNativeEventFilter {
public:
    QuitOnWindowGone();
    ~QuitOnWindowGone() override;
    QuitOnWindowGone(const QuitOnWindowGone&) = delete;
    QuitOnWindowGone& operator=(const QuitOnWindowGone&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
