// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

/// Where a small window of the game stands when it first shows: in the middle of the
/// screen's available area, as the player sees it, frame and all.
///
/// Only the window manager knows its frame. On X11 it names the frame's edges in
/// _NET_FRAME_EXTENTS: asked before the window is first shown (_NET_REQUEST_FRAME_EXTENTS)
/// where the window manager answers that, else as soon as it has framed the window. A
/// window still standing where its client area alone was centred is then moved once, by
/// half the difference of its frame's edges. Where nothing names the frame (Wayland, no
/// window manager, one that does not set the property), the client area is centred.
///
/// Each look asks the X server for the frame, and Qt where the game put the window. Only
/// the frame last named is kept, for a window that has none yet.
namespace CentredPlace {

/// The client area of a window of `client` size whose frame, `frame` wide on each side in
/// the screen's pixels at `ratio` of them to a device-independent pixel, has its middle
/// on the middle of `area`. Everything else in device-independent pixels; a frame of no
/// width gives the client area centred by itself.
QRect centredClientArea(const QRect& area, QSize client, const QMargins& frame, double ratio);

/// The client area centred on the screen's available area, as though it had no frame.
QRect clientCentred(const QWidget* window);

/// Right before the window's first showing: on X11, asks the window manager for the frame
/// it will give the window and, if it answers in time, places the window so that the frame
/// comes centred. From the first call on, any small window that is framed while it still
/// stands where its client area alone was centred is moved to centre its frame.
void placeBeforeFirstShowing(QWidget* window);

/// The frame the window manager last named (left, top, right, bottom, in the screen's
/// pixels) for a small window shown over no other (the start window), or none.
/// A window manager that takes a frame away as its window hides leaves it known here.
std::optional<QMargins> lastFrameNamed();

/// How long the window manager is given to answer before the first showing (ms). Past
/// it the window shows centred by its client area and moves once the frame is named.
inline constexpr int kFrameAnswerMs = 100;

}  // namespace CentredPlace
