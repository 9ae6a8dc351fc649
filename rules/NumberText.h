// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// How counters are written into labels: decimal digits, with a minus sign for
/// negative values and nothing else ("0", "-1", "100").
std::string plainNumberText(int value);

/// As plainNumberText, but a zero or positive value takes one leading space in
/// place of the sign (" 499", " 0", "-3"), so the digits do not shift as the
/// sign comes and goes.
std::string spacedNumberText(int value);

/// Reads a label's text back as a number; a text that is not a whole number
/// (the Ready screen's "READY?", an empty label) reads as 0.
int numberFromText(const std::string& text);
