// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuitOnWindowGone.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdio>
#include <xcb/xcb.h>

QuitOnWindowGone::QuitOnWindowGone()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

QuitOnWindowGone::~QuitOnWindowGone()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool QuitOnWindowGone::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event another client sent: only the X server's own tells of a
    // window that is gone.
    if (event->response_type != XCB_DESTROY_NOTIFY) return false;
    const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Asked for its id, a window with none would be given one: those are left out.
        if (window->handle() == nullptr || window->winId() != gone) continue;
        std::fprintf(stderr, "zapzorro: another program destroyed the window \"%s\": the game cannot go on\n",
                     window->title().toLocal8Bit().constData());
        std::fflush(stderr);
        QCoreApplication::exit(1);
        break;
    }
    return false;
}
