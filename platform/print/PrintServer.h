// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cups/cups.h>

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <atomic>
#include <chrono>
#include <optional>

/// One talk with the CUPS print server on a connection of its own, whose every wait for
/// the server gives up after a few seconds without an answer, or soon after the game asks
/// to stop. libcups' shared connection would wait a minute for each reply, twice over.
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
    Stop stop() const { return stop_; }

    /// The player's default printer (an lpoptions instance included, with its options), or
    /// null when there is none or the talk stopped. Owned by this object.
    const cups_dest_t* defaultPrinter();

    /// The page the printer prints on by default, with its printable area; nothing when
    /// the printer does not say.
    std::optional<QPageLayout> pageLayout(const cups_dest_t& printer);

    /// Hands the PDF document to the printer's queue as one job. Empty when the printer took
    /// it; otherwise what the server said. A job it took but could not finish is cancelled.
    QString submit(const cups_dest_t& printer, const QByteArray& document);

private:
    using Clock = std::chrono::steady_clock;
    static int keepWaiting(http_t* http, void* self);
    void startWaiting();
    QString lastError() const;

    const std::atomic<bool>& cancelled_;
    const std::chrono::milliseconds answerTime_;
    Clock::time_point deadline_;
    Stop stop_ = Stop::None;
    http_t* http_ = nullptr;
    cups_dest_t* printer_ = nullptr;
};
