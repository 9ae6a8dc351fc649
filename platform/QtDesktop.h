// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include "Desktop.h"
#include "PrintDialogs.h"
#include "ResultsPrinter.h"

class QWidget;
class Session;

/// The desktop as Qt gives it: the system beep, the default printer, the end of the program.
class QtDesktop : public Desktop {
public:
    /// `endProgram` ends the event loop; tests pass their own, and their own answers to
    /// the questions printing may ask.
    explicit QtDesktop(std::function<void()> endProgram = {}, PrintDialogs dialogs = PrintDialogs::standard());

    /// The event path that hears when a print has ended, and the results window that
    /// "Print Results" prints (null until it is built). The program hands both in once
    /// it has built them.
    void attach(Session& session, std::function<QWidget*()> resultsWindow);

    void beep() override;
    void printResults() override;
    void cancelPrint() override;
    void quit() override;

    /// The page on its way, for tests that wait for it.
    ResultsPrinter& printer() { return printer_; }

private:
    void printFinished(PrintOutcome outcome = PrintOutcome::NotSaved, const QString& file = {});

    std::function<void()> endProgram_;
    ResultsPrinter printer_;
    Session* session_ = nullptr;
    std::function<QWidget*()> resultsWindow_;
};
