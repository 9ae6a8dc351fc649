#include "ResultsPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

void printWindow(QWidget& window)
{
    QPrinter printer(QPrinter::HighResolution);
    QPainter painter;
    if (!painter.begin(&printer)) return;
    // Drawn through the painter at the printer's resolution, not as an upscaled screenshot.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = window.size();
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.translate((page.width() - size.width() * scale) / 2, (page.height() - size.height() * scale) / 2);
    painter.scale(scale, scale);
    window.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
}
