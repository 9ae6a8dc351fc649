// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>

/// Ends a start-up run once its first window is on the screen and drawn.
///
/// Installed on the application, it sees the first expose of any window; the window
/// draws itself while that expose is handled, so the moment is taken from the event
/// loop right after it. The moment goes to standard output as nanoseconds of the
/// monotonic clock, "exposed <ns>", for the comparison to read; then the program quits.
class FirstExposure : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (seen_ || event->type() != QEvent::Expose) return false;
        const auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || !window->isExposed()) return false;
        seen_ = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("exposed %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        return false;
    }

private:
    bool seen_ = false;
};
