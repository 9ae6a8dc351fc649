// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Evaluation.h"
#include "GameState.h"
#include "GameStateText.h"

/// What must hold of the game at every moment, whatever the player does.
///
/// The state must agree with itself, and with what these checks remember of the game's
/// past that the state itself does not say: whether a game was ever set up, when the
/// game in play and the flash began, how often the program was told to end. Each check
/// names the first invariant broken, or gives nullptr when all hold.
class GameInvariants {
public:
    /// The desktop calls one event made, from `calls[before]` on: at most one, and only
    /// `allowed` ("print", "cancel print", "beep" or "quit"; nullptr when the event asks for nothing of
    /// the desktop). The program is told to end at most once, and has ended just when it
    /// was told.
    const char* brokenByDesktopCalls(const GameState& s, const std::vector<std::string>& calls, std::size_t before,
                                     const char* allowed)
    {
        for (std::size_t i = before; i < calls.size(); ++i) {
            if (allowed == nullptr || calls[i] != allowed)
                return "the desktop was asked for something this event does not ask";
            if (calls[i] == "quit") ++quits_;
        }
        if (calls.size() > before + 1) return "one event asked the desktop twice";
        if (quits_ > 1) return "the program was told to end twice";
        if ((quits_ == 1) != s.programEnded) return "programEnded disagrees with the quit sent";
        return nullptr;
    }

    /// The first invariant the state breaks now, or nullptr. `now` is the virtual time
    /// in milliseconds, `clockTicks` every tick the clock has had, from its timer or stray.
    const char* brokenAfter(const GameState& s, std::int64_t now, int clockTicks)
    {
        broken_ = nullptr;
        if (s.gameShown) everReadied_ = true;
        if (s.programEnded) {
            if (frozen_.empty()) {
                frozen_ = describe(s);
            } else {
                require(describe(s) == frozen_, "the state changed after the program ended");
            }
            return broken_;
        }

        // Settings: the enums hold only their named values.
        require(std::ranges::find(kDifficulties, s.difficulty) != kDifficulties.end(),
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

        checkGameWindow(s, now, clockTicks);
        checkTimers(s);
        checkResults(s);
        return broken_;
    }

private:
    void checkGameWindow(const GameState& s, std::int64_t now, int clockTicks)
    {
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
            if (!wasFlashing_) flashStart_ = now;
            require(now - flashStart_ < 500, "the flash lasts longer than half a second");
        }
        wasFlashing_ = s.tmrBoom.enabled;

        if (s.inPlay()) {
            if (!wasInPlay_) {
                playStart_ = now;
                clockTicksAtStart_ = clockTicks;
                require(s.timeLeft == kGameTicks && s.shots == 0 && s.hits == 0, "a game starts with old counters");
            }
            require(s.ammo + s.shots == static_cast<int>(s.ammoLevel),
                    "rounds left and shots fired do not add up to the ammunition");
            require(s.ammo > 0, "a game goes on with no ammunition");
            const int ticksInThisGame = clockTicks - clockTicksAtStart_;
            require(s.timeLeft == kGameTicks - ticksInThisGame, "timeLeft is not 500 less the clock ticks");
            require(s.timeLeft > 0, "a game goes on with no time");
            require(now - playStart_ < std::int64_t{kGameTicks} * 100, "a game lasts longer than 50 seconds");
        }
        wasInPlay_ = s.inPlay();
    }

    void checkTimers(const GameState& s)
    {
        require(s.tmrTime.interval == 100, "the clock's interval changed");
        require(s.tmrBoom.interval == 500, "the flash timer's interval changed");
        for (TargetKind kind : kTargetKinds) {
            const TargetSpec& spec = targetSpec(kind);
            const int interval = s.timer(kind).interval;
            require(std::ranges::find(spec.intervals, interval) != spec.intervals.end() ||
                        interval == spec.firstInterval,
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

    void checkResults(const GameState& s)
    {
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

    void require(bool holds, const char* broken)
    {
        if (!holds && broken_ == nullptr) broken_ = broken;
    }

    const char* broken_ = nullptr;  // the first invariant the check under way found broken
    int quits_ = 0;
    bool everReadied_ = false;  // the game window has been shown, so its Ready reset has run
    bool wasInPlay_ = false;
    std::int64_t playStart_ = 0;
    int clockTicksAtStart_ = 0;
    bool wasFlashing_ = false;
    std::int64_t flashStart_ = 0;
    std::string frozen_;  // the state written out when the program ended
};
