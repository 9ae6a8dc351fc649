// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Print servers that misbehave in the ways a real one can, each on a Unix socket of its
// own, run by a thread of the test from its start to its end: one that answers a byte at a
// time; one that gives every call the same answer, whatever it is (cut off, not HTTP, an
// error, a demand for a sign-in); a socket that refuses every call; and a go-between that
// passes the talk with the real server on until the page itself comes, and from there on
// passes nothing more, as a server that stopped mid-page.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace print_test {

/// A socket listening in a folder of its own, and the thread that serves it until the
/// object goes. `serve` is called every `step` and whenever a descriptor it asked to be
/// watched (besides the listener) has something to read.
class SocketServer {
public:
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    /// The socket's path, for CUPS_SERVER.
    QString socket() const { return QDir(folder_.path()).filePath(QStringLiteral("server.sock")); }
    bool listening() const { return listener_ >= 0; }

protected:
    SocketServer()
    {
        if (pipe(wake_) != 0) return;
        const QByteArray path = QFile::encodeName(socket());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (!folder_.isValid() || path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return;
        std::copy(path.begin(), path.end(), address.sun_path);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0) return;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0) {
            close(listener);
            return;
        }
        listener_ = listener;
    }

    /// Starts the thread; the derived object is whole by now.
    void start()
    {
        if (listening()) thread_ = std::thread([this] { run(); });
    }

    /// Ends the thread; to be called by the derived object's destructor, while it is whole.
    void finish()
    {
        if (thread_.joinable()) {
            const char byte = 0;
            if (write(wake_[1], &byte, 1) != 1) {
                // The thread looks at the pipe every step anyway.
            }
            thread_.join();
        }
        if (listener_ >= 0) close(listener_);
        for (int fd : wake_)
            if (fd >= 0) close(fd);
        listener_ = wake_[0] = wake_[1] = -1;
    }

    virtual ~SocketServer() = default;

    /// A client has connected.
    virtual void accepted(int client) = 0;
    /// The descriptors to watch for reading, besides the listener.
    virtual std::vector<int> watched() const = 0;
    /// `ready` has something to read (or was closed).
    virtual void readable(int ready) = 0;
    /// Another step has passed.
    virtual void stepped() {}
    /// The test is over: every connection is closed.
    virtual void closeAll() = 0;

    static constexpr std::chrono::milliseconds kStep{50};

private:
    void run()
    {
        auto next = std::chrono::steady_clock::now() + kStep;
        for (;;) {
            std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (int fd : watched()) fds.push_back({fd, POLLIN, 0});
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
            poll(fds.data(), fds.size(), static_cast<int>(std::max<std::int64_t>(0, left.count())));
            if (fds[0].revents != 0) break;
            if ((fds[1].revents & POLLIN) != 0) {
                const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) accepted(client);
            }
            for (std::size_t i = 2; i < fds.size(); ++i)
                if (fds[i].revents != 0) readable(fds[i].fd);
            if (std::chrono::steady_clock::now() >= next) {
                stepped();
                next += kStep;
            }
        }
        closeAll();
    }

    QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/zapzorro-server.XXXXXX")};
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::thread thread_;
};

/// A print server that takes every call and answers it one byte every 50 ms, with an HTTP
/// answer whose header never ends: a server on a slow, failing link, or a wrong one.
class TricklingServer : public SocketServer {
public:
    TricklingServer() { start(); }
    ~TricklingServer() override { finish(); }

private:
    struct Client {
        int fd;
        std::size_t sent = 0;
    };

