// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Program.h"
#include "Session.h"

/// What the program's windows show that the rules do not hold, once an event has been
/// handled and drawn: a line for each difference, nothing when the windows show the
/// rules and only the rules.
///
/// - the windows that show are those the rules show, and none once the program ended;
/// - exactly one option is selected in each frame, the one the rules chose;
/// - every label reads its field, every control is shown and enabled as the rules say,
///   every picture stands where the rules put it, every colour is the rules' colour;
/// - while a game is in play, the rounds left and the shots fired add up to the
///   ammunition chosen.
std::string differencesFromTheRules(const Program& program);

/// The same for the game window's seven real timers: each runs, at its interval, just
/// when its TimerState is enabled. Only after the event path has synced them.
std::string timerDifferencesFromTheRules(Session& session);

/// For a test's EXPECT_TRUE: the differences, with the whole state, as its failure.
testing::AssertionResult windowsShowTheRules(const Program& program);
