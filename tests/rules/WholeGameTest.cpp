// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "TestGame.h"

namespace {

bool visible(const GameState& s, TargetKind kind)
{
    return s.target(kind).visible;
}

}  // namespace

// Two games played as a player would, checked through the rules alone: one that
// ends when the ammunition runs out, one that ends when the time runs out.
TEST(WholeGame, TwoGamesFromTheTitleToYes)
{
    TestGame g;
    GameState& s = g.state;

    // Title, colour, settings.
    EXPECT_EQ(s.titleText, "ZAPZORRO!");
    g.chooseColour(kGreen);
    EXPECT_FALSE(s.colorShown);
    g.run(&GameState::beginClicked);
    EXPECT_TRUE(s.settingsShown);
    EXPECT_EQ(s.difficulty, Difficulty::Easy);
    EXPECT_EQ(s.ammoLevel, AmmoLevel::Rounds100);
    g.time.run([](GameState& st) { st.difficultyChosen(Difficulty::Medium); });
    g.time.run([](GameState& st) { st.ammoLevelChosen(AmmoLevel::Rounds80); });
    g.run(&GameState::beginClicked);
    EXPECT_TRUE(s.gameShown);
    EXPECT_EQ(s.ammoText, "READY?");

    // First game: 40 red hits, as fast as red comes back, with a flash each time.
    g.run(&GameState::startClicked);
    EXPECT_EQ(s.ammoText, "80");
    const std::int64_t start = g.time.now();
    g.shoot(TargetKind::Red);
    EXPECT_EQ(s.gameBackground, GameColour::palette(kWhite));
    EXPECT_TRUE(s.picBoom.visible);
    g.time.advance(500);
    EXPECT_EQ(s.gameBackground, GameColour::palette(kGreen));
    EXPECT_FALSE(s.picBoom.visible);
    for (int i = 1; i < 40; ++i) {
        ASSERT_TRUE(g.time.advanceUntil([](const GameState& st) { return visible(st, TargetKind::Red); }, 1'000))
            << testing::PrintToString(s);
        g.shoot(TargetKind::Red);
    }
    EXPECT_EQ(s.hitText, "40");
    // Two decoys, then the rest at the background.
    ASSERT_TRUE(g.time.advanceUntil([](const GameState& st) { return visible(st, TargetKind::Orange); }, 1'000))
        << testing::PrintToString(s);
    g.shoot(TargetKind::Orange);
    ASSERT_TRUE(g.time.advanceUntil([](const GameState& st) { return visible(st, TargetKind::Yellow); }, 2'000))
        << testing::PrintToString(s);
    g.shoot(TargetKind::Yellow);
    EXPECT_EQ(s.hitText, "38");
    EXPECT_EQ(s.ammoText, "38");
    for (int i = 0; i < 37; ++i) g.clickBackground();
    EXPECT_TRUE(s.inPlay());
    g.clickBackground();
    EXPECT_LT(g.time.now() - start, 50'000) << "the ammunition ran out first";
    EXPECT_TRUE(s.resultsShown);
    EXPECT_FALSE(s.gameShown);
    EXPECT_EQ(s.shotText, "80");
    EXPECT_EQ(s.ammoText, "0");

    // 38 of 80 is 47.5, which goes to the even 48; no penalty from 30 hits on.
    EXPECT_TRUE(s.resultsButtonShown);
    g.run(&GameState::resultsClicked);
    EXPECT_EQ(s.hitsResult, "38");
    EXPECT_EQ(s.missesResult, "42");
    EXPECT_EQ(s.percentResult, "48");
    EXPECT_EQ(s.rankResult, "C");
    EXPECT_EQ(s.codeResult, "FAIR 38GAME");
    EXPECT_EQ(s.tagResult, "MD");
    g.run(&GameState::printClicked);
    g.run(&GameState::retryClicked);
    EXPECT_TRUE(s.startShown);
    EXPECT_EQ(s.titleText, "Zapzorro!");
    EXPECT_EQ(s.percentResult, "");

    // Second game, same settings: three misses, then the time runs out.
    g.run(&GameState::beginClicked);
    EXPECT_EQ(s.difficulty, Difficulty::Medium);
    EXPECT_EQ(s.ammoLevel, AmmoLevel::Rounds80);
    g.run(&GameState::beginClicked);
    EXPECT_EQ(s.hits, 38) << "the last game's counters wait behind the Ready labels";
    EXPECT_EQ(s.hitText, "READY?");
    g.run(&GameState::startClicked);
    const std::int64_t secondStart = g.time.now();
    for (int i = 0; i < 3; ++i) g.clickBackground();
    ASSERT_TRUE(g.time.advanceUntil([](const GameState& st) { return st.resultsShown; }, 60'000))
        << testing::PrintToString(s);
    EXPECT_EQ(g.time.now() - secondStart, 50'000);
    EXPECT_EQ(s.timeText, " 0");
    EXPECT_EQ(s.ammoText, "77");
    EXPECT_EQ(s.gameBackground, GameColour::palette(kGreen));

    g.run(&GameState::resultsClicked);
    EXPECT_EQ(s.hitsResult, "0");
    EXPECT_EQ(s.missesResult, "3");
    EXPECT_EQ(s.percentResult, "-60");
    EXPECT_EQ(s.rankResult, "");
    EXPECT_EQ(s.codeResult, "");
    EXPECT_EQ(s.tagResult, "MD");

    // "Quit", "No", "Quit", "Yes".
    g.run(&GameState::quitClicked);
    EXPECT_TRUE(s.sureShown);
    g.run(&GameState::noClicked);
    EXPECT_TRUE(s.retryShown);
    g.run(&GameState::quitClicked);
    g.run(&GameState::yesClicked);
    EXPECT_TRUE(s.programEnded);
    // The first game's page had not gone when "Retry" was pressed, which cancelled it.
    EXPECT_EQ(g.desktop.calls, (std::vector<std::string>{"print", "cancel print", "beep", "beep", "quit"}));
}
