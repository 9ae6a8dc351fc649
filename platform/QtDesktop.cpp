// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtDesktop.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

#include "DesktopBell.h"
#include "Session.h"

namespace {

// Xwayland hands the X bell to the compositor, and most compositors play nothing for it:
// there the game rings the desktop's bell, as it does on Wayland. The server names itself
// by an extension of its own from Xwayland 23.1 on; before it, as in Debian 12, only by the
// names it gives its outputs ("XWAYLAND0" on), which the screens carry. Neither the
// desktop's name nor the session's variables tell: they speak of the session, and the game
// may be shown on another X server than the session's.
bool onXwayland()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return false;
    static constexpr char kExtension[] = "XWAYLAND";
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof kExtension - 1, kExtension), nullptr);
    const bool named = reply != nullptr && reply->present != 0;
    std::free(reply);
    if (named) return true;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
        return screen->name().startsWith(QLatin1String(kExtension));
    });
}

}  // namespace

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

// Qt rings the X bell on X11 and plays nothing elsewhere: a Wayland session, and an X
// server whose bell goes unheard, hear the desktop's own bell instead. Drawn offscreen,
// there is no desktop to ring. The X server is asked once, at the first ring: it does not
// change under the game.
void QtDesktop::beep()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen")) return;
    static const bool xBellHeard = platform == QLatin1String("xcb") && !onXwayland();
    if (xBellHeard)
        QApplication::beep();
    else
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
