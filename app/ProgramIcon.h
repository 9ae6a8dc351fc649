// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

/// The program's icon for its windows: the pixels drawn for the install's icon, at
/// each size the window system asks for, made into a picture once per size, when first
/// asked. Nothing is read or drawn until then: offscreen, or on Wayland (where the
/// desktop file names the icon), never.
QIcon programIcon();
