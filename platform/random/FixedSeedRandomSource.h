// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <random>

#include "RandomSource.h"

/// The game's one pseudo-random generator.
///
/// Seeded with a fixed value when constructed and never reseeded, so the same
/// events in the same order place the targets identically on every run, machine
/// and compiler: std::mt19937's sequence is fixed by the standard, and the
/// conversion to a float below is exact integer arithmetic.
class FixedSeedRandomSource : public RandomSource {
public:
    static constexpr std::uint32_t kSeed = 0x5A2A0F0Fu;

    FixedSeedRandomSource();

    /// The top 24 bits of one draw scaled by 2^-24, every value of which a float holds
    /// exactly. (std::uniform_real_distribution<float> may round up to 1.0.)
    float next() override;

private:
    std::mt19937 engine_;
};
