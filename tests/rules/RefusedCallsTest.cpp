// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGame.h"

namespace {

// Where the game stands when the call comes.
void onTheTitleScreen(TestGame&) {}
// The first press of Begin opens the settings while the start window stays up; a second press
// would go on to the Ready screen.
void onTheSettingsScreen(TestGame& g)
{
    g.run(&GameState::beginClicked);
}
// The game window is up with its Start button, the start window is gone, and no game timer runs
// yet.
void onTheReadyScreen(TestGame& g)
{
    g.setUp();
}
// Green, the slowest, is hit as the game starts and stays hidden until its first jump.
void inPlayWithTheFlashOver(TestGame& g)
{
    g.startGame();
    // The shot comes before the wait because it does two jobs: it hides Green and it starts the
    // flash.
    g.shoot(TargetKind::Green);
    // A flash lasts 500, so its timer has just stopped here; after a shorter wait the flash tick
    // would still be a valid call.
    g.time.advance(500);
}
// Firing all 60 rounds ends the game without waiting for the clock. The results are left unasked
// for, which keeps Print, Retry and Quit disabled.
void beforeClickForResults(TestGame& g)
{
    g.startGame(Difficulty::Easy, AmmoLevel::Rounds60);
    g.fireAllAtBackground();
}
void whileTheColourWindowShows(TestGame& g)
{
    // The colour button has to be revealed first, since a hidden one opens nothing. The window
    // would then stay closed, and the two palette cases would pass without testing the range.
    g.run(&GameState::revealClicked);
    g.run(&GameState::alterColorClicked);
}
void afterTheProgramEnded(TestGame& g)
{
    g.run(&GameState::closeBoxClicked);
}

// One row of the table: the state to reach, then the single call to refuse there. Both are plain
// function pointers, so the lambdas in the table cannot capture anything.
struct RefusedCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    void (*setUp)(TestGame&);
    void (*call)(GameState&);
};

}  // namespace

// A call that stands for a click on a control that is hidden or disabled, for the tick of
// a stopped timer, or for anything once the program has ended, changes nothing at all and
// asks nothing of the desktop: the toolkit would not have delivered it.
class RefusedCall : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCall, ChangesNothing)
{
    const RefusedCase c = GetParam();
    TestGame g;
    c.setUp(g);
    // Both snapshots are taken after the set-up, so that what the set-up itself changed or asked
    // of the desktop does not count.
    const std::string before = describe(g.state);
    const std::vector<std::string> callsBefore = g.desktop.calls;
    g.time.run(c.call);
    // The states are compared as text, so a new field of GameState is covered only if describe
    // writes it out.
    EXPECT_EQ(describe(g.state), before);
    EXPECT_EQ(g.desktop.calls, callsBefore);
}

// The colours -1 and kPaletteSize are the nearest values outside the palette, whose last index is
// kPaletteSize - 1.
INSTANTIATE_TEST_SUITE_P(Table, RefusedCall, testing::Values(
    RefusedCase{"StartBeforeTheGameWindowShows", onTheTitleScreen, [](GameState& s) { s.startClicked(); }},
    RefusedCase{"AShotOnTheTitleScreen", onTheTitleScreen, [](GameState& s) { s.targetClicked(TargetKind::Red); }},
    RefusedCase{"ADifficultyWhileTheSettingsAreHidden", onTheTitleScreen,
                [](GameState& s) { s.difficultyChosen(Difficulty::Hard); }},
    RefusedCase{"TheHiddenColourButton", onTheTitleScreen, [](GameState& s) { s.alterColorClicked(); }},
    RefusedCase{"AColourWhileTheColourWindowIsClosed", onTheTitleScreen, [](GameState& s) { s.colorChosen(3); }},
    RefusedCase{"OkWhileTheColourWindowIsClosed", onTheTitleScreen, [](GameState& s) { s.okClicked(); }},
    RefusedCase{"AClockTickBeforeAnyGame", onTheTitleScreen, [](GameState& s) { s.clockTick(); }},
    RefusedCase{"ATargetTickBeforeTheGameWindowExists", onTheTitleScreen,
                [](GameState& s) { s.targetTick(TargetKind::Red); }},
    RefusedCase{"ResultsBeforeAnyGame", onTheTitleScreen, [](GameState& s) { s.resultsClicked(); }},
    RefusedCase{"YesBeforeAnyQuestion", onTheTitleScreen, [](GameState& s) { s.yesClicked(); }},
    RefusedCase{"AnAmmunitionLevelOnlyWithTheSettings", onTheReadyScreen,
                [](GameState& s) { s.ammoLevelChosen(AmmoLevel::Rounds60); }},
    RefusedCase{"StartAgainOnTheSettingsScreen", onTheSettingsScreen, [](GameState& s) { s.startClicked(); }},
    RefusedCase{"BeginWhileTheStartWindowIsHidden", onTheReadyScreen, [](GameState& s) { s.beginClicked(); }},
    RefusedCase{"AShotAtAHiddenTargetOnTheReadyScreen", onTheReadyScreen,
                [](GameState& s) { s.targetClicked(TargetKind::Blue); }},
    RefusedCase{"ATargetTickOnTheReadyScreen", onTheReadyScreen, [](GameState& s) { s.targetTick(TargetKind::Green); }},
    RefusedCase{"AFlashTickWithNoFlash", inPlayWithTheFlashOver, [](GameState& s) { s.flashTick(); }},
    RefusedCase{"AShotAtTheTargetJustHit", inPlayWithTheFlashOver, [](GameState& s) { s.targetClicked(TargetKind::Green); }},
    RefusedCase{"PrintBeforeClickForResults", beforeClickForResults, [](GameState& s) { s.printClicked(); }},
    RefusedCase{"QuitBeforeClickForResults", beforeClickForResults, [](GameState& s) { s.quitClicked(); }},
    RefusedCase{"RetryBeforeClickForResults", beforeClickForResults, [](GameState& s) { s.retryClicked(); }},
    RefusedCase{"AShotAfterTheGameEnded", beforeClickForResults, [](GameState& s) { s.backgroundClicked(); }},
    RefusedCase{"AColourBelowThePalette", whileTheColourWindowShows, [](GameState& s) { s.colorChosen(-1); }},
    RefusedCase{"AColourAboveThePalette", whileTheColourWindowShows, [](GameState& s) { s.colorChosen(kPaletteSize); }},
    RefusedCase{"BeginAfterTheEnd", afterTheProgramEnded, [](GameState& s) { s.beginClicked(); }},
    RefusedCase{"TheCloseBoxAfterTheEnd", afterTheProgramEnded, [](GameState& s) { s.closeBoxClicked(); }},
    RefusedCase{"RevealAfterTheEnd", afterTheProgramEnded, [](GameState& s) { s.revealClicked(); }}),
    [](const testing::TestParamInfo<RefusedCase>& tested) { return std::string(tested.param.name); });
