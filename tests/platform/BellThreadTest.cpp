// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "DesktopBell.h"

namespace {

// A sound held up as by a sound server that no longer answers: each time it plays, it waits
// until the test lets it go. Once the bell's thread has ended and let go of it, `gone` is told.
class HeldSound {
public:
    std::function<void()> sound()
    {
        return [state = state_, token = std::make_shared<Token>(gone_)] {
            std::unique_lock lock(state->mutex);
            ++state->begun;
            state->changed.notify_all();
            const int mine = state->begun;
            state->changed.wait(lock, [&] { return state->letGo >= mine; });
        };
    }

    void waitBegun(int count)
    {
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [&] { return state_->begun >= count; });
    }

    void letGo()
    {
        const std::lock_guard lock(state_->mutex);
        ++state_->letGo;
        state_->changed.notify_all();
    }

    int begun()
    {
        const std::lock_guard lock(state_->mutex);
        return state_->begun;
    }

    void waitGone() { goneSeen_.wait(); }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int begun = 0;
        int letGo = 0;
    };
    struct Token {
        explicit Token(std::shared_ptr<std::promise<void>> gone) : told(std::move(gone)) {}
        ~Token() { told->set_value(); }
        std::shared_ptr<std::promise<void>> told;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::shared_ptr<std::promise<void>> gone_ = std::make_shared<std::promise<void>>();
    std::future<void> goneSeen_ = gone_->get_future();
};

}  // namespace

// The player may press "Quit" again while the first bell is still held up: the rings return
// at once, and the bell is heard again once the sound server answers.
TEST(BellThread, RingsWhileTheSoundIsHeldUpReturnAtOnceAndAreHeardOnceItReturns)
{
    HeldSound held;
    {
        BellThread bell(held.sound());
        bell.ring();
        held.waitBegun(1);
        bell.ring();
        bell.ring();
        held.letGo();
        held.waitBegun(2);
        held.letGo();
    }
    held.waitGone();
}

// The game ends while its bell is held up: the bell goes without waiting for the sound, and
// its thread, once the sound returns, plays nothing more and ends by itself.
TEST(BellThread, GoesWithoutWaitingForASoundHeldUp)
{
    HeldSound held;
    {
        BellThread bell(held.sound());
        bell.ring();
        held.waitBegun(1);
        bell.ring();
    }
    held.letGo();
    held.waitGone();
    EXPECT_EQ(held.begun(), 1);
}
