// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesktopBell.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLibrary>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// libcanberra's C interface, as far as the bell needs it (canberra.h).
struct CanberraContext;
using ContextCreate = int (*)(CanberraContext**);
using ContextChangeProps = int (*)(CanberraContext*, ...);
using ContextPlay = int (*)(CanberraContext*, std::uint32_t, ...);
constexpr int kCanberraSuccess = 0;

struct Canberra {
    ContextCreate create = nullptr;
    ContextChangeProps changeProps = nullptr;
    ContextPlay play = nullptr;
};

// Loading the library asks nothing of the sound server: it is done here, on the event
// loop's thread, so that the bell's thread runs none of Qt. Everything that talks to the
// server (libcanberra reaches it when the first sound plays) runs on the bell's thread.
Canberra load()
{
    // Never unloaded: the sound plays on in the library's own thread after the call returns.
    QLibrary library(QStringLiteral("canberra"), 0);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    Canberra canberra;
    canberra.create = reinterpret_cast<ContextCreate>(library.resolve("ca_context_create"));
    canberra.changeProps = reinterpret_cast<ContextChangeProps>(library.resolve("ca_context_change_props"));
    canberra.play = reinterpret_cast<ContextPlay>(library.resolve("ca_context_play"));
    if (canberra.create == nullptr || canberra.changeProps == nullptr || canberra.play == nullptr) return {};
    return canberra;
}

// The bell's sound, on the bell's thread: the context is made with the first ring, and a
// context that could not be made leaves the bell silent.
std::function<void()> canberraSound(const Canberra& canberra, const QByteArray& id)
{
    return [canberra, id, context = static_cast<CanberraContext*>(nullptr), tried = false]() mutable {
        if (!tried) {
            tried = true;
            if (canberra.create(&context) != kCanberraSuccess) context = nullptr;
            // The sound server lists the sound under the game, by the name that ties its
            // windows to the menu entry and its icon.
            if (context != nullptr)
                canberra.changeProps(context, "application.name", "ZAPZORRO", "application.id", id.constData(),
                                     "application.icon_name", id.constData(), nullptr);
        }
        if (context == nullptr) return;
        // The sound theme's own bell, the sound the desktop makes for any program's alert.
        canberra.play(context, 0, "event.id", "bell", "event.description", "ARE YOU SURE?", nullptr);
    };
}

}  // namespace

void DesktopBell::ring()
{
    // Made at the first ring and never destroyed: a thread held up in the sound server at the
    // game's end is left there, and nothing of the program's end waits for it.
    static BellThread* const bell = []() -> BellThread* {
        const Canberra canberra = load();
        if (canberra.play == nullptr) return nullptr;
        return new BellThread(canberraSound(canberra, QGuiApplication::desktopFileName().toUtf8()));
    }();
    if (bell != nullptr) bell->ring();
}

struct BellThread::Shared {
    std::mutex mutex;
    std::condition_variable asked;
    bool ringing = false;    // a ring waits to be played
    bool abandoned = false;  // the bell has gone: nothing more plays
    std::function<void()> sound;
};

BellThread::BellThread(std::function<void()> sound) : shared_(std::make_shared<Shared>())
{
    shared_->sound = std::move(sound);
}

BellThread::~BellThread()
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->abandoned = true;
    }
    shared_->asked.notify_one();
}

void BellThread::ring()
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->ringing = true;
    }
    if (!started_) {
        started_ = true;
        try {
            std::thread(run, shared_).detach();
        } catch (const std::system_error&) {
            return;
        }
    }
    shared_->asked.notify_one();
}

// The lock is never held while the sound plays: ringing and the bell's going never wait
// for the sound server.
void BellThread::run(const std::shared_ptr<Shared>& shared)
{
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->asked.wait(lock, [&shared] { return shared->ringing || shared->abandoned; });
        if (shared->abandoned) return;
        shared->ringing = false;
        lock.unlock();
        shared->sound();
        lock.lock();
    }
}
