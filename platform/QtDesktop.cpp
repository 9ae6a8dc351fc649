// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtDesktop.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "DesktopBell.h"
#include "Session.h"

QtDesktop::QtDesktop(std::function<void()> endProgram, PrintDialogs dialogs)
    : endProgram_(std::move(endProgram)), printer_(std::move(dialogs))
{
    if (!endProgram_) endProgram_ = [] { QCoreApplication::exit(0); };
    QObject::connect(&printer_, &ResultsPrinter::finished,
                     [this](PrintOutcome outcome, const QString& file) { printFinished(outcome, file); });
}

void QtDesktop::attach(Session& session, std::function<QWidget*()> resultsWindow)
{
    session_ = &session;
    resultsWindow_ = std::move(resultsWindow);
}

// Qt rings the X bell on X11 and plays nothing elsewhere: a Wayland session hears the
// desktop's own bell instead. Drawn offscreen, there is no desktop to ring.
void QtDesktop::beep()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        QApplication::beep();
    else if (platform != QLatin1String("offscreen"))
        DesktopBell::ring();
}

// The window is drawn now, as the player saw it when pressing the button; the rest goes on
// without the game waiting for it, and its end comes back as an event of its own.
void QtDesktop::printResults()
{
    QWidget* window = resultsWindow_ ? resultsWindow_() : nullptr;
    if (window != nullptr) {
        printer_.print(*window);
        return;
    }
    // Nothing to print: the busy state still ends, after this event, as a print's would.
    QTimer::singleShot(0, &printer_, [this] { printFinished(); });
}

void QtDesktop::cancelPrint()
{
    printer_.cancel();
}

// Where the page went is the player's to be told; how it failed a message has told already.
void QtDesktop::printFinished(PrintOutcome outcome, const QString& file)
{
    if (session_ == nullptr) return;
    switch (outcome) {
    case PrintOutcome::Printed: session_->handle(&GameState::pagePrinted); return;
    case PrintOutcome::SavedAsPdf: session_->handle(&GameState::pageSaved, file.toStdString()); return;
    default: session_->handle(&GameState::printFinished); return;
    }
}

// The rules have closed every window; the rendering after this event hides them, and the
// event loop then returns without handling another event.
void QtDesktop::quit()
{
    endProgram_();
}
