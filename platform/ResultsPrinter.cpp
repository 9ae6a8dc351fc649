// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultsPrinter.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibrary>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>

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

const QString kDocumentName = QStringLiteral("ZAPZORRO Results");

/// The few calls of CUPS the game makes, from libcups loaded the first time a page goes
/// to a printer: linked into the program, libcups and the twenty libraries it needs (TLS,
/// Kerberos, mDNS) would load at every start of the game, printed or not. The header gives
/// the calls' types, so a changed library cannot be called with the wrong arguments.
class CupsLibrary {
public:
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsPrintFile2) printFile2 = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;

    /// Loaded once, on the first call, and kept for as long as the game runs.
    static const CupsLibrary& get()
    {
        static const CupsLibrary library;
        return library;
    }

    bool loaded() const { return error_.isEmpty(); }
    /// Why the library or one of its calls could not be found; empty when all are there.
    const QString& error() const { return error_; }

private:
    CupsLibrary()
    {
        QLibrary cups(QStringLiteral("cups"), 2);
        if (!cups.load()) {
            error_ = cups.errorString();
            return;
        }
        resolve(cups, "cupsGetNamedDest", getNamedDest);
        resolve(cups, "cupsPrintFile2", printFile2);
        resolve(cups, "cupsLastErrorString", lastErrorString);
        resolve(cups, "cupsFreeDests", freeDests);
    }

    template <typename Call>
    void resolve(QLibrary& cups, const char* name, Call& call)
    {
        // A QFunctionPointer, void (*)(), converts to any function's pointer and back.
        call = reinterpret_cast<Call>(cups.resolve(name));
        if (call == nullptr && error_.isEmpty()) error_ = cups.errorString();
    }

    QString error_;
};

/// Hands a finished PDF page to the CUPS queue, with the options set for it there (an
/// instance's, the player's own defaults), as lp does. Empty when the printer took it;
/// otherwise what CUPS says went wrong.
QString sendToQueue(const CupsLibrary& cups, const QString& printerName, const QString& file)
{
    const QByteArray fullName = printerName.toLocal8Bit();
    const qsizetype slash = fullName.indexOf('/');
    const QByteArray queue = slash < 0 ? fullName : fullName.left(slash);
    const QByteArray instance = slash < 0 ? QByteArray() : fullName.mid(slash + 1);
    cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                          instance.isEmpty() ? nullptr : instance.constData());
    const int job = cups.printFile2(CUPS_HTTP_DEFAULT, queue.constData(), QFile::encodeName(file).constData(),
                                    kDocumentName.toUtf8().constData(), dest == nullptr ? 0 : dest->num_options,
                                    dest == nullptr ? nullptr : dest->options);
    const QString error = job == 0 ? QString::fromUtf8(cups.lastErrorString()) : QString();
    if (dest != nullptr) cups.freeDests(1, dest);
    return error;
}

PrintOutcome saveAsPdf(QWidget& window, const PrintDialogs& dialogs)
{
    if (!dialogs.offerPdf(&window)) return PrintOutcome::NotSaved;
    const QString file = dialogs.choosePdfFile(&window);
    if (file.isEmpty()) return PrintOutcome::NotSaved;

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(kDocumentName);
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
    // The style draws button faces as pictures with see-through corners. A page with
    // transparency reaches a PostScript printer as one photograph of the whole page; as
    // PDF/A-1b, which has none, the corners are blended in and the rest stays as drawn.
    printer.setPdfVersion(QPrinter::PdfVersion_A1b);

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

    const auto fail = [&](const QString& detail) {
        dialogs.tell(&window, QStringLiteral("The results could not be printed."), detail);
        return PrintOutcome::Failed;
    };
    // Qt's own printing to a CUPS queue sends PDF 1.4, whose see-through button corners
    // make the filters of a PostScript printer turn the whole page into one photograph,
    // and it never looks at whether the printer took the job. So the page is made here,
    // as PDF/A-1b in the printer's own page layout and resolution, and given to CUPS directly.
    QTemporaryDir folder;
    if (!folder.isValid()) return fail(QStringLiteral("There is no room for the page: %1").arg(folder.errorString()));
    const QString file = folder.filePath(QStringLiteral("results.pdf"));
    QPrinter page(QPrinter::HighResolution);
    page.setOutputFormat(QPrinter::PdfFormat);
    {
        const QPrinter printer(info, QPrinter::HighResolution);
        page.setPageLayout(printer.pageLayout());
        page.setResolution(printer.resolution());
    }
    page.setOutputFileName(file);
    page.setDocName(kDocumentName);
    if (!printWindow(window, page)) return fail(QStringLiteral("The page could not be made."));

    const CupsLibrary& cups = CupsLibrary::get();
    if (!cups.loaded())
        return fail(QStringLiteral("The printing system's library, libcups, could not be loaded: %1").arg(cups.error()));
    const QString refused = sendToQueue(cups, info.printerName(), file);
    if (!refused.isEmpty())
        return fail(QStringLiteral("The printer %1 did not take the page: %2").arg(info.printerName(), refused));
    return PrintOutcome::Printed;
}
