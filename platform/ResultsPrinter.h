// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "PrintDialogs.h"
#include "PrintService.h"

class QThread;
class QWidget;

enum class PrintOutcome { Printed, SavedAsPdf, NotSaved, Failed };

/// Prints an image of the results window on the default printer, in the printer's page
/// layout, without holding up the game. The window is recorded as it shows at the press,
/// as drawing commands, so text and edges stay sharp at any printer's resolution; the
/// printer is looked up, the page made and handed over on a worker thread, through the
/// print module, loaded on the first print. With no printer it offers to save the page as
/// a PDF file instead; when the page cannot go, it says why. The window itself is only
/// drawn from, never changed, so the game goes on as it was.
///
/// The questions and messages come from the event loop, never from inside the event that
/// asked for the print, so that a click or tick arriving while one is open is handled.
class ResultsPrinter : public QObject {
    Q_OBJECT
public:
    /// How long the game's end waits for a page on its way to stop. Its talk with the print
    /// server ends within a fraction of a second; only a call that heeds nothing (a name
    /// lookup, a disk that hangs) takes longer.
    static constexpr std::chrono::milliseconds kStopPatience{2000};

    /// `service` is where the page is made and sent: by default the print module, loaded
    /// on the first print; tests hand in their own.
    explicit ResultsPrinter(PrintDialogs dialogs, std::function<const PrintService*()> service = {},
                            QObject* parent = nullptr);
    /// Stops a page still on its way, as stop() does.
    ~ResultsPrinter() override;

    /// Sends an image of the window on its way. Ignored while a page is on its way: the
    /// rules send one at a time.
    void print(QWidget& window);

    /// The page on its way is no longer wanted: it is stopped (no job of it stays in the
    /// queue, no file of it on the disk), and nothing more is asked or told of it, nor is
    /// finished() emitted for it. Returns at once; the next page may go at once.
    void cancel();

    /// The game is ending: the page on its way is cancelled and waited for, at most
    /// `patience`. True when nothing of it runs any more; false when it would not stop in
    /// time and was left to run on its own: its end reaches nothing, but the program must
    /// then end without its clean-up, which would pull the ground from under it.
    bool stop(std::chrono::milliseconds patience = kStopPatience);

    /// A page is on its way, or the player is being asked or told about it.
    bool busy() const { return busy_; }
    /// A worker thread still runs, a cancelled page's winding down included.
    bool working() const;

signals:
    /// The page has gone, or could not go, and the player has answered or been told;
    /// `file` is the PDF file it was saved in, when it was.
    void finished(PrintOutcome outcome, const QString& file);

private:
    /// One page's way, shared with the threads that work for it, which may outlive this
    /// printer when the game ends and they will not stop in time.
    struct Errand;
    struct Worker {
        std::unique_ptr<QThread> thread;
        std::shared_ptr<Errand> errand;
    };

    /// Runs `work` on a worker thread, then `then` with its result from the event loop,
    /// unless the page has been cancelled meanwhile.
    template <class Result>
    void aside(std::function<Result()> work, std::function<void(const Result&)> then);
    void joinFinishedWorkers();
    static void letGo(Worker& worker);

    void printerAnswered(const PrinterAnswer& answer);
    /// Why the page cannot reach a printer, for the player.
    static QString unreachable(const PrinterAnswer& answer);
    void offerPdf(const QString& why);
    void saved(const QString& file, const QString& error);
    void fail(const QString& text, const QString& detail);
    void finish(PrintOutcome outcome, const QString& file = {});

    PrintDialogs dialogs_;
    std::function<const PrintService*()> service_;
    QPointer<QWidget> window_;
    PageDrawing page_;
    bool busy_ = false;
    std::shared_ptr<Errand> errand_;  // the page on its way; null when none
    // QThreads, not bare threads: the page's writer and buffer are Qt objects, and a thread
    // Qt did not start gets bookkeeping of Qt's that is freed only now and then. A cancelled
    // page's worker may still be winding down when the next page starts: the last is the
    // current page's.
    std::vector<Worker> workers_;
};
