// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <optional>
#include <string_view>
#include <xcb/xcb.h>

/// The windows' own word with the X server, for what Qt cannot be told: the window
/// manager's hints and answers, the frames it names.
namespace X11Connection {

/// Qt's connection to the X server, or null when the game does not run on X11.
xcb_connection_t* get();

/// The atom of that name, interned if it is new; XCB_ATOM_NONE if the server fails.
xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name);

/// The first screen's root window.
xcb_window_t rootOf(xcb_connection_t* connection);

/// The frame's edges as the window manager names them (_NET_FRAME_EXTENTS: left, top,
/// right, bottom, in the screen's pixels), or none before it has framed the window.
std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window);

}  // namespace X11Connection
