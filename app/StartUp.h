// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// What the game sets on the application before its first window: its names and its
/// icon. Call once, right after the QApplication is made.
void prepareApplication();

/// The game from its first window to its end: prepares the application, builds the
/// program on the real desktop, shows the start window and runs the event loop.
/// Returns the event loop's exit code. A QApplication must exist.
///
/// The program's entry and the start-up benchmark both start the game here, so that
/// what is measured is what the player starts.
int runGame();
