// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cups/cups.h>

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "PrintService.h"

/// One talk with the CUPS print server on a connection of its own, whose every exchange
/// with the server gives up after a few seconds without its whole answer, or soon after the
/// game asks to stop. libcups' shared connection would wait a minute for each reply, twice
/// over.
///
/// libcups asks whether to go on waiting only when a wait of its own ends with no data at
/// all, so a server that trickles its answer, a byte now and then, would never be given up
/// on. A watch beside the talk holds the time for it: once the answer is overdue, or the
/// game asks to stop, it shuts the connection, and libcups' waits end at once.
///
/// A server that asks for a sign-in is told there is none to give: the game never asks the
/// player for a password, and libcups, left to itself, would ask on the terminal the game
/// was started from, and wait there for good.
class PrintServer {
public:
    enum class Stop { None, NoServer, NoAnswer, Cancelled };

    /// Connects to the server the desktop names (CUPS_SERVER, client.conf, the local one).
    PrintServer(const std::atomic<bool>& cancelled, std::chrono::milliseconds answerTime);
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    /// Why the talk ended early: no server to connect to, no answer in time, or the game
    /// asked to stop. None while it goes on.
    Stop stop() const { return stop_.load(); }

    /// Why the server could not be reached, or its answer could not be used, when the talk
    /// did not stop for time or at the game's wish: its kind, the server's own word where it
    /// gave one, and the server's name. Nothing while every call was answered.
    const std::optional<PrinterAnswer>& fault() const { return fault_; }

    /// The player's default printer (an lpoptions instance included, with its options), or
    /// null when there is none or the talk stopped. Owned by this object.
    const cups_dest_t* defaultPrinter();

    /// The page the printer prints on by default, with its printable area; nothing when
    /// the printer does not say.
    std::optional<QPageLayout> pageLayout(const cups_dest_t& printer);

    /// Hands the PDF document to the printer's queue as one job, in one request: the server
    /// makes the job only once the whole page has arrived. Empty when the printer took it;
    /// otherwise what the server said. A page that could not be handed over, or a call that
    /// never reached the printer, is told by fault() or stop() instead.
    QString submit(const cups_dest_t& printer, const QByteArray& document);

private:
    using Clock = std::chrono::steady_clock;
    static int keepWaiting(http_t* http, void* self);
    /// The server is asked something: its answer is due within the answer time from now.
    void startWaiting();
    /// Nothing is asked of the server; the game's own work takes no time off the answer's.
    void stopWaiting();
    /// Why the talk must end now, or None; notes it as the talk's stop.
    Stop overdue();
    void watch();
    QString lastError() const;
    /// Why no server took the call, found out afresh: libcups says only "Host is down".
    void noteNotConnected();
    /// Why the call just made came back with nothing, if it was not the watch's doing.
    /// True when it is noted.
    bool noteFailedCall();
    /// Whether the server's first words to a call of its own are HTTP; nothing when it says
    /// nothing within a moment.
    std::optional<bool> speaksHttp() const;

    const std::atomic<bool>& cancelled_;
    const std::chrono::milliseconds answerTime_;
    std::atomic<Stop> stop_{Stop::None};
    std::optional<PrinterAnswer> fault_;
    QString name_;
    http_t* http_ = nullptr;
    cups_dest_t* printer_ = nullptr;

    // Shared with the watch.
    std::mutex mutex_;
    std::condition_variable wake_;
    Clock::time_point deadline_;
    bool waiting_ = false;
    bool over_ = false;  // the talk has ended, the watch goes
    std::thread watch_;
};
