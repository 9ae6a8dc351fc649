// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// What the rules ask of the game's one pseudo-random generator. The program hands in
/// the platform's fixed-seed generator; tests hand in numbers of their own choosing.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    /// The next number of the sequence: single precision, in [0, 1), never 1.0.
    virtual float next() = 0;
};
