// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPageLayout>

#include "PrintService.h"

class QIODevice;

/// The document name of the printed page, as the print queue and a PDF viewer show it.
inline constexpr const char* kDocumentName = "ZAPZORRO Results";

/// Draws the window on one PDF page in `layout`, centred and scaled to fit its printable
/// area, and writes the document to `out`. False when the page could not be made.
bool writePdfPage(const PageDrawing& page, const QPageLayout& layout, QIODevice& out);

/// The page of a PDF file saved on the player's disk: A4, or Letter where the locale
/// measures in inches, with the quarter-inch margins most printers need.
QPageLayout pdfFileLayout();
