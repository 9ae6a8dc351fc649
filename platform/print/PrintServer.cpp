// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrintServer.h"

#include <algorithm>

#include "PrintedPage.h"

namespace {

// How often a wait looks at the clock and at the game's wish to stop. (Some of libcups'
// waits look only once a second.)
constexpr double kWaitStepSeconds = 0.1;

}  // namespace

PrintServer::PrintServer(const std::atomic<bool>& cancelled, std::chrono::milliseconds answerTime)
    : cancelled_(cancelled), answerTime_(answerTime)
{
    startWaiting();
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         static_cast<int>(answerTime_.count()), nullptr);
    if (http_ == nullptr) {
        // A server that is not there refuses at once; one that is there but never takes the
        // call runs out the time.
        stop_ = Clock::now() >= deadline_ ? Stop::NoAnswer : Stop::NoServer;
        return;
    }
    httpSetTimeout(http_, kWaitStepSeconds, &PrintServer::keepWaiting, this);
}

PrintServer::~PrintServer()
{
    if (printer_ != nullptr) cupsFreeDests(1, printer_);
    if (http_ != nullptr) httpClose(http_);
}

int PrintServer::keepWaiting(http_t*, void* self)
{
    auto* server = static_cast<PrintServer*>(self);
    if (server->cancelled_.load()) {
        server->stop_ = Stop::Cancelled;
        return 0;
    }
    if (Clock::now() >= server->deadline_) {
        server->stop_ = Stop::NoAnswer;
        return 0;
    }
    return 1;
}

void PrintServer::startWaiting()
{
    deadline_ = Clock::now() + answerTime_;
}

QString PrintServer::lastError() const
{
    return QString::fromUtf8(cupsLastErrorString());
}

const cups_dest_t* PrintServer::defaultPrinter()
{
    if (stop_ != Stop::None) return nullptr;
    if (printer_ == nullptr) {
        startWaiting();
        // No name: the player's default from LPDEST, PRINTER or lpoptions, else the server's.
        printer_ = cupsGetNamedDest(http_, nullptr, nullptr);
    }
    return printer_;
}

std::optional<QPageLayout> PrintServer::pageLayout(const cups_dest_t& printer)
{
    if (stop_ != Stop::None) return std::nullopt;
    startWaiting();
    auto* dest = const_cast<cups_dest_t*>(&printer);
    cups_dinfo_t* info = cupsCopyDestInfo(http_, dest);
    if (info == nullptr) return std::nullopt;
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
    if (!known || size.width <= 0 || size.length <= 0) return std::nullopt;
    // CUPS measures media in hundredths of a millimetre.
    const auto mm = [](int hundredths) { return hundredths / 100.0; };
    return QPageLayout(QPageSize(QSizeF(mm(size.width), mm(size.length)), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(mm(size.left), mm(size.top), mm(size.right), mm(size.bottom)), QPageLayout::Millimeter);
}

QString PrintServer::submit(const cups_dest_t& printer, const QByteArray& document)
{
    if (stop_ != Stop::None) return {};
    auto* dest = const_cast<cups_dest_t*>(&printer);
    startWaiting();
    const int job = cupsCreateJob(http_, dest->name, kDocumentName, dest->num_options, dest->options);
    if (job == 0) return lastError();

    QString error;
    startWaiting();
    if (cupsStartDocument(http_, dest->name, job, kDocumentName, CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        error = lastError();
    } else {
        constexpr qsizetype kChunk = 64 * 1024;
        for (qsizetype sent = 0; sent < document.size() && error.isEmpty(); sent += kChunk) {
            startWaiting();
            const auto length = static_cast<size_t>(std::min(kChunk, document.size() - sent));
            if (cupsWriteRequestData(http_, document.constData() + sent, length) != HTTP_STATUS_CONTINUE)
                error = lastError();
        }
        startWaiting();
        // Finishing reads the server's answer, so it also ends a document cut short above.
        const ipp_status_t finished = cupsFinishDocument(http_, dest->name);
        if (error.isEmpty() && finished > IPP_STATUS_OK_CONFLICTING) error = lastError();
    }
    if (error.isEmpty() && stop_ == Stop::None) return {};
    if (error.isEmpty()) error = QStringLiteral("the print server stopped answering");
    // The job exists but has no whole page: take it out of the queue again. A server that
    // stopped answering cannot be asked; it aborts a job whose page never arrives once its
    // MultipleOperationTimeout has passed.
    if (stop_ == Stop::None) {
        startWaiting();
        cupsCancelJob2(http_, dest->name, job, 0);
    }
    return error;
}
