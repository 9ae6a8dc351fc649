// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrintServer.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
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

// libcups asks the thread's password callback whenever a server wants Basic or Digest
// authentication, or Negotiate without a Kerberos ticket; its own asks on the terminal, and
// waits there. The game has no password to give, and a player at its window would never
// see the question: the answer is none, at once, and the call fails as unauthorized.
const char* noPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

// How long a second try at connecting may take, to learn why the first one failed: it
// failed at once, so an answer comes at once too.
constexpr int kWhyNotConnectedMs = 200;

// Writes the whole of `data`, a write cut short by a file-size limit or a signal going on
// where it stopped. 0 when all is written, else the error of the write that failed.
int writeWhole(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            return error;
        }
        // Nothing written, and no error named: no room, as a full disk says it.
        if (written == 0) return ENOSPC;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

PrintServer::PrintServer(const std::atomic<bool>& cancelled, std::chrono::milliseconds answerTime)
    : cancelled_(cancelled), answerTime_(answerTime), name_(QString::fromLocal8Bit(cupsServer()))
{
    // libcups keeps the callback per thread: each page's worker sets it for itself.
    cupsSetPasswordCB2(noPassword, nullptr);
    const auto connecting = Clock::now();
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         static_cast<int>(answerTime_.count()), nullptr);
    if (http_ == nullptr) {
        // A server that is not there, or refuses the call, fails at once; one that is there
        // but never takes the call runs out the time.
        if (Clock::now() >= connecting + answerTime_) {
            stop_ = Stop::NoAnswer;
        } else {
            stop_ = Stop::NoServer;
            noteNotConnected();
        }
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

namespace {

// A socket to `address`, connected within `ms`, whose reads wait as long; -1 with errno set
// when it is not. The socket's own timeouts bound the waits, not poll(): the module's one
// call that _FORTIFY_SOURCE could check, proved safe and so left plain, would make lintian
// take the library for one built without it.
int connectWithin(const http_addr_t& address, int ms)
{
    auto* to = const_cast<http_addr_t*>(&address);
    const int fd = socket(httpAddrFamily(to), SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const timeval wait{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (connect(fd, &address.addr, static_cast<socklen_t>(httpAddrLength(&address))) == 0) return fd;
    // A connect that ran out of time says it is still in progress.
    const int error = errno == EINPROGRESS ? ETIMEDOUT : errno;
    close(fd);
    errno = error;
    return -1;
}

}  // namespace

void PrintServer::noteNotConnected()
{
    using Kind = PrinterAnswer::Kind;
    const QByteArray port = QByteArray::number(ippPort());
    http_addrlist_t* addresses = httpAddrGetList(cupsServer(), AF_UNSPEC, port.constData());
    // No such name: nothing of that name to call.
    fault_ = PrinterAnswer{Kind::NoServer, {}, {}, name_};
    bool refused = false;
    int other = 0;
    for (http_addrlist_t* address = addresses; address != nullptr; address = address->next) {
        const int fd = connectWithin(address->addr, kWhyNotConnectedMs);
        if (fd >= 0) {
            close(fd);
            continue;
        }
        // Refused on this computer's own address (the default server, "localhost", on a
        // computer without CUPS): nothing there listens, so there is no print server.
        const bool here = httpAddrFamily(&address->addr) != AF_LOCAL && httpAddrLocalhost(&address->addr) != 0;
        switch (errno) {
        case ECONNREFUSED:
            if (!here) refused = true;
            break;
        // Nothing there: no socket of that name, or no way to the host.
        case ENOENT:
        case ENOTDIR:
        case ENETUNREACH:
        case EHOSTUNREACH:
        case EADDRNOTAVAIL:
        case EAFNOSUPPORT:
        case ETIMEDOUT: break;
        default: other = errno; break;
        }
    }
    httpAddrFreeList(addresses);
    if (refused)
        fault_->kind = Kind::ServerRefused;
    else if (other != 0)
        fault_->detail = QString::fromLocal8Bit(std::strerror(other));
}

std::optional<bool> PrintServer::speaksHttp() const
{
    const QByteArray port = QByteArray::number(ippPort());
    http_addrlist_t* addresses = httpAddrGetList(cupsServer(), AF_UNSPEC, port.constData());
    std::optional<bool> http;
    for (http_addrlist_t* address = addresses; address != nullptr && !http; address = address->next) {
        const int fd = connectWithin(address->addr, kWhyNotConnectedMs);
        if (fd < 0) continue;
        static const char ask[] = "OPTIONS * HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
        if (send(fd, ask, sizeof ask - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof ask - 1)) {
            char first[5];
            std::size_t got = 0;
            while (got < sizeof first) {
                // recvmsg, not recv, for lintian as above.
                iovec rest{first + got, sizeof first - got};
                msghdr message{};
                message.msg_iov = &rest;
                message.msg_iovlen = 1;
                const ssize_t more = recvmsg(fd, &message, 0);
                if (more <= 0) break;
                got += static_cast<std::size_t>(more);
            }
            if (got > 0) http = got == sizeof first && std::memcmp(first, "HTTP/", sizeof first) == 0;
        }
        close(fd);
    }
    httpAddrFreeList(addresses);
    return http;
}

bool PrintServer::noteFailedCall()
{
    using Kind = PrinterAnswer::Kind;
    // The watch shut the connection: the stop says why, not what libcups made of it.
    if (stop() != Stop::None) return false;
    const http_status_t status = httpGetStatus(http_);
    const ipp_status_t answer = cupsLastError();
    Kind kind = Kind::ServerError;
    QString detail;
    if (status == HTTP_STATUS_UNAUTHORIZED || status == HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED ||
        answer == IPP_STATUS_ERROR_NOT_AUTHENTICATED || answer == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED) {
        kind = Kind::SignIn;
    } else if (status == HTTP_STATUS_ERROR) {
        // libcups' own words here are whatever errno last held ("Success"): what happened
        // is read from the connection. A header that promised more than came is an answer
        // cut off; what libcups could not read (httpError() is EINVAL for both a header that
        // is not HTTP and a body that is not IPP) is no print server's answer. A hang-up
        // with no header read is either: libcups passes over lines that are not HTTP, such
        // as another server's greeting, so the server is asked afresh what it speaks.
        if (httpGetRemaining(http_) > 0 && httpGetLength2(http_) > 0)
            kind = Kind::CutOff;
        else if (httpError(http_) == EINVAL)
            kind = Kind::Garbled;
        else
            kind = speaksHttp().value_or(true) ? Kind::CutOff : Kind::Garbled;
    } else if (status != HTTP_STATUS_OK || answer > IPP_STATUS_OK_CONFLICTING) {
        detail = lastError();
    } else {
        return false;
    }
    fault_ = PrinterAnswer{kind, {}, detail, name_};
    return true;
}

const cups_dest_t* PrintServer::defaultPrinter()
{
    if (stop() != Stop::None) return nullptr;
    if (printer_ == nullptr) {
        startWaiting();
        // No name: the player's default from LPDEST, PRINTER or lpoptions, else the server's.
        printer_ = cupsGetNamedDest(http_, nullptr, nullptr);
        if (printer_ == nullptr && stop() == Stop::None) {
            // Whatever the server said, cupsGetNamedDest says "No default destination." A
            // server that answered is asked itself for its default: one without a printer
            // says it has none, and anything else it says is what went wrong.
            if (httpGetStatus(http_) == HTTP_STATUS_OK) {
                ippDelete(cupsDoRequest(http_, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
                if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) noteFailedCall();
            } else {
                noteFailedCall();
            }
        }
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
    // sends the request whole, retrying as the server asks. The file counts against a
    // file-size limit as one on the disk does: that names the reason, not the printer.
    const int page = memfd_create("zapzorro-page", MFD_CLOEXEC);
    int error = page < 0 ? errno : writeWhole(page, document.constData(), static_cast<std::size_t>(document.size()));
    if (error == 0 && lseek(page, 0, SEEK_SET) != 0) error = errno;
    if (error != 0) {
        if (page >= 0) close(page);
        ippDelete(request);
        fault_ = PrinterAnswer{PrinterAnswer::Kind::NotMade, {},
                               QStringLiteral("The page could not be handed to the print server: %1.")
                                   .arg(QString::fromLocal8Bit(std::strerror(error))),
                               name_};
        return {};
    }
    QString refused;
    startWaiting();
    ippDelete(cupsDoIORequest(http_, request, resource.constData(), page, -1));
    // The printer's own no stays its own; a call that never reached it is the fault's.
    if (cupsLastError() > IPP_STATUS_OK_CONFLICTING && noteFailedCall() && fault_->kind == PrinterAnswer::Kind::ServerError) {
        refused = fault_->detail;
        fault_.reset();
    }
    stopWaiting();
    close(page);
    if (refused.isEmpty() && !fault_ && stop() != Stop::None) refused = QStringLiteral("the print server stopped answering");
    return refused;
}
