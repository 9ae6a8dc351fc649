// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

/// The desktop's own bell where there is no X bell to ring: the sound theme's "bell" event,
/// played through libcanberra, the library desktops use for their event sounds.
///
/// Qt's Wayland platform plays nothing for QApplication::beep(), and the compositors of
/// Debian 12 share no bell protocol to ask instead (mutter's lies in its protocol for GTK
/// alone). libcanberra is loaded the first time the bell rings, not at the start: most
/// games end without a beep, and the library brings the sound server's client with it.
/// Without libcanberra, or without a sound server, the bell stays silent, as it would on a
/// desktop with its sounds turned off.
///
/// The sound is handed to the sound server on a BellThread: a server that has stopped
/// answering holds up libcanberra for as long as it likes, and the game goes on all the same.
class DesktopBell {
public:
    /// Returns at once, whatever the sound server does.
    static void ring();
};

/// Plays a sound on a thread of its own, so that a sound server that stops answering holds
/// up that thread and nothing else: the windows go on drawing, and the game ends when it is
/// asked to. The thread starts at the first ring and is never waited for, not even when the
/// bell goes: it is told to end once its sound has returned, and ends by itself. What it
/// shares with the bell lives as long as either of them.
///
/// Rings asked for while the sound is still playing make one ring more, not one each: a
/// player who answers "No" and presses "Quit" again and again while the sound server sleeps
/// hears one bell when it wakes, not a queue of them.
///
/// Rung from one thread, the event loop's.
class BellThread {
public:
    /// `sound` runs on the bell's thread, once a ring, and may take as long as it likes.
    explicit BellThread(std::function<void()> sound);
    /// Returns at once: a sound still playing plays on, and nothing after it.
    ~BellThread();
    BellThread(const BellThread&) = delete;
    BellThread& operator=(const BellThread&) = delete;

    /// Returns at once. Without a thread to play on (the system would start no more), the
    /// bell stays silent.
    void ring();

private:
    struct Shared;
    static void run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    bool started_ = false;
};
