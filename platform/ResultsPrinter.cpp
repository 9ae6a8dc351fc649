#include "ResultsPrinter.h"

#include <cups/cups.h>

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace {

QString printTitle()
{
    return QString::fromLatin1(kPrintTitle);
}

bool offerPdfInBox(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, printTitle(), QStringLiteral("No printer is available."),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.setInformativeText(QStringLiteral("Save the results as a PDF file instead?"));
    box.setDefaultButton(QMessageBox::Save);
    return box.exec() == QMessageBox::Save;
}

QString choosePdfFileInDialog(QWidget* parent)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    QFileDialog dialog(parent, QStringLiteral("Save the Results as a PDF File"),
                       QDir(folder).filePath(QStringLiteral("zapzorro-results.pdf")),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void tellInBox(QWidget* parent, const QString& text, const QString& detail)
{
    QMessageBox box(QMessageBox::Warning, printTitle(), text, QMessageBox::Ok, parent);
    box.setInformativeText(detail);
    box.exec();
}

// Qt hands the finished page to CUPS without looking at the answer, so a printer that
// refuses jobs would swallow the page without a word; asking it first lets the player know.
bool acceptsJobs(const QPrinterInfo& printer)
{
    const QByteArray fullName = printer.printerName().toLocal8Bit();
    const qsizetype slash = fullName.indexOf('/');
    const QByteArray name = slash < 0 ? fullName : fullName.left(slash);
    const QByteArray instance = slash < 0 ? QByteArray() : fullName.mid(slash + 1);
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (dest == nullptr) return true;  // not a CUPS queue: what Qt reports is all there is to go by
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = accepting == nullptr || std::strcmp(accepting, "false") != 0;
    cupsFreeDests(1, dest);
    return accepts;
}

PrintOutcome saveAsPdf(QWidget& window, const PrintDialogs& dialogs)
{
    if (!dialogs.offerPdf(&window)) return PrintOutcome::NotSaved;
    const QString file = dialogs.choosePdfFile(&window);
    if (file.isEmpty()) return PrintOutcome::NotSaved;

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(QStringLiteral("ZAPZORRO Results"));
    if (printWindow(window, printer)) return PrintOutcome::SavedAsPdf;
    dialogs.tell(&window, QStringLiteral("The results could not be saved as a PDF file."),
                 QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(file)));
    return PrintOutcome::Failed;
}

}  // namespace

PrintDialogs PrintDialogs::standard()
{
    return {offerPdfInBox, choosePdfFileInDialog, tellInBox};
}

bool printWindow(QWidget& window, QPrinter& printer)
{
    // Drawn straight onto a printer, a widget is first drawn into a picture of the page's
    // size, which the PDF the printer receives stores as a JPEG photograph. Recorded as
    // drawing commands instead and played onto the page, its text stays text and its
    // edges stay edges, however fine the printer.
    QPicture drawing;
    QPainter recorder(&drawing);
    window.render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter's origin is the printable area's corner, so only its size matters here.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = window.size();
    if (!size.isEmpty()) {
        const double scale = std::min(page.width() / size.width(), page.height() / size.height());
        painter.translate((page.width() - size.width() * scale) / 2, (page.height() - size.height() * scale) / 2);
        // A picture plays back at its own resolution's physical size; undo that, so that
        // one pixel of the window becomes `scale` pixels of the printer.
        painter.scale(scale * drawing.logicalDpiX() / printer.logicalDpiX(),
                      scale * drawing.logicalDpiY() / printer.logicalDpiY());
        painter.drawPicture(0, 0, drawing);
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

PrintOutcome printResultsWindow(QWidget& window, const PrintDialogs& dialogs)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return saveAsPdf(window, dialogs);

    const QString name = info.printerName();
    const auto fail = [&](const QString& detail) {
        dialogs.tell(&window, QStringLiteral("The results could not be printed."), detail);
        return PrintOutcome::Failed;
    };
    if (!acceptsJobs(info)) return fail(QStringLiteral("The printer %1 is not accepting jobs.").arg(name));

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("ZAPZORRO Results"));
    if (!printWindow(window, printer)) return fail(QStringLiteral("The printer %1 did not take the page.").arg(name));
    return PrintOutcome::Printed;
}
