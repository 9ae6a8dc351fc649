// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays the rules with whatever a byte string says, and stops the run at the first
// moment the game's state contradicts itself.
//
// Each step takes one byte naming an event (a click, a choice, a stray timer tick, or
// virtual time passing) and, where the event needs one, a second byte for its
// argument. Time passes through VirtualTime, as the toolkit would deliver the ticks,
// and the invariants (GameInvariants.h) are checked after every click and after every
// moment at which a tick fell due. Bytes past the end read as 0.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FixedSeedRandomSource.h"
#include "GameInvariants.h"
#include "GameState.h"
#include "GameStateText.h"
#include "RecordingDesktop.h"
#include "VirtualTime.h"

namespace {

enum Event : std::uint8_t {
    AimAtShowing,       // argument: which of the targets showing; as a player aims
    Begin,
    Start,
    ChooseDifficulty,
    ChooseAmmo,
    ChooseColour,
    Ok,
    Reveal,
    AlterColour,
    Background,
    Target,
    Results,
    Print,
    Quit,
    Yes,
    No,
    Retry,
    CloseBox,
    WaitMs,             // argument: milliseconds
    WaitTenthsOfSecond, // argument: tenths of a second
    WaitForTick,        // argument: which timer; up to and including its next tick
    StrayTick,          // argument: which timer; a tick the toolkit had queued
    Load,               // the start window's load again: it loads once, when the program starts
    PrintFinished,      // the desktop reports that the page "Print Results" sent has gone
    EventCount
};

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

/// One run of the program, played from the bytes and checked after every step.
class Game {
public:
    Game() : trace_(std::getenv("ZAPZORRO_FUZZ_TRACE") != nullptr)
    {
        state_.startProgram();
        check(EventCount);  // no event yet: the program has just started
    }

    void play(Bytes& bytes)
    {
        while (!bytes.empty()) {
            ++step_;
            const auto event = static_cast<Event>(bytes.next() % EventCount);
            const std::uint8_t argument = takesArgument(event) ? bytes.next() : 0;
            const std::size_t callsBefore = desktop_.calls.size();
            const bool usable = canHappen(event, argument);
            if (!usable) before_ = describe(state_);
            happen(event, argument);
            checkDesktop(event, callsBefore);
            if (!usable && describe(state_) != before_)
                fail(event, "a click or tick that cannot happen changed the game");
            if (!usable && desktop_.calls.size() != callsBefore)
                fail(event, "a click that cannot happen reached the desktop");
            check(event);
            if (trace_)
                std::fprintf(stderr, "step %d: event %d (%d) at %lld ms\n%s", step_, static_cast<int>(event),
                             argument, static_cast<long long>(time_.now()), describe(state_).c_str());
        }
    }

private:
    static bool takesArgument(Event e)
    {
        return e == AimAtShowing || e == ChooseDifficulty || e == ChooseAmmo || e == ChooseColour || e == Target ||
               e == WaitMs || e == WaitTenthsOfSecond || e == WaitForTick || e == StrayTick;
    }

    static TargetKind kindOf(std::uint8_t argument) { return kTargetKinds[argument % kTargetKinds.size()]; }
    static GameTimers::Timer timerOf(std::uint8_t argument)
    {
        return GameTimers::kTimers[argument % GameTimers::kTimerCount];
    }

    // Whether the player can cause the event: the control is showing and enabled, on a
    // window that shows, or the timer runs. Anything else must leave the game as it was.
    bool canHappen(Event event, std::uint8_t argument) const
    {
        const GameState& s = state_;
        switch (event) {
        case Begin: return s.startShown;
        case Start: return s.gameShown && s.startButtonShown && s.startButtonEnabled;
        case ChooseDifficulty:
        case ChooseAmmo: return s.startShown && s.settingsShown;
        case ChooseColour: {
            const int index = static_cast<std::int8_t>(argument);
            return s.colorShown && index >= 0 && index < kPaletteSize;
        }
        case Ok: return s.colorShown;
        case Reveal: return s.startShown;
        case AlterColour: return s.startShown && s.colorButtonShown;
        // Shots count only once "Click to Begin" has started the game.
        case Background: return s.inPlay();
        case Target: return s.inPlay() && s.target(kindOf(argument)).visible;
        case Results: return s.resultsShown && s.resultsButtonShown;
        case Print: return s.resultsShown && s.printEnabled && !s.printing;
        case PrintFinished: return s.printing;
        case Quit: return s.resultsShown && s.quitShown && s.quitEnabled;
        case Yes: return s.resultsShown && s.yesShown;
        case No: return s.resultsShown && s.noShown;
        case Retry: return s.resultsShown && s.retryShown && s.retryEnabled;
        case StrayTick: return GameTimers::stateOf(s, timerOf(argument)).enabled;
        case Load: return false;
        // A close box is always there; aiming picks a target that shows; waiting is no click.
        case CloseBox:
        case AimAtShowing:
        case WaitMs:
        case WaitTenthsOfSecond:
        case WaitForTick:
        case EventCount: break;
        }
        return true;
    }

