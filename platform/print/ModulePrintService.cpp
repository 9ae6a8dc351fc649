// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The print module: loaded by the game the first time the results are printed, so that
// CUPS and the libraries it needs (TLS, Kerberos, mDNS) load only for a player who prints.

#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "PrintedPage.h"
#include "PrintServer.h"
#include "PrintService.h"

namespace {

/// A whole PDF document ends with its end-of-file marker, shortly after the last object.
bool wholePdf(const QByteArray& document)
{
    return document.startsWith("%PDF-") && document.right(64).contains("%%EOF");
}

class ModulePrintService final : public PrintService {
public:
    PrinterAnswer printOnDefaultPrinter(const PageDrawing& page, const std::atomic<bool>& cancelled) const override
    {
        using Kind = PrinterAnswer::Kind;
        PrintServer server(cancelled, std::chrono::seconds(kAnswerSeconds));
        // A talk that stopped, for time or at the game's wish, says so; one that ended on a
        // call that failed says why.
        const auto stopped = [&server](PrinterAnswer answer) {
            switch (server.stop()) {
            case PrintServer::Stop::None:
            case PrintServer::Stop::NoServer:
                if (server.fault()) {
                    const QString printer = answer.printer;
                    answer = *server.fault();
                    answer.printer = printer;
                }
                break;
            case PrintServer::Stop::NoAnswer: answer.kind = Kind::NoAnswer; break;
            case PrintServer::Stop::Cancelled: answer.kind = Kind::Cancelled; break;
            }
            return answer;
        };

        const cups_dest_t* printer = server.defaultPrinter();
        if (printer == nullptr) return stopped({Kind::NoPrinter, {}, {}, {}});
        PrinterAnswer answer{Kind::Printed, QString::fromLocal8Bit(printer->name), {}, {}};
        if (printer->instance != nullptr)
            answer.printer += QLatin1Char('/') + QString::fromLocal8Bit(printer->instance);

        // The printer's own page and printable area; a printer that does not say gets the
        // page a PDF file would have.
        const QPageLayout layout = server.pageLayout(*printer).value_or(pdfFileLayout());
        if (server.stop() != PrintServer::Stop::None) return stopped(answer);

        // Made in memory and checked whole before anything goes to the queue, so a page
        // that could not be made never reaches the printer as an empty job.
        QByteArray document;
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        if (!writePdfPage(page, layout, buffer) || !wholePdf(document))
            return {Kind::NotMade, answer.printer, QStringLiteral("The page could not be made."), {}};

        const QString refused = server.submit(*printer, document);
        if (server.stop() != PrintServer::Stop::None || server.fault()) return stopped(answer);
        if (!refused.isEmpty()) return {Kind::Refused, answer.printer, refused, {}};
        return answer;
    }

    QString savePdf(const PageDrawing& page, const QString& file) const override
    {
        const QString name = QDir::toNativeSeparators(file);
        const auto notWritten = [&name](const QString& why) { return QStringLiteral("%1 could not be written: %2").arg(name, why); };
        // Made whole in memory first, so that only a whole page is ever written.
        QByteArray document;
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        if (!writePdfPage(page, pdfFileLayout(), buffer) || !wholePdf(document))
            return notWritten(QStringLiteral("the page could not be made"));

        // Written aside and renamed into place once whole: a full disk or a cut-off write
        // leaves no partial file, and an older file of that name stays as it was.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly)) return notWritten(out.errorString());
        const auto failed = [&out, &notWritten](const QString& why) {
            out.cancelWriting();
            return notWritten(why);
        };
        // A disk with room for part of the page takes that part and says nothing: only the
        // write of the rest fails, and names the reason.
        for (qsizetype written = 0; written < document.size();) {
            const qint64 more = out.write(document.constData() + written, document.size() - written);
            if (more <= 0) return failed(out.errorString());
            written += more;
        }
        // commit() flushes what is still buffered, but Qt 6.4 puts the file in place even when
        // that last write fails (a disk with room for only part of the page): the tail is
        // written and checked here, and the data made sure on the disk, before the rename.
        if (!out.flush() || out.error() != QFileDevice::NoError) return failed(out.errorString());
        if (fsync(out.handle()) != 0 && errno != EINVAL && errno != EROFS) return failed(QString::fromLocal8Bit(std::strerror(errno)));
        if (!out.commit()) return notWritten(out.errorString());
        return {};
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT const PrintService* zapzorroPrintService()
{
    static const ModulePrintService service;
    return &service;
}
