// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPicture>
#include <QSize>
#include <QString>
#include <atomic>

/// The recorded drawing of a window, to be printed as one page: made on the GUI thread,
/// only read afterwards, so a worker thread may draw it.
struct PageDrawing {
    QPicture drawing;
    QSize windowSize;
};

/// How a page for the default printer fared.
struct PrinterAnswer {
    enum class Kind {
        Printed,        // the printer took the job
        NoPrinter,      // the print server answers, and has no default printer
        NoServer,       // nothing is there to take the call: no such socket or host, or
                        // nothing listening on this computer
        ServerRefused,  // something is there, and refuses the call
        CutOff,         // the print server hung up before its answer was whole
        Garbled,        // what came back is not a print server's answer
        ServerError,    // the print server answered with an error: `detail` is its own word
        SignIn,         // the print server asks for a sign-in, which the game never gives
        NoAnswer,       // the print server did not answer in time
        NotMade,        // the page could not be made
        Refused,        // the printer, or the print server, did not take the page
        Cancelled       // the game asked to stop
    };
    Kind kind = Kind::NoPrinter;
    QString printer;  // the default printer's name, once known
    QString detail;   // what went wrong, in words for the player, or the server's own
    QString server;   // the print server talked to, as the desktop names it

    /// The page cannot reach any printer, for a reason a PDF file of it does not share.
    bool unreachable() const
    {
        return kind == Kind::NoPrinter || kind == Kind::NoServer || kind == Kind::ServerRefused || kind == Kind::CutOff ||
               kind == Kind::Garbled || kind == Kind::ServerError || kind == Kind::SignIn;
    }
};

/// What the print module does. Every call blocks and may take seconds, so it runs on a
/// worker thread; none touches a widget. Each talk with the print server gives up once its
/// answer has taken `kAnswerSeconds`, however the server trickles it, or within a fraction of a
/// second of `cancelled` turning true.
class PrintService {
public:
    static constexpr int kAnswerSeconds = 5;

    /// Looks up the default printer, makes the page in the printer's page layout, checks it
    /// and hands it to the printer's queue in one request, so that a job exists only with
    /// its whole page: a talk cut short leaves no empty job in the queue.
    virtual PrinterAnswer printOnDefaultPrinter(const PageDrawing& page, const std::atomic<bool>& cancelled) const = 0;

    /// Writes the page as a PDF file. The file appears only whole: it is written aside and
    /// put in place once complete and on the disk; a disk with room for only part of it
    /// leaves nothing, and an older file of the name as it was. Empty when saved; otherwise
    /// why not, for the player.
    virtual QString savePdf(const PageDrawing& page, const QString& file) const = 0;

protected:
    ~PrintService() = default;
};

/// The name the print module exports its one PrintService under.
inline constexpr const char* kPrintServiceEntry = "zapzorroPrintService";
using PrintServiceEntry = const PrintService* (*)();