    void happen(Event event, std::uint8_t argument)
    {
        switch (event) {
        case AimAtShowing: aimAtShowing(argument); break;
        case Begin: time_.run(&GameState::beginClicked); break;
        case Start: time_.run(&GameState::startClicked); break;
        case ChooseDifficulty: {
            time_.run([&](GameState& s) { s.difficultyChosen(kDifficulties[argument % kDifficultyCount]); });
            break;
        }
        case ChooseAmmo: {
            constexpr AmmoLevel choices[] = {AmmoLevel::Rounds100, AmmoLevel::Rounds80, AmmoLevel::Rounds60};
            time_.run([&](GameState& s) { s.ammoLevelChosen(choices[argument % 3]); });
            break;
        }
        case ChooseColour:
            // Any signed byte: the sixteen buttons are the only source, but an index off
            // the palette must be turned away, not stored.
            time_.run([&](GameState& s) { s.colorChosen(static_cast<std::int8_t>(argument)); });
            break;
        case Ok: time_.run(&GameState::okClicked); break;
        case Reveal: time_.run(&GameState::revealClicked); break;
        case AlterColour: time_.run(&GameState::alterColorClicked); break;
        case Background: time_.run(&GameState::backgroundClicked); break;
        case Target: time_.run([&](GameState& s) { s.targetClicked(kindOf(argument)); }); break;
        case Results: time_.run(&GameState::resultsClicked); break;
        case Print: time_.run(&GameState::printClicked); break;
        case Quit: time_.run(&GameState::quitClicked); break;
        case Yes: time_.run(&GameState::yesClicked); break;
        case No: time_.run(&GameState::noClicked); break;
        case Retry: time_.run(&GameState::retryClicked); break;
        case CloseBox: time_.run(&GameState::closeBoxClicked); break;
        case WaitMs: wait(argument); break;
        case WaitTenthsOfSecond: wait(std::int64_t{argument} * 100); break;
        case WaitForTick: {
            const GameTimers::Timer t = timerOf(argument);
            if (time_.running(t)) wait(time_.due(t) - time_.now());
            break;
        }
        case StrayTick: strayTick(timerOf(argument)); break;
        case Load: time_.run(&GameState::startProgram); break;
        case PrintFinished: time_.run(&GameState::printFinished); break;
        case EventCount: break;
        }
    }

    // Delivers the ticks one moment at a time, so that a state that is wrong only
    // between two ticks is still seen.
    void wait(std::int64_t ms)
    {
        const std::int64_t end = time_.now() + ms;
        // Once the program has ended nothing may change at all, which the check after
        // the step sees as well as one after every tick.
        while (!state_.programEnded) {
            std::int64_t next = end + 1;
            for (GameTimers::Timer timer : GameTimers::kTimers) {
                if (time_.running(timer) && time_.due(timer) < next) next = time_.due(timer);
            }
            if (next > end) break;
            time_.advance(next - time_.now());
            check(WaitMs);
        }
        time_.advance(end - time_.now());
    }

    void aimAtShowing(std::uint8_t argument)
    {
        int showing = 0;
        for (TargetKind kind : kTargetKinds) showing += int{state_.target(kind).visible};
        if (showing == 0) return;
        int pick = argument % showing;
        for (TargetKind kind : kTargetKinds) {
            if (state_.target(kind).visible && pick-- == 0) {
                time_.run([kind](GameState& s) { s.targetClicked(kind); });
                return;
            }
        }
    }

    void strayTick(GameTimers::Timer t)
    {
        if (t == GameTimers::Timer::Time && state_.tmrTime.enabled && !state_.programEnded) ++strayClockTicks_;
        time_.run([t](GameState& s) { GameTimers::tick(s, t); });
    }

    [[noreturn]] void fail(Event event, const char* broken) const
    {
        std::fprintf(stderr, "Broken after step %d (event %d) at %lld ms: %s\n%s", step_, static_cast<int>(event),
                     static_cast<long long>(time_.now()), broken, describe(state_).c_str());
        std::abort();
    }

    // Only the operations that stand for a desktop action may reach the desktop: "Retry"
    // cancels a page still on its way.
    void checkDesktop(Event event, std::size_t before)
    {
        const char* allowed = event == Print                      ? "print"
                              : event == Retry                    ? "cancel print"
                              : event == Quit                     ? "beep"
                              : event == Yes || event == CloseBox ? "quit"
                                                                  : nullptr;
        if (const char* broken = invariants_.brokenByDesktopCalls(state_, desktop_.calls, before, allowed))
            fail(event, broken);
    }

    void check(Event event)
    {
        const int clockTicks = time_.ticks(GameTimers::Timer::Time) + strayClockTicks_;
        if (const char* broken = invariants_.brokenAfter(state_, time_.now(), clockTicks)) fail(event, broken);
    }

    bool trace_;  // ZAPZORRO_FUZZ_TRACE set: every step and the state after it go to stderr
    RecordingDesktop desktop_;
    FixedSeedRandomSource random_;
    GameState state_{desktop_, random_};
    VirtualTime time_{state_};
    GameInvariants invariants_;
    int step_ = 0;
    int strayClockTicks_ = 0;
    std::string before_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    Game game;
    game.play(bytes);
    return 0;
}
