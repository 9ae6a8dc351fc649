// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "Desktop.h"

/// A desktop that only counts its calls: a long run grows no list, and nothing beeps,
/// prints or quits while the game is measured.
class CountingDesktop : public Desktop {
public:
    void beep() override { ++beeps; }
    void printResults() override { ++prints; }
    void cancelPrint() override { ++cancelledPrints; }
    void quit() override { ++quits; }
    std::int64_t beeps = 0, prints = 0, cancelledPrints = 0, quits = 0;
};
