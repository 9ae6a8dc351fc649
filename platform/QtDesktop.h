#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "Desktop.h"

/// The desktop as Qt gives it: the system beep, the default printer, the end of the program.
class QtDesktop : public Desktop {
public:
    /// `endProgram` ends the event loop; tests pass their own.
    explicit QtDesktop(std::function<void()> endProgram = {});

    /// The window "Print Results" prints; set once the results window exists.
    void setResultsWindow(QWidget* window) { resultsWindow_ = window; }

    void beep() override;
    void printResults() override;
    void quit() override;

private:
    std::function<void()> endProgram_;
    QPointer<QWidget> resultsWindow_;
};
