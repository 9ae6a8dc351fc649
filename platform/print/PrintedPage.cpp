// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrintedPage.h"

#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

bool writePdfPage(const PageDrawing& page, const QPageLayout& layout, QIODevice& out)
{
    QPdfWriter writer(&out);
    // The style draws button faces as pictures with see-through corners. A page with
    // transparency reaches a PostScript printer as one photograph of the whole page; as
    // PDF/A-1b, which has none, the corners are blended in and the rest stays as drawn.
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setTitle(QString::fromLatin1(kDocumentName));
    writer.setCreator(QStringLiteral("ZAPZORRO"));
    // The page is drawn as text and lines, so the resolution only sets how finely they
    // are placed.
    writer.setResolution(1200);
    if (!writer.setPageLayout(layout)) return false;

    QPainter painter;
    if (!painter.begin(&writer)) return false;
    // The painter's origin is the printable area's corner, so only its size matters here.
    const QRectF area = layout.paintRectPixels(writer.resolution());
    const QSize size = page.windowSize;
    if (!size.isEmpty()) {
        const double scale = std::min(area.width() / size.width(), area.height() / size.height());
        painter.translate((area.width() - size.width() * scale) / 2, (area.height() - size.height() * scale) / 2);
        // A picture plays back at its own resolution's physical size; undo that, so that
        // one pixel of the window becomes `scale` pixels of the page.
        painter.scale(scale * page.drawing.logicalDpiX() / writer.logicalDpiX(),
                      scale * page.drawing.logicalDpiY() / writer.logicalDpiY());
        painter.drawPicture(0, 0, page.drawing);
    }
    return painter.end();
}

QPageLayout pdfFileLayout()
{
    const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}
