// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Keeps the game from starting a D-Bus session bus of its own.
///
/// Qt asks the session bus at start whether a screen reader listens. Where no bus is named
/// in DBUS_SESSION_BUS_ADDRESS and none waits in $XDG_RUNTIME_DIR/bus (a plain console, a
/// cron job, an X session started by hand), libdbus "autolaunches" one through dbus-launch:
/// a dbus-daemon that outlives the game and a file under ~/.dbus. A game that is not
/// printing needs no bus, and a desktop that wants accessibility provides one; so there the
/// address is set to one that names no bus, and Qt goes on without. A bus that is named or
/// found is left as it is.
///
/// Call before the QApplication is made, while the game has no other thread.
void leaveSessionBusUnstarted();
