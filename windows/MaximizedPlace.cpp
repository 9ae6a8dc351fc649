// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MaximizedPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace {

// A window manager that puts the window back where it wants it this often in a row wins.
constexpr int kMostTries = 4;

// When to look at the place again after a showing (milliseconds).
constexpr int kLookAgainMs[] = {50, 200, 600, 1500, 4000};

// The Motif window-manager hints (flags, functions, decorations, input mode, status).
constexpr std::uint32_t kHintFunctions = 1U << 0;
constexpr std::uint32_t kHintDecorations = 1U << 1;
constexpr std::uint32_t kFunctionMinimize = 1U << 3;
constexpr std::uint32_t kFunctionClose = 1U << 5;
constexpr std::uint32_t kDecorBorder = 1U << 1;
constexpr std::uint32_t kDecorTitle = 1U << 3;
constexpr std::uint32_t kDecorMenu = 1U << 4;
constexpr std::uint32_t kDecorMinimize = 1U << 5;

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

/// On X11: the window may be minimized and closed, and nothing else; its title bar has
/// its menu and those two buttons. Qt's own hints always allow moving and resizing, and
/// Qt writes them only when the window is created or its flags change, so these stay.
void offerOnlyMinimizeAndClose(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) return;
    const xcb_atom_t hintsAtom = atomNamed(connection, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE) return;
    const std::uint32_t hints[5] = {kHintFunctions | kHintDecorations, kFunctionMinimize | kFunctionClose,
                                    kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), hintsAtom,
                        hintsAtom, 32, 5, hints);
    xcb_flush(connection);
}

/// The frame around the client area, as the window manager last drew it (none yet before
/// the window is first framed). On X11 the window manager's own word for it: Qt may have
/// measured the frame before the window manager put it round the window, and keep that.
QMargins frameOf(const QWidget* window)
{
    if (xcb_connection_t* connection = x11Connection()) {
        const xcb_atom_t extentsAtom = atomNamed(connection, "_NET_FRAME_EXTENTS");
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), extentsAtom,
                             XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        QMargins extents;
        const bool known = reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16;
        if (known) {
            const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            extents = QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                               static_cast<int>(values[3]));  // left, right, top, bottom
        }
        std::free(reply);
        if (known) return extents;
    }
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

}  // namespace

MaximizedPlace::MaximizedPlace(QWidget* window) : QObject(window), window_(window)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The hints go on the native window before it is first mapped, so the window manager
    // never offers a move.
    window->winId();
    offerOnlyMinimizeAndClose(window);
    window->installEventFilter(this);
    // The frame is known once the window manager has framed the window, which it has by
    // the time the window is first exposed.
    window->windowHandle()->installEventFilter(this);
    followScreen();
    connect(window->windowHandle(), &QWindow::screenChanged, this, [this] {
        followScreen();
        fitSoon();
    });
    fit();
}

void MaximizedPlace::keep(QWidget* window)
{
    new MaximizedPlace(window);
}

void MaximizedPlace::followScreen()
{
    QScreen* screen = window_->screen();
    if (screen == nullptr) return;
    connect(screen, &QScreen::availableGeometryChanged, this, &MaximizedPlace::fitSoon, Qt::UniqueConnection);
}

void MaximizedPlace::fit()
{
    fitPending_ = false;
    const QScreen* screen = window_->screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window_);
    const QSize client = area.size().shrunkBy(frame);
    const QRect wanted = area.marginsRemoved(frame);
    if (window_->geometry() == wanted && window_->size() == client) {
        tries_ = 0;
        return;
    }
    if (window_->isVisible() && ++tries_ > kMostTries) return;
    window_->setFixedSize(client);
    window_->setGeometry(wanted);
}

void MaximizedPlace::fitSoon()
{
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] { fit(); });
}

bool MaximizedPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_) {
        if (event->type() == QEvent::Expose && window_->isVisible()) fitSoon();
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
        // A new showing: the window manager gets its tries again.
        tries_ = 0;
        fit();
        // The window manager frames the window in its own time, and the frame's size is
        // known only then; nothing tells the window when that is if its client area
        // stays where it was put. So the place is looked at again in the first moments.
        for (int ms : kLookAgainMs) QTimer::singleShot(ms, this, [this] { fitSoon(); });
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // A window manager that ignores the hints may move or resize it: back it goes.
        if (window_->isVisible()) fitSoon();
        break;
    case QEvent::WindowStateChange:
        // Full screen would hide the title bar and its close box; a maximize changes
        // nothing that matters, and a minimized window stays minimized.
        if (window_->windowState().testFlag(Qt::WindowFullScreen)) {
            window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
            fitSoon();
        }
        break;
    default:
        break;
    }
    return false;
}
