// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CentredPlace.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointF>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>
#include <xcb/xcb.h>

#include "X11Connection.h"

namespace {

// Set on each window placed here: the frame's arrival is looked at for these only.
constexpr const char* kCentredOnScreen = "zapzorroCentredOnScreen";

// The frame the window manager last named for the start window (the screen's pixels):
// what the game window may expect before it is framed, once the frame named has gone
// with the start window as it hid.
std::optional<QMargins> frameLastNamed;

/// Whether the window manager running says it answers _NET_REQUEST_FRAME_EXTENTS. One that
/// does not (KWin) would leave the window waiting for nothing.
bool answersFrameRequests(xcb_connection_t* connection)
{
    const xcb_atom_t supportedAtom = X11Connection::atomNamed(connection, "_NET_SUPPORTED");
    const xcb_atom_t requestAtom = X11Connection::atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (supportedAtom == XCB_ATOM_NONE || requestAtom == XCB_ATOM_NONE) return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, X11Connection::rootOf(connection), supportedAtom, XCB_ATOM_ATOM, 0, 1024),
        nullptr);
    if (reply == nullptr) return false;
    bool answers = false;
    if (reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int index = 0; index < count && !answers; ++index) answers = atoms[index] == requestAtom;
    }
    std::free(reply);
    return answers;
}

/// The frame the window manager will give the window, asked before the window is shown.
std::optional<QMargins> askFrameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    if (!answersFrameRequests(connection)) return std::nullopt;
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = window;
    ask.type = X11Connection::atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, X11Connection::rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(connection);
    // The answer is a property the window manager writes on the window. Qt reads the
    // connection's events on a thread of its own, so the property is looked at until it
    // comes: a few milliseconds, a window manager's turn of its main loop.
    QElapsedTimer asked;
    asked.start();
    for (;;) {
        if (std::optional<QMargins> extents = X11Connection::frameExtents(connection, window)) return extents;
        if (asked.elapsed() >= CentredPlace::kFrameAnswerMs) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

QRect frameCentred(const QWidget* window, const QMargins& frame)
{
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return window->geometry();
    return CentredPlace::centredClientArea(screen->availableGeometry(), window->size(), frame,
                                           window->devicePixelRatioF());
}

/// A window framed after it showed (by a window manager that names the frame only then,
/// or that started after the window showed) is moved once to centre its frame: only a
/// window still standing where its client area alone was centred, so that a window the
/// player moved stays, and a window manager that puts it back is not asked again.
class FrameArrival : public QAbstractNativeEventFilter {
public:
    explicit FrameArrival(xcb_connection_t* connection)
        : connection_(connection), extentsAtom_(X11Connection::atomNamed(connection, "_NET_FRAME_EXTENTS"))
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (changed->atom != extentsAtom_ || changed->state != XCB_PROPERTY_NEW_VALUE) return false;
        const std::optional<QMargins> frame = X11Connection::frameExtents(connection_, changed->window);
        if (!frame) return false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->internalWinId() != changed->window) continue;
            if (!window->property(kCentredOnScreen).isValid()) break;
            // The start window's, a window of its own as the game window is: one shown over
            // another (the colour window, the results) may be framed as a dialog.
            const QWindow* native = window->windowHandle();
            if (!frame->isNull() && native != nullptr && native->transientParent() == nullptr) frameLastNamed = *frame;
            if (window->isVisible()) centreFrame(window, *frame);
            break;
        }
        return false;
    }

private:
    static void centreFrame(QWidget* window, const QMargins& frame)
    {
        const QRect byClient = CentredPlace::clientCentred(window);
        const QRect byFrame = frameCentred(window, frame);
        // Where the game put the window, as Qt has it: the X server's place is the window
        // manager's, which may be taking the window into its frame just now.
        if (byFrame.topLeft() == byClient.topLeft() || window->geometry().topLeft() != byClient.topLeft()) return;
        window->setGeometry(byFrame);
    }

    xcb_connection_t* connection_;
    xcb_atom_t extentsAtom_;
};

void watchFrameArrivals(xcb_connection_t* connection)
{
    static FrameArrival* watcher = nullptr;
    if (watcher != nullptr) return;
    // As long as the application: the filter goes with it.
    watcher = new FrameArrival(connection);
    QCoreApplication::instance()->installNativeEventFilter(watcher);
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
        delete watcher;
        watcher = nullptr;
    });
}

}  // namespace

namespace CentredPlace {

QRect centredClientArea(const QRect& area, QSize client, const QMargins& frame, double ratio)
{
    // The frame in device-independent pixels, where a title bar's height need not be whole.
    const double left = frame.left() / ratio;
    const double top = frame.top() / ratio;
    const double across = client.width() + left + frame.right() / ratio;
    const double down = client.height() + top + frame.bottom() / ratio;
    const QPointF frameCorner(area.x() + (area.width() - across) / 2, area.y() + (area.height() - down) / 2);
    return {QPoint(static_cast<int>(std::lround(frameCorner.x() + left)),
                   static_cast<int>(std::lround(frameCorner.y() + top))),
            client};
}

QRect clientCentred(const QWidget* window)
{
    return frameCentred(window, QMargins());
}

std::optional<QMargins> lastFrameNamed()
{
    return frameLastNamed;
}

void placeBeforeFirstShowing(QWidget* window)
{
    window->setProperty(kCentredOnScreen, true);
    xcb_connection_t* connection = X11Connection::get();
    if (connection == nullptr) return;
    watchFrameArrivals(connection);
    // The native window, with the hints that decide its frame, is made now rather than
    // at the showing, so that the window manager can be asked about it.
    const auto native = static_cast<xcb_window_t>(window->winId());
    if (const std::optional<QMargins> frame = askFrameExtents(connection, native))
        window->setGeometry(frameCentred(window, *frame));
}

}  // namespace CentredPlace
