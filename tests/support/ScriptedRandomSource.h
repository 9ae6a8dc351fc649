// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "RandomSource.h"

/// A generator that hands out the numbers a test wrote down, in order, and counts how
/// many the rules took. Taking one more than it holds throws std::out_of_range.
struct ScriptedRandomSource : RandomSource {
    std::vector<float> values;
    std::size_t taken = 0;

    explicit ScriptedRandomSource(std::vector<float> draws = {}) : values(std::move(draws)) {}

    float next() override { return values.at(taken++); }
};
