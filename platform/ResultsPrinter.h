// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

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
    explicit ResultsPrinter(PrintDialogs dialogs, QObject* parent = nullptr);
    /// Stops a page still on its way, as stop() does.
    ~ResultsPrinter() override;

    /// Sends an image of the window on its way. Ignored while a page is on its way: the
    /// rules send one at a time.
    void print(QWidget& window);

    /// The game is ending: a page still on its way is stopped (its talk with the print
    /// server ends within about a second) and waited for, and no question is asked
    /// about it any more. No job of it stays in the queue, no file of it on the disk.
    void stop();

    /// A page is on its way, or the player is being asked or told about it.
    bool busy() const { return busy_; }

signals:
    /// The page has gone, or could not go, and the player has answered or been told.
    void finished(PrintOutcome outcome);

private:
    /// Runs `work` on the worker thread, then `then` with its result from the event loop.
    template <class Result>
    void aside(std::function<Result()> work, std::function<void(const Result&)> then);
    void joinWorker();

    void printerAnswered(const PrinterAnswer& answer);
    void offerPdf();
    void saved(const QString& error);
    void fail(const QString& text, const QString& detail);
    void finish(PrintOutcome outcome);

    PrintDialogs dialogs_;
    QPointer<QWidget> window_;
    PageDrawing page_;
    bool busy_ = false;
    unsigned job_ = 0;  // which print is on its way; read on the GUI thread only
    std::atomic<bool> cancelled_{false};
    // A QThread, not a bare thread: the page's writer and buffer are Qt objects, and a
    // thread Qt did not start gets bookkeeping of Qt's that is freed only now and then.
    std::unique_ptr<QThread> worker_;
};
