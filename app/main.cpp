// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "CommandLine.h"
#include "DisplayOpening.h"
#include "SessionBus.h"
#include "StartUp.h"

namespace {

// An empty value counts as unset: DISPLAY="" gives false, just as a missing DISPLAY does.
bool variableSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without a display Qt aborts with a long message; one plain line says it better.
bool displayNamed(const CommandLine& commandLine)
{
    // This asks only whether a display is named. A DISPLAY with no server behind it passes here
    // and fails later, under DisplayOpening.
    return commandLine.choosesDisplay() || variableSet("QT_QPA_PLATFORM") || variableSet("DISPLAY") ||
           variableSet("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char* argv[])
{
    // Under a file-size limit (`ulimit -f`) a write past it would kill the game with SIGXFSZ,
    // results and all. Ignored, the write fails with EFBIG instead, and the PDF save says so
    // and leaves nothing behind, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);

    const CommandLine commandLine(argc, argv);
    switch (commandLine.request()) {
    case CommandLine::Request::Help:
    case CommandLine::Request::Version:
        std::fputs(commandLine.answer().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Request::Refuse:
        std::fprintf(stderr, "zapzorro: %s\n", commandLine.answer().toLocal8Bit().constData());
        return 2;
    case CommandLine::Request::Play:
        break;
    }

    if (!displayNamed(commandLine)) {
        std::fputs("zapzorro: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 1;
    }
    leaveSessionBusUnstarted();
    DisplayOpening opening;
    QApplication application(argc, argv);
    opening.opened();
    return runGame();
}
