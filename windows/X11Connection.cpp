// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "X11Connection.h"

#include <QGuiApplication>
#include <QMargins>
#include <QtGui/qguiapplication_platform.h>
#include <cstdint>
#include <cstdlib>

namespace X11Connection {

xcb_connection_t* get()
{
    // The QGuiApplication must exist by now. The connection stays Qt's, so callers must not close
    // it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name)
{
    // Waits for the server's answer. The length goes with the name, so the view needs no
    // terminating null.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t* connection)
{
    // Read from the setup data the connection already holds: no round trip, and nothing to free.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t extentsAtom = atomNamed(connection, "_NET_FRAME_EXTENTS");
    if (extentsAtom == XCB_ATOM_NONE) return std::nullopt;
    // Asks for at most four 32-bit values and leaves the property in place.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (reply == nullptr) return std::nullopt;
    std::optional<QMargins> extents;
    // A window without the property still gets a reply, with format 0, and so yields none.
    if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // The property's order: left, right, top, bottom.
        const auto* edges = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // QMargins takes left, top, right, bottom, so the middle two swap: 1, 2, 30, 4 becomes top
        // 30, right 2.
        extents = QMargins(static_cast<int>(edges[0]), static_cast<int>(edges[2]), static_cast<int>(edges[1]),
                           static_cast<int>(edges[3]));
    }
    // Freed only now, as edges points into the reply.
    std::free(reply);
    return extents;
}

}  // namespace X11Connection
