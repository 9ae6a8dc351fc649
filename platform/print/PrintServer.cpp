// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrintServer.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "PrintedPage.h"

namespace {

// How often a wait looks at the clock and at the game's wish to stop. (Some of libcups'
// waits look only once a second.)
constexpr double kWaitStepSeconds = 0.1;
constexpr std::chrono::milliseconds kWatchStep{100};

}  // namespace

PrintServer::PrintServer(const std::atomic<bool>& cancelled, std::chrono::milliseconds answerTime)
    : cancelled_(cancelled), answerTime_(answerTime)
{
    const auto connecting = Clock::now();
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         static_cast<int>(answerTime_.count()), nullptr);
    if (http_ == nullptr) {
        // A server that is not there refuses at once; one that is there but never takes the
        // call runs out the time.
        stop_ = Clock::now() >= connecting + answerTime_ ? Stop::NoAnswer : Stop::NoServer;
        return;
    }
    httpSetTimeout(http_, kWaitStepSeconds, &PrintServer::keepWaiting, this);
    watch_ = std::thread([this] { watch(); });
}

PrintServer::~PrintServer()
{
    if (watch_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            over_ = true;
        }
        wake_.notify_all();
        watch_.join();
    }
    if (printer_ != nullptr) cupsFreeDests(1, printer_);
    if (http_ != nullptr) httpClose(http_);
}

int PrintServer::keepWaiting(http_t*, void* self)
{
    auto* server = static_cast<PrintServer*>(self);
    const std::lock_guard lock(server->mutex_);
    return server->overdue() == Stop::None ? 1 : 0;
}

PrintServer::Stop PrintServer::overdue()
{
    Stop now = Stop::None;
    if (cancelled_.load())
        now = Stop::Cancelled;
    else if (waiting_ && Clock::now() >= deadline_)
        now = Stop::NoAnswer;
    Stop none = Stop::None;
    if (now != Stop::None) stop_.compare_exchange_strong(none, now);
    return stop_.load();
}

void PrintServer::watch()
{
    std::unique_lock lock(mutex_);
    while (!over_) {
        if (overdue() != Stop::None) {
            // Shut down, not closed: the descriptor stays libcups' own to close, and every
            // wait and send on it ends at once. libcups connects anew for its next request,
            // so each connection it is found on is shut until the talk ends.
            const int fd = httpGetFd(http_);
            if (fd >= 0) shutdown(fd, SHUT_RDWR);
        }
        wake_.wait_for(lock, kWatchStep);
    }
}

void PrintServer::startWaiting()
{
    const std::lock_guard lock(mutex_);
    deadline_ = Clock::now() + answerTime_;
    waiting_ = true;
}

void PrintServer::stopWaiting()
{
    const std::lock_guard lock(mutex_);
    waiting_ = false;
}

QString PrintServer::lastError() const
{
    return QString::fromUtf8(cupsLastErrorString());
}

const cups_dest_t* PrintServer::defaultPrinter()
{
    if (stop() != Stop::None) return nullptr;
    if (printer_ == nullptr) {
        startWaiting();
        // No name: the player's default from LPDEST, PRINTER or lpoptions, else the server's.
        printer_ = cupsGetNamedDest(http_, nullptr, nullptr);
        stopWaiting();
    }
    return stop() == Stop::None ? printer_ : nullptr;
}

std::optional<QPageLayout> PrintServer::pageLayout(const cups_dest_t& printer)
{
    if (stop() != Stop::None) return std::nullopt;
    startWaiting();
    auto* dest = const_cast<cups_dest_t*>(&printer);
    cups_dinfo_t* info = cupsCopyDestInfo(http_, dest);
    if (info == nullptr) {
        stopWaiting();
        return std::nullopt;
    }
    // The media the player chose for the queue (lpoptions), else the printer's default as
    // the server reports it. libcups' own guess at a default goes by the client's locale,
    // which for a game started outside a desktop session is Letter, whatever the printer's
    // paper: the page would reach the printer stretched to fit.
    const char* media = cupsGetOption("media", dest->num_options, dest->options);
    if (media == nullptr) {
        if (ipp_attribute_t* fallback = cupsFindDestDefault(http_, dest, info, "media")) media = ippGetString(fallback, 0, nullptr);
    }
    cups_size_t size{};
    const bool known = media != nullptr
                           ? cupsGetDestMediaByName(http_, dest, info, media, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0
                           : cupsGetDestMediaDefault(http_, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
    cupsFreeDestInfo(info);
    stopWaiting();
    if (!known || size.width <= 0 || size.length <= 0) return std::nullopt;
    // CUPS measures media in hundredths of a millimetre.
    const auto mm = [](int hundredths) { return hundredths / 100.0; };
    return QPageLayout(QPageSize(QSizeF(mm(size.width), mm(size.length)), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(mm(size.left), mm(size.top), mm(size.right), mm(size.bottom)), QPageLayout::Millimeter);
}

// One Print-Job request carries the page: the server makes the job only once the whole
// request has arrived, so a talk cut short, by a server that stops answering or by the
// game's end, leaves no job behind. A job made first (Create-Job) and then sent its page
// would stay in the queue, empty, when the server stopped in between: a silent server
// cannot be asked to cancel it, and it aborts it only after its MultipleOperationTimeout,
// a quarter of an hour by default.
QString PrintServer::submit(const cups_dest_t& printer, const QByteArray& document)
{
    if (stop() != Stop::None) return {};
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.name);
    const QByteArray resource = QByteArray("/printers/") + printer.name;
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, kDocumentName);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    // The queue's options, an lpoptions instance's included, as lp would send them.
    cupsEncodeOptions2(request, printer.num_options, printer.options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, printer.num_options, printer.options, IPP_TAG_JOB);

    // From a file of the page in memory, as lp sends a file: libcups reads its length and
    // sends the request whole, retrying and authenticating as the server asks.
    const int page = memfd_create("zapzorro-page", MFD_CLOEXEC);
    if (page < 0 || write(page, document.constData(), static_cast<size_t>(document.size())) != document.size() ||
        lseek(page, 0, SEEK_SET) != 0) {
        if (page >= 0) close(page);
        ippDelete(request);
        return QStringLiteral("the page could not be handed over: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    QString error;
    startWaiting();
    ippDelete(cupsDoIORequest(http_, request, resource.constData(), page, -1));
    if (cupsLastError() > IPP_STATUS_OK_CONFLICTING) error = lastError();
    stopWaiting();
    close(page);
    if (error.isEmpty() && stop() != Stop::None) error = QStringLiteral("the print server stopped answering");
    return error;
}
