// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "Desktop.h"

/// A desktop that only writes down what the rules asked of it, in order.
class RecordingDesktop : public Desktop {
public:
    void beep() override { calls.push_back("beep"); }
    void printResults() override { calls.push_back("print"); }
    void cancelPrint() override { calls.push_back("cancel print"); }
    void quit() override { calls.push_back("quit"); }

    std::vector<std::string> calls;
};