    void accepted(int client) override { clients_.push_back({client, 0}); }
    std::vector<int> watched() const override
    {
        std::vector<int> fds;
        for (const Client& client : clients_) fds.push_back(client.fd);
        return fds;
    }
    // What the game asks is read and dropped; a closed call is done with.
    void readable(int ready) override
    {
        char buffer[4096];
        if (read(ready, buffer, sizeof buffer) <= 0) drop(ready);
    }
    void stepped() override
    {
        static const std::string opening = "HTTP/1.1 200 OK\r\n";
        static const std::string field = "X-Wait: 1\r\n";
        std::vector<int> gone;
        for (Client& client : clients_) {
            const std::size_t at = client.sent;
            const char byte = at < opening.size() ? opening[at] : field[(at - opening.size()) % field.size()];
            if (send(client.fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
                ++client.sent;
            else
                gone.push_back(client.fd);
        }
        for (int fd : gone) drop(fd);
    }
    void closeAll() override
    {
        for (const Client& client : clients_) close(client.fd);
        clients_.clear();
    }
    void drop(int fd)
    {
        close(fd);
        std::erase_if(clients_, [fd](const Client& client) { return client.fd == fd; });
    }

    std::vector<Client> clients_;
};

/// A socket that is there and takes no call: connecting to it is refused, as to a print
/// server that has stopped and left its socket behind.
class RefusingSocket {
public:
    RefusingSocket()
    {
        const QByteArray path = QFile::encodeName(socket());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (!folder_.isValid() || path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return;
        std::copy(path.begin(), path.end(), address.sun_path);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Bound, never listened on.
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RefusingSocket()
    {
        if (fd_ >= 0) close(fd_);
    }
    RefusingSocket(const RefusingSocket&) = delete;
    RefusingSocket& operator=(const RefusingSocket&) = delete;

    QString socket() const { return QDir(folder_.path()).filePath(QStringLiteral("server.sock")); }
    bool listening() const { return fd_ >= 0; }

private:
    QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/zapzorro-server.XXXXXX")};
    int fd_ = -1;
};

/// A print server that answers every call with `answer` `delay` after the call's header is
/// in (at once by default: a slow one takes its time over each call, but never its whole
/// patience), then says no more on it (it reads on, so the game's call goes out whole, and
/// hangs up when the game does). Notes whether any call came with a sign-in.
class OneAnswerServer : public SocketServer {
public:
    explicit OneAnswerServer(std::string answer, std::chrono::milliseconds delay = {})
        : answer_(std::move(answer)), delay_(delay)
    {
        start();
    }
    ~OneAnswerServer() override { finish(); }

    /// Calls that carried credentials: a password the game should never have had.
    int signedIn() const { return signedIn_.load(); }
    int calls() const { return calls_.load(); }

private:
    struct Client {
        int fd;
        std::string header;
        bool answered = false;
        std::optional<std::chrono::steady_clock::time_point> due;  // the header is in; answered then
    };

    void accepted(int client) override { clients_.push_back({client, {}, false, {}}); }
    std::vector<int> watched() const override
    {
        std::vector<int> fds;
        for (const Client& client : clients_) fds.push_back(client.fd);
        return fds;
    }
    void readable(int ready) override
    {
        auto client = std::find_if(clients_.begin(), clients_.end(), [ready](const Client& c) { return c.fd == ready; });
        if (client == clients_.end()) return;
        char buffer[65536];
        const ssize_t got = read(ready, buffer, sizeof buffer);
        if (got <= 0) {
            close(ready);
            clients_.erase(client);
            return;
        }
        if (client->answered || client->due) return;
        client->header.append(buffer, static_cast<std::size_t>(got));
        const std::size_t end = client->header.find("\r\n\r\n");
        if (end == std::string::npos) return;
        ++calls_;
        std::string header = client->header.substr(0, end);
        std::transform(header.begin(), header.end(), header.begin(), [](unsigned char c) { return std::tolower(c); });
        if (header.find("\nauthorization:") != std::string::npos) ++signedIn_;
        client->due = std::chrono::steady_clock::now() + delay_;
        if (delay_ == std::chrono::milliseconds{}) answer(*client);
    }
    void stepped() override
    {
        for (Client& client : clients_)
            if (!client.answered && client.due && std::chrono::steady_clock::now() >= *client.due) answer(client);
    }
    void answer(Client& client)
    {
        const int ready = client.fd;
        const char* data = answer_.data();
        std::size_t length = answer_.size();
        while (length > 0) {
            const ssize_t sent = send(ready, data, length, MSG_NOSIGNAL);
            if (sent <= 0) break;
            data += sent;
            length -= static_cast<std::size_t>(sent);
        }
        shutdown(ready, SHUT_WR);
        client.answered = true;
    }
    void closeAll() override
    {
        for (const Client& client : clients_) close(client.fd);
        clients_.clear();
    }

    const std::string answer_;
    const std::chrono::milliseconds delay_;
    std::vector<Client> clients_;
    std::atomic<int> signedIn_{0};
    std::atomic<int> calls_{0};
};

/// An IPP answer of `status` with the server's own word for it, as CUPS sends one.
inline std::string ippAnswer(std::uint16_t status, const std::string& message)
{
    std::string body;
    const auto number = [&body](unsigned value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) body += static_cast<char>((value >> shift) & 0xFF);
    };
    const auto attribute = [&body, &number](char tag, const std::string& name, const std::string& value) {
        body += tag;
        number(static_cast<unsigned>(name.size()), 2);
        body += name;
        number(static_cast<unsigned>(value.size()), 2);
        body += value;
    };
    body += '\x02';  // IPP 2.0
    body += '\x00';
    number(status, 2);
    number(1, 4);     // the request's id
    body += '\x01';  // operation attributes
    attribute('\x47', "attributes-charset", "utf-8");
    attribute('\x48', "attributes-natural-language", "en");
    attribute('\x41', "status-message", message);
    body += '\x03';  // the end of the attributes
    return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

/// A demand for a sign-in by `scheme` (Basic, Negotiate), as a server whose policy wants one.
inline std::string signInAsked(const std::string& scheme)
{
    return "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: " + scheme +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

/// Stands between the game and the print server at `server`, passing each call on both
/// ways, until a PDF document starts in what the game sends: from there on nothing more
/// of that call reaches the server, as if the server had stopped mid-page. When the game
/// hangs up, so does the go-between.
class PageHoldingProxy : public SocketServer {
public:
    explicit PageHoldingProxy(QString server) : server_(QFile::encodeName(server)) { start(); }
    ~PageHoldingProxy() override { finish(); }

    /// Calls in which the page was held back, so far.
    int held() const { return held_.load(); }

private:
    struct Call {
        int game;
        int server;
        bool holding = false;
        std::string tail;  // the last bytes passed on, in which a page's start may begin
    };

    void accepted(int game) override
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(server_.begin(), server_.end(), address.sun_path);
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (server < 0 || connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            if (server >= 0) close(server);
            close(game);
            return;
        }
        calls_.push_back({game, server, false, {}});
    }
    std::vector<int> watched() const override
    {
        std::vector<int> fds;
        for (const Call& call : calls_) {
            fds.push_back(call.game);
            fds.push_back(call.server);
        }
        return fds;
    }
    void readable(int ready) override
    {
        auto call = std::find_if(calls_.begin(), calls_.end(),
                                 [ready](const Call& c) { return c.game == ready || c.server == ready; });
        if (call == calls_.end()) return;
        char buffer[65536];
        const ssize_t got = read(ready, buffer, sizeof buffer);
        if (got <= 0) {
            hangUp(call);
            return;
        }
        if (ready == call->server) {
            passOn(call->game, buffer, static_cast<std::size_t>(got));
            return;
        }
        if (call->holding) return;
        static const std::string pageStart = "%PDF-";
        const std::string seen = call->tail + std::string(buffer, static_cast<std::size_t>(got));
        const std::size_t page = seen.find(pageStart);
        if (page == std::string::npos) {
            passOn(call->server, buffer, static_cast<std::size_t>(got));
            call->tail = seen.substr(seen.size() - std::min(seen.size(), pageStart.size() - 1));
            return;
        }
        // Only what came before the page goes on; part of it may have gone already.
        const std::size_t before = page > call->tail.size() ? page - call->tail.size() : 0;
        passOn(call->server, buffer, before);
        call->holding = true;
        ++held_;
    }
    void closeAll() override
    {
        while (!calls_.empty()) hangUp(calls_.begin());
    }
    void hangUp(std::vector<Call>::iterator call)
    {
        close(call->game);
        close(call->server);
        calls_.erase(call);
    }
    static void passOn(int to, const char* data, std::size_t length)
    {
        while (length > 0) {
            const ssize_t sent = send(to, data, length, MSG_NOSIGNAL);
            if (sent <= 0) return;
            data += sent;
            length -= static_cast<std::size_t>(sent);
        }
    }

    QByteArray server_;
    std::vector<Call> calls_;
    std::atomic<int> held_{0};
};

}  // namespace print_test
