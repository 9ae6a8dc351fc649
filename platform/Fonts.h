// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

/// Makes "MS Sans Serif" fall back to Liberation Sans, then DejaVu Sans, which
/// a Linux desktop has. Call once, before the first window is built.
void installFontSubstitutions();

/// "MS Sans Serif" at a size in points, optionally bold.
QFont msSansSerif(double points, bool bold = false);
