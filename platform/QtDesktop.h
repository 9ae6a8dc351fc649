#pragma once

#include <functional>

#include "Desktop.h"

/// The desktop as Qt gives it: the system beep, the default printer, the end of the program.
class QtDesktop : public Desktop {
public:
    /// `endProgram` ends the event loop; tests pass their own.
    explicit QtDesktop(std::function<void()> endProgram = {});

    void beep() override;
    void printResults() override;
    void quit() override;

private:
    std::function<void()> endProgram_;
};
