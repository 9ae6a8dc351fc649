// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iosfwd>
#include <string>

#include "GameState.h"

/// Every field of the rules written out, a line for each part of the game, numbers
/// exactly (a float as the shortest text that reads back as the same float): two
/// moments compare whole as text, and a failure shows where the game stood.
std::string describe(const GameState& state);

// How GoogleTest prints the rules' values in a failure.
void PrintTo(const GameState& state, std::ostream* out);
void PrintTo(const GameColour& colour, std::ostream* out);
