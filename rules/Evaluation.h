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

/// Each rank's prefix and suffix (each difficulty's tag is in difficultySpec()).
struct ScoreWords {
    const char* rank;
    const char* prefix;
    const char* suffix;
};
const ScoreWords* scoreWordsFor(const std::string& rank);
