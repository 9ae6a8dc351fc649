// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultsPrinter.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <mutex>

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

struct ResultsPrinter::Errand {
    explicit Errand(ResultsPrinter* printer) : owner(printer) {}
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    ResultsPrinter* owner;  // null once the printer has let the page go; under `mutex`
};

ResultsPrinter::ResultsPrinter(PrintDialogs dialogs, std::function<const PrintService*()> service, QObject* parent)
    : QObject(parent), dialogs_(std::move(dialogs)), service_(std::move(service))
{
}

ResultsPrinter::~ResultsPrinter()
{
    stop();
}

namespace {

const PrintService* serviceFrom(const std::function<const PrintService*()>& source)
{
    return source ? source() : PrintModule::service();
}

}  // namespace

void ResultsPrinter::cancel()
{
    if (errand_ != nullptr) errand_->cancelled = true;
    errand_.reset();
    busy_ = false;
    page_ = PageDrawing();
}

bool ResultsPrinter::stop(std::chrono::milliseconds patience)
{
    cancel();
    const QDeadlineTimer deadline(patience);
    bool ended = true;
    for (Worker& worker : workers_) {
        if (worker.thread->wait(deadline)) continue;
        ended = false;
        letGo(worker);
    }
    workers_.clear();
    return ended;
}

// Its end finds no owner and reaches nothing; should the game go on meanwhile (a test),
// the thread is deleted once done.
void ResultsPrinter::letGo(Worker& worker)
{
    {
        const std::lock_guard lock(worker.errand->mutex);
        worker.errand->owner = nullptr;
    }
    QThread* thread = worker.thread.release();
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
}

void ResultsPrinter::print(QWidget& window)
{
    if (busy_) return;
    busy_ = true;
    window_ = &window;
    page_ = record(window);
    errand_ = std::make_shared<Errand>(this);
    aside<PrinterAnswer>(
        [source = service_, page = page_, errand = errand_] {
            const PrintService* service = serviceFrom(source);
            if (service == nullptr)
                return PrinterAnswer{PrinterAnswer::Kind::NotMade, {},
                                     QStringLiteral("The printing module could not be loaded: %1").arg(PrintModule::error()), {}};
            return service->printOnDefaultPrinter(page, errand->cancelled);
        },
        [this](const PrinterAnswer& answer) { printerAnswered(answer); });
}

template <class Result>
void ResultsPrinter::aside(std::function<Result()> work, std::function<void(const Result&)> then)
{
    joinFinishedWorkers();
    const std::shared_ptr<Errand> errand = errand_;
    std::unique_ptr<QThread> thread(QThread::create([errand, work = std::move(work), then = std::move(then)] {
        const Result result = work();
        // Queued to the printer: should it be gone first, the call goes with it; should it
        // have let the page go, or the page have been cancelled, nothing is queued.
        const std::lock_guard lock(errand->mutex);
        ResultsPrinter* printer = errand->owner;
        if (printer == nullptr || errand->cancelled) return;
        QMetaObject::invokeMethod(
            printer,
            [printer, errand, result, then] {
                if (errand != printer->errand_) return;
                printer->joinFinishedWorkers();
                then(result);
            },
            Qt::QueuedConnection);
    }));
    thread->start();
    workers_.push_back({std::move(thread), errand});
}

bool ResultsPrinter::working() const
{
    return std::any_of(workers_.begin(), workers_.end(), [](const Worker& worker) { return !worker.thread->isFinished(); });
}

void ResultsPrinter::joinFinishedWorkers()
{
    std::erase_if(workers_, [](const Worker& worker) { return worker.thread->wait(QDeadlineTimer(0)); });
}

QString ResultsPrinter::unreachable(const PrinterAnswer& answer)
{
    using Kind = PrinterAnswer::Kind;
    switch (answer.kind) {
    case Kind::NoServer:
        if (!answer.detail.isEmpty())
            return QStringLiteral("The print server at %1 could not be reached: %2.").arg(answer.server, answer.detail);
        return QStringLiteral("No print server was found at %1.").arg(answer.server);
    case Kind::ServerRefused: return QStringLiteral("The print server at %1 refused the connection.").arg(answer.server);
    case Kind::CutOff: return QStringLiteral("The print server at %1 broke off its answer.").arg(answer.server);
    case Kind::Garbled: return QStringLiteral("The print server at %1 sent an answer the game cannot read.").arg(answer.server);
    case Kind::ServerError:
        return QStringLiteral("The print server at %1 answered with an error: %2").arg(answer.server, answer.detail);
    case Kind::SignIn:
        return QStringLiteral("The print server at %1 asks for a sign-in, which the game does not give.").arg(answer.server);
    default: return QStringLiteral("No printer is available.");
    }
}

void ResultsPrinter::printerAnswered(const PrinterAnswer& answer)
{
    using Kind = PrinterAnswer::Kind;
    // Wherever the page cannot reach a printer, a PDF file of it is the way left.
    if (answer.unreachable()) {
        offerPdf(unreachable(answer));
        return;
    }
    switch (answer.kind) {
    case Kind::Printed: finish(PrintOutcome::Printed); return;
    case Kind::NoAnswer:
        fail(kNotPrinted, QStringLiteral("The print server did not answer within %1 seconds. The results are still here "
                                         "to print again.")
                              .arg(PrintService::kAnswerSeconds));
        return;
    case Kind::NotMade: fail(kNotPrinted, answer.detail); return;
    case Kind::Refused:
        fail(kNotPrinted, QStringLiteral("The printer %1 did not take the page: %2").arg(answer.printer, answer.detail));
        return;
    default: return;  // cancelled: nothing more is told of it
    }
}

void ResultsPrinter::offerPdf(const QString& why)
{
    // Each question runs an event loop of its own, in which the page may be cancelled.
    const std::shared_ptr<Errand> errand = errand_;
    const bool wanted = dialogs_.offerPdf(window_, why);
    if (errand != errand_) return;
    if (!wanted) {
        finish(PrintOutcome::NotSaved);
        return;
    }
    const QString file = dialogs_.choosePdfFile(window_);
    if (errand != errand_) return;
    if (file.isEmpty()) {
        finish(PrintOutcome::NotSaved);
        return;
    }
    aside<QString>(
        [source = service_, page = page_, file] {
            const PrintService* service = serviceFrom(source);
            if (service == nullptr) return QStringLiteral("The printing module could not be loaded: %1").arg(PrintModule::error());
            return service->savePdf(page, file);
        },
        [this, file](const QString& error) { saved(file, error); });
}

void ResultsPrinter::saved(const QString& file, const QString& error)
{
    if (error.isEmpty()) {
        finish(PrintOutcome::SavedAsPdf, file);
        return;
    }
    fail(QStringLiteral("The results could not be saved as a PDF file."), error);
}

void ResultsPrinter::fail(const QString& text, const QString& detail)
{
    const std::shared_ptr<Errand> errand = errand_;
    dialogs_.tell(window_, text, detail);
    if (errand == errand_) finish(PrintOutcome::Failed);
}

void ResultsPrinter::finish(PrintOutcome outcome, const QString& file)
{
    busy_ = false;
    page_ = PageDrawing();
    errand_.reset();
    emit finished(outcome, file);
}
