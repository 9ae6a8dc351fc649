// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include "Desktop.h"
#include "ResultsPrinter.h"

/// The desktop as Qt gives it: the system beep, the default printer, the end of the program.
class QtDesktop : public Desktop {
public:
    /// `endProgram` ends the event loop; tests pass their own, and their own answers to
    /// the questions printing may ask.
    explicit QtDesktop(std::function<void()> endProgram = {}, PrintDialogs dialogs = PrintDialogs::standard());

    void beep() override;
    void printResults() override;
    void quit() override;

private:
    std::function<void()> endProgram_;
    PrintDialogs dialogs_;
};
