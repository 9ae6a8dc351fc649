// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringList>

/// The families the game's captions are drawn in, the first installed one taken.
/// "MS Sans Serif" is a Windows font that a Linux desktop lacks; asked for by that name,
/// Qt would search every installed font for a stand-in at each start before any
/// substitution applied. Liberation Sans, metric-compatible with the Windows sans serif,
/// is the look it stands for; DejaVu Sans comes next, and the toolkit's default font last.
QStringList captionFamilies();

/// The captions' font ("MS Sans Serif" in the game's layout) at a size in points,
/// optionally bold.
///
/// The captions are plain Latin text that the family has every letter of, so Qt is
/// told not to gather fallback fonts for missing ones (that gathering is a fontconfig
/// search of every installed font, at every start), and not to shape the text: like the
/// Windows bitmap font, the captions are drawn without kerning or ligatures.
QFont msSansSerif(double points, bool bold = false);
