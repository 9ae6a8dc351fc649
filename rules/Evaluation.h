// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "GameState.h"

/// The outcome of a game as the results window shows it. A rank of "" is no rank
/// (a negative percentage); the code is then "" as well.
struct Evaluation {
    std::string hits, misses, percent, rank, code, tag;
};

/// Turns the hit and shot counts the game window shows into the results.
Evaluation evaluate(int hits, int shots, Difficulty difficulty);

/// The raw percentage H / S x 100 as it is written out with at most 15
/// significant digits (0 when no shot was fired), before rounding.
std::string rawPercentText(int hits, int shots);

/// The nearest whole number, a half going to the even neighbour (12.5 gives 12, 37.5 gives 38).
double roundHalfToEven(double value);

/// Each rank's prefix and suffix, and each difficulty's tag.
struct ScoreWords {
    const char* rank;
    const char* prefix;
    const char* suffix;
};
const ScoreWords* scoreWordsFor(const std::string& rank);
const char* difficultyTag(Difficulty difficulty);
