// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultsPrinter.h"

#include <QPainter>
#include <QThread>
#include <QWidget>

#include "PrintModule.h"

namespace {

const QString kNotPrinted = QStringLiteral("The results could not be printed.");

/// The window as drawing commands: drawn straight onto a page, a widget is first drawn into
/// a picture of the page's size, which a PDF stores as a photograph; played back from a
/// recording, its text stays text and its edges stay edges, however fine the printer.
PageDrawing record(QWidget& window)
{
    PageDrawing page;
    QPainter recorder(&page.drawing);
    window.render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();
    page.windowSize = window.size();
    return page;
}

}  // namespace

ResultsPrinter::ResultsPrinter(PrintDialogs dialogs, QObject* parent) : QObject(parent), dialogs_(std::move(dialogs)) {}

ResultsPrinter::~ResultsPrinter()
{
    stop();
}

void ResultsPrinter::stop()
{
    cancelled_ = true;
    joinWorker();
    ++job_;
    busy_ = false;
}

void ResultsPrinter::print(QWidget& window)
{
    if (busy_) return;
    busy_ = true;
    cancelled_ = false;
    ++job_;
    window_ = &window;
    page_ = record(window);
    const PageDrawing page = page_;
    aside<PrinterAnswer>(
        [this, page] {
            const PrintService* service = PrintModule::service();
            if (service == nullptr)
                return PrinterAnswer{PrinterAnswer::Kind::NotMade, {},
                                     QStringLiteral("The printing module could not be loaded: %1").arg(PrintModule::error())};
            return service->printOnDefaultPrinter(page, cancelled_);
        },
        [this](const PrinterAnswer& answer) { printerAnswered(answer); });
}

template <class Result>
void ResultsPrinter::aside(std::function<Result()> work, std::function<void(const Result&)> then)
{
    joinWorker();
    worker_.reset(QThread::create([this, job = job_, work = std::move(work), then = std::move(then)] {
        const Result result = work();
        // Queued to this object: should it be gone first, the call goes with it; should the
        // page have been stopped, the call finds another job, or none, and does nothing.
        QMetaObject::invokeMethod(
            this,
            [this, job, result, then] {
                joinWorker();
                if (job == job_ && !cancelled_) then(result);
            },
            Qt::QueuedConnection);
    }));
    worker_->start();
}

void ResultsPrinter::joinWorker()
{
    if (worker_ == nullptr) return;
    worker_->wait();
    worker_.reset();
}

void ResultsPrinter::printerAnswered(const PrinterAnswer& answer)
{
    using Kind = PrinterAnswer::Kind;
    switch (answer.kind) {
    case Kind::Printed: finish(PrintOutcome::Printed); return;
    case Kind::NoPrinter: offerPdf(); return;
    case Kind::NoAnswer:
        fail(kNotPrinted, QStringLiteral("The print server did not answer within %1 seconds. The results are still here "
                                         "to print again.")
                              .arg(PrintService::kAnswerSeconds));
        return;
    case Kind::NotMade: fail(kNotPrinted, answer.detail); return;
    case Kind::Refused:
        fail(kNotPrinted, QStringLiteral("The printer %1 did not take the page: %2").arg(answer.printer, answer.detail));
        return;
    case Kind::Cancelled: return;
    }
}

void ResultsPrinter::offerPdf()
{
    if (!dialogs_.offerPdf(window_)) {
        finish(PrintOutcome::NotSaved);
        return;
    }
    const QString file = dialogs_.choosePdfFile(window_);
    if (file.isEmpty() || cancelled_) {
        finish(PrintOutcome::NotSaved);
        return;
    }
    const PageDrawing page = page_;
    aside<QString>(
        [page, file] {
            const PrintService* service = PrintModule::service();
            if (service == nullptr) return QStringLiteral("The printing module could not be loaded: %1").arg(PrintModule::error());
            return service->savePdf(page, file);
        },
        [this](const QString& error) { saved(error); });
}

void ResultsPrinter::saved(const QString& error)
{
    if (error.isEmpty()) {
        finish(PrintOutcome::SavedAsPdf);
        return;
    }
    fail(QStringLiteral("The results could not be saved as a PDF file."), error);
}

void ResultsPrinter::fail(const QString& text, const QString& detail)
{
    dialogs_.tell(window_, text, detail);
    finish(PrintOutcome::Failed);
}

void ResultsPrinter::finish(PrintOutcome outcome)
{
    busy_ = false;
    page_ = PageDrawing();
    emit finished(outcome);
}
