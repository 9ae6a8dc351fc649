// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuitOnSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// The handler may do next to nothing: it writes the signal's number down a pipe, and the
// event loop reads it there, outside the handler.
volatile std::sig_atomic_t writeEnd = -1;
std::array<struct sigaction, kSignals.size()> earlier{};
struct sigaction earlierAlarm {};

// Under a tight `ulimit -n` or `ulimit -v` Qt can wait for good on the event loop's own
// thread: for a shared-memory segment from the X server whose descriptor the kernel could
// not hand over, or for a drawing thread that could not be started. Nothing then reads the
// pipe, so each signal also starts an alarm, which the event loop stops when it reads the
// signal. Should it go off, the game ends there and then, as the signal's default action
// would, but with the status the event loop would have given.
constexpr unsigned kHearingSeconds = 1;
volatile std::sig_atomic_t unheard = 0;

extern "C" void noteSignal(int number)
{
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    if (writeEnd >= 0 && write(writeEnd, &byte, 1) < 0) {
        // A full pipe already holds a signal that ends the loop.
    }
    // The first signal not yet heard sets the alarm; later ones do not put it off.
    if (unheard == 0) {
        unheard = number;
        alarm(kHearingSeconds);
    }
    errno = saved;
}

extern "C" void endUnheard(int)
{
    constexpr char line[] = "zapzorro: the game did not answer the signal in time, and ends without its clean-up\n";
    if (write(STDERR_FILENO, line, sizeof line - 1) < 0) {
        // Nothing more can be done about a standard error that takes nothing.
    }
    _exit(128 + unheard);
}

}  // namespace

QuitOnSignal::QuitOnSignal()
{
    // With no pipe (no descriptor left) the signals keep their default action, which ends the
    // game all the same, only without its clean-up.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignal::arrived);

    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Restarted, so that no call elsewhere in the game fails half-way with EINTR.
    action.sa_flags = SA_RESTART;
    struct sigaction alarmAction {};
    alarmAction.sa_handler = endUnheard;
    sigemptyset(&alarmAction.sa_mask);
    sigaction(SIGALRM, &alarmAction, &earlierAlarm);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &earlier[i]);
}

QuitOnSignal::~QuitOnSignal()
{
    if (notifier_ == nullptr) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &earlier[i], nullptr);
    alarm(0);
    unheard = 0;
    sigaction(SIGALRM, &earlierAlarm, nullptr);
    writeEnd = -1;
    delete notifier_;
    close(pipe_[0]);
    close(pipe_[1]);
}

void QuitOnSignal::arrived()
{
    unsigned char number = 0;
    if (read(pipe_[0], &number, 1) != 1) return;
    // Heard: what follows, the clean-up included, has bounds of its own.
    alarm(0);
    unheard = 0;
    // Every event loop ends, a question's included, and any started later returns at once.
    QCoreApplication::exit(128 + number);
}
