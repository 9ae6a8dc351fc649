// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FixedSeedRandomSource.h"

FixedSeedRandomSource::FixedSeedRandomSource() : engine_(kSeed) {}

float FixedSeedRandomSource::next()
{
    constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24
    // The shift leaves at most 16777215, so the largest result is 1 - 2^-24, just below 1.0.
    return static_cast<float>(engine_() >> 8) * kScale;
}
