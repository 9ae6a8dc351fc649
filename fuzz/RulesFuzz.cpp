// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays the rules with whatever a byte string says, and stops the run at the first
// moment the game's state contradicts itself.
//
// Each step takes one byte naming an event (a click, a choice, a stray timer tick, or
// virtual time passing) and, where the event needs one, a second byte for its
// argument. Time passes through VirtualTime, as the toolkit would deliver the ticks,
// and the invariants are checked after every click and after every moment at which
// a tick fell due. Bytes past the end read as 0.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Evaluation.h"
#include "FixedSeedRandomSource.h"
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

/// One run of the program, with what the harness remembers of its past that the
/// state itself does not say.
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
        case Print: return s.resultsShown && s.printEnabled;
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
            constexpr Difficulty choices[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};
            time_.run([&](GameState& s) { s.difficultyChosen(choices[argument % 3]); });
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

    // Only the three operations that stand for a desktop action may reach the desktop,
    // and the program is told to end at most once.
    void checkDesktop(Event event, std::size_t before)
    {
        const auto& calls = desktop_.calls;
        for (std::size_t i = before; i < calls.size(); ++i) {
            const std::string& call = calls[i];
            const bool allowed = (call == "print" && event == Print) || (call == "beep" && event == Quit) ||
                                 (call == "quit" && (event == Yes || event == CloseBox));
            if (!allowed) fail(event, "the desktop was asked for something this event does not ask");
            if (call == "quit") ++quits_;
        }
        if (calls.size() > before + 1) fail(event, "one event asked the desktop twice");
        if (quits_ > 1) fail(event, "the program was told to end twice");
        if ((quits_ == 1) != state_.programEnded) fail(event, "programEnded disagrees with the quit sent");
    }

    void check(Event event)
    {
        const GameState& s = state_;
        auto require = [&](bool holds, const char* broken) {
            if (!holds) fail(event, broken);
        };

        if (s.gameShown) everReadied_ = true;
        if (s.programEnded) {
            if (frozen_.empty()) {
                frozen_ = describe(s);
            } else {
                require(describe(s) == frozen_, "the state changed after the program ended");
            }
            return;
        }

        // Settings: the enums hold only their named values.
        require(s.difficulty == Difficulty::Easy || s.difficulty == Difficulty::Medium ||
                    s.difficulty == Difficulty::Hard,
                "difficulty outside Easy, Medium, Hard");
        const int rounds = static_cast<int>(s.ammoLevel);
        require(rounds == 100 || rounds == 80 || rounds == 60, "ammoLevel outside 100, 80, 60");
        require(s.backColor >= 0 && s.backColor < kPaletteSize, "backColor off the palette");
        require(s.gameBackground.isMenuText || (s.gameBackground.index >= 0 && s.gameBackground.index < kPaletteSize),
                "gameBackground off the palette");

        // Exactly one of the three main windows shows; the colour window stands beside them.
        require(int{s.startShown} + int{s.gameShown} + int{s.resultsShown} == 1,
                "not exactly one of the start, game and results windows shows");

        // The start window: two presses of "&Begin" are one cycle.
        require(s.beginClicks == 0 || s.beginClicks == 1, "beginClicks outside 0 and 1");
        require(s.settingsShown == (s.beginClicks == 1), "settings frames disagree with the presses of Begin");
        require(s.titleText == (s.settingsShown ? "Choose Settings!" : everReadied_ ? "Zapzorro!" : "ZAPZORRO!"),
                "title does not match the screen");
        require(!s.settingsShown || s.startShown, "settings show off the start window");
        require(!s.colorButtonShown || s.startShown, "the colour button shows off the start window");
        // Choosing a colour makes the game window, whose background it sets.
        require(s.gameWindowCreated || (s.backColor == kBlack && s.gameBackground == GameColour::menuText()),
                "a colour was set before the game window was made");
        require(s.gameWindowCreated || !everReadied_, "the game window showed before it was made");

        checkGameWindow(require);
        checkTimers(require);
        checkResults(require);
    }

    template <class Require>
    void checkGameWindow(Require& require)
    {
        const GameState& s = state_;
        require(s.startButtonShown == s.startButtonEnabled, "Click to Begin shown and enabled disagree");
        require(s.hits <= s.shots && -s.hits <= s.shots, "more hits than shots");

        const bool ready = s.hitText == "READY?";
        const bool untouched = s.hitText.empty();
        if (ready) {
            require(s.shotText == "READY?" && s.timeText == "READY?" && s.ammoText == "READY?",
                    "only some labels say READY?");
            require(s.startButtonShown, "READY? without the Click to Begin button");
        } else if (untouched) {
            require(s.shotText.empty() && s.timeText.empty() && s.ammoText.empty(), "only some labels are empty");
            require(!everReadied_, "empty labels after the game window was readied");
            require(s.hits == 0 && s.shots == 0 && s.ammo == 0 && s.timeLeft == 0, "counters moved before any game");
        } else {
            require(s.hitText == plainNumberText(s.hits), "hitText does not match hits");
            require(s.shotText == plainNumberText(s.shots), "shotText does not match shots");
            require(s.ammoText == plainNumberText(s.ammo), "ammoText does not match ammo");
            // Plain at the start of a game, spaced from the first clock tick on.
            const std::string clock =
                s.timeLeft == kGameTicks ? plainNumberText(s.timeLeft) : spacedNumberText(s.timeLeft);
            require(s.timeText == clock, "timeText does not match timeLeft");
            require(!s.startButtonShown, "Click to Begin shows beside the counters");
        }
        if (s.gameShown && s.startButtonShown) {
            require(ready, "the Ready screen does not say READY?");
            for (TargetKind kind : kTargetKinds) require(!s.target(kind).visible, "a target shows on the Ready screen");
            require(!s.picBoom.visible && !s.picBoom2.visible, "a burst shows on the Ready screen");
        }

        for (TargetKind kind : kTargetKinds) {
            const Picture& p = s.target(kind);
            require(p.left >= 0.0f && p.left < kFieldWidth && p.top >= 0.0f && p.top < kFieldHeight,
                    "a target stands off the field");
        }

        // A burst shows only while the flash runs (once the Ready reset has hidden the
        // one that shows when the game window is first made).
        if (everReadied_)
            require(s.tmrBoom.enabled || (!s.picBoom.visible && !s.picBoom2.visible), "a burst outlives the flash");
        if (!s.tmrBoom.enabled)
            require(s.gameBackground == GameColour::palette(s.backColor) ||
                        (s.gameBackground == GameColour::menuText() && s.backColor == kBlack),
                    "the background is not the chosen colour while no flash runs");

        // The flash lasts half a second from the hit that started it; a hit during a
        // flash does not lengthen it.
        if (s.tmrBoom.enabled) {
            if (!wasFlashing_) flashStart_ = time_.now();
            require(time_.now() - flashStart_ < 500, "the flash lasts longer than half a second");
        }
        wasFlashing_ = s.tmrBoom.enabled;

        if (s.inPlay()) {
            if (!wasInPlay_) {
                playStart_ = time_.now();
                clockTicksAtStart_ = time_.ticks(GameTimers::Timer::Time) + strayClockTicks_;
                require(s.timeLeft == kGameTicks && s.shots == 0 && s.hits == 0, "a game starts with old counters");
            }
            require(s.ammo + s.shots == static_cast<int>(s.ammoLevel),
                    "rounds left and shots fired do not add up to the ammunition");
            require(s.ammo > 0, "a game goes on with no ammunition");
            const int clockTicks = time_.ticks(GameTimers::Timer::Time) + strayClockTicks_ - clockTicksAtStart_;
            require(s.timeLeft == kGameTicks - clockTicks, "timeLeft is not 500 less the clock ticks");
            require(s.timeLeft > 0, "a game goes on with no time");
            require(time_.now() - playStart_ < std::int64_t{kGameTicks} * 100, "a game lasts longer than 50 seconds");
        }
        wasInPlay_ = s.inPlay();
    }

    template <class Require>
    void checkTimers(Require& require)
    {
        const GameState& s = state_;
        require(s.tmrTime.interval == 100, "the clock's interval changed");
        require(s.tmrBoom.interval == 500, "the flash timer's interval changed");
        for (TargetKind kind : kTargetKinds) {
            const TargetSpec& spec = targetSpec(kind);
            const int interval = s.timer(kind).interval;
            require(interval == spec.easyInterval || interval == spec.mediumInterval ||
                        interval == spec.hardInterval || interval == spec.firstInterval,
                    "a target timer's interval is none of its own");
        }
        if (s.tmrTime.enabled) {
            require(s.gameShown, "the clock runs without the game window");
            for (TargetKind kind : kTargetKinds) require(s.timer(kind).enabled, "a target stands still in play");
        } else if (everReadied_) {
            // Once a game has been set up, the targets move only while the clock runs.
            for (TargetKind kind : kTargetKinds)
                require(!s.timer(kind).enabled, "a target timer runs without the clock");
        } else {
            for (TargetKind kind : kTargetKinds)
                require(s.timer(kind).enabled == (s.gameWindowCreated && targetSpec(kind).firstEnabled),
                        "a target timer disagrees with how the game window was first made");
        }
        if (s.resultsShown) require(!s.tmrTime.enabled, "the clock runs on after the game ended");
    }

    template <class Require>
    void checkResults(Require& require)
    {
        const GameState& s = state_;
        require(s.yesShown == s.sureShown && s.noShown == s.sureShown, "Yes, No and ARE YOU SURE? disagree");
        require(s.quitShown == !s.sureShown && s.retryShown == !s.sureShown, "Quit and Retry show while confirming");
        require(s.printEnabled == s.retryEnabled && s.quitEnabled == s.retryEnabled,
                "Print, Retry and Quit are not enabled together");
        require(s.resultsButtonShown == !s.printEnabled, "Click for Results and the evaluated buttons disagree");
        require(!s.sureShown || !s.resultsButtonShown, "ARE YOU SURE? before the results");
        if (s.resultsButtonShown) {
            require(s.hitsResult.empty() && s.missesResult.empty() && s.percentResult.empty() &&
                        s.rankResult.empty() && s.codeResult.empty() && s.tagResult.empty(),
                    "results show before Click for Results");
        } else {
            require(s.resultsShown, "the results were evaluated off the results window");
            // The game window cannot change while the results show, so the results
            // still say what its labels say.
            const Evaluation e = evaluate(numberFromText(s.hitText), numberFromText(s.shotText), s.difficulty);
            require(s.hitsResult == e.hits && s.missesResult == e.misses && s.percentResult == e.percent &&
                        s.rankResult == e.rank && s.codeResult == e.code && s.tagResult == e.tag,
                    "the results do not match the game window's labels");
        }
    }

    bool trace_;  // ZAPZORRO_FUZZ_TRACE set: every step and the state after it go to stderr
    RecordingDesktop desktop_;
    FixedSeedRandomSource random_;
    GameState state_{desktop_, random_};
    VirtualTime time_{state_};
    int step_ = 0;
    int quits_ = 0;
    bool everReadied_ = false;  // the game window has been shown, so its Ready reset has run
    bool wasInPlay_ = false;
    std::int64_t playStart_ = 0;
    int clockTicksAtStart_ = 0;
    int strayClockTicks_ = 0;
    bool wasFlashing_ = false;
    std::int64_t flashStart_ = 0;
    std::string frozen_;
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
