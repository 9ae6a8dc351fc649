// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// The desktop's own bell where there is no X bell to ring: the sound theme's "bell" event,
/// played through libcanberra, the library desktops use for their event sounds.
///
/// Qt's Wayland platform plays nothing for QApplication::beep(), and the compositors of
/// Debian 12 share no bell protocol to ask instead (mutter's lies in its protocol for GTK
/// alone). libcanberra is loaded the first time the bell rings, not at the start: most
/// games end without a beep, and the library brings the sound server's client with it.
/// Without libcanberra, or without a sound server, the bell stays silent, as it would on a
/// desktop with its sounds turned off.
class DesktopBell {
public:
    static void ring();
};
