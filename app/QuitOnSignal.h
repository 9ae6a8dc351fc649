// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QSocketNotifier;

/// Ends the game's event loop when SIGTERM, SIGINT or SIGHUP arrives (a logout, Ctrl+C in
/// a terminal, a closed terminal), so that the game ends as it does after "Yes": an open
/// question closes, a page on its way is stopped, and the clean-up of every object runs.
/// Killed by the signal's default action instead, the game would leave a page half sent.
/// The event loop returns 128 plus the signal's number, as a shell reports a killed program.
/// An event loop that has not read the signal a second after it came is stuck (inside Qt,
/// under tight limits): the game then ends at once, with the same status, by SIGALRM.
///
/// One at a time; the signals' earlier handlers, SIGALRM's included, come back when it goes.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    QuitOnSignal();
    ~QuitOnSignal() override;
    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

private:
    void arrived();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};
