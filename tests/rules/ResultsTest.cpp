// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "Evaluation.h"
#include "TestGame.h"

struct EvaluationCase {
    int hits, shots;
    Difficulty difficulty;
    const char *hitsText, *misses, *percent, *rank, *code, *tag;
};

void PrintTo(const EvaluationCase& c, std::ostream* out)
{
    *out << c.hits << " of " << c.shots;
}

class EvaluationTable : public testing::TestWithParam<EvaluationCase> {};

TEST_P(EvaluationTable, TurnsHitsAndShotsIntoTheResults)
{
    const EvaluationCase c = GetParam();
    const Evaluation result = evaluate(c.hits, c.shots, c.difficulty);
    EXPECT_EQ(result.hits, c.hitsText);
    EXPECT_EQ(result.misses, c.misses);
    EXPECT_EQ(result.percent, c.percent);
    EXPECT_EQ(result.rank, c.rank);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.tag, c.tag);
}

constexpr Difficulty E = Difficulty::Easy, M = Difficulty::Medium, H = Difficulty::Hard;

INSTANTIATE_TEST_SUITE_P(Table, EvaluationTable, testing::Values(
    // No shot: 0 less 60, no rank and no code, but the tag.
    EvaluationCase{0, 0, E, "0", "0", "-60", "", "", "EZ"},
    // The penalties bring a fair share of few hits down to exactly 0, still an "F".
    EvaluationCase{15, 50, E, "15", "35", "0", "F", "OOF 15DUD", "EZ"},
    EvaluationCase{6, 10, M, "6", "4", "0", "F", "OOF 6DUD", "MD"},
    EvaluationCase{10, 34, E, "10", "24", "-1", "", "", "EZ"},
    // Halves go to the even neighbour: 12.5, 37.5, 62.5, 87.5.
    EvaluationCase{1, 8, E, "1", "7", "-48", "", "", "EZ"},
    EvaluationCase{3, 8, E, "3", "5", "-22", "", "", "EZ"},
    EvaluationCase{5, 8, H, "5", "3", "2", "F", "OOF 5DUD", "HD"},
    EvaluationCase{7, 8, E, "7", "1", "28", "C", "FAIR 7GAME", "EZ"},
    EvaluationCase{2, 3, E, "2", "1", "7", "F", "OOF 2DUD", "EZ"},
    // 23 / 40 x 100 is 57.499999999999993 as a double, which rounds to 57, but it is
    // written out as 57.5 with 15 digits and that half goes to the even 58.
    EvaluationCase{23, 40, E, "23", "17", "48", "C", "FAIR 23GAME", "EZ"},
    // The other way: 54.500000000000007 would round to 55, but 54.5 goes to 54.
    EvaluationCase{109, 200, E, "109", "91", "54", "B", "GOOD 109EYE", "EZ"},
    // Each rank from its first percentage to its last.
    EvaluationCase{30, 3000, E, "30", "2970", "1", "F", "OOF 30DUD", "EZ"},
    EvaluationCase{30, 300, E, "30", "270", "10", "F", "OOF 30DUD", "EZ"},
    EvaluationCase{33, 300, E, "33", "267", "11", "E", "WEAK 33SHOT", "EZ"},
    EvaluationCase{12, 25, E, "12", "13", "18", "E", "WEAK 12SHOT", "EZ"},
    EvaluationCase{30, 150, E, "30", "120", "20", "E", "WEAK 30SHOT", "EZ"},
    EvaluationCase{42, 200, E, "42", "158", "21", "C", "FAIR 42GAME", "EZ"},
    EvaluationCase{50, 100, E, "50", "50", "50", "C", "FAIR 50GAME", "EZ"},
    EvaluationCase{51, 100, E, "51", "49", "51", "B", "GOOD 51EYE", "EZ"},
    EvaluationCase{35, 50, E, "35", "15", "70", "B", "GOOD 35EYE", "EZ"},
    EvaluationCase{10, 10, E, "10", "0", "70", "B", "GOOD 10EYE", "EZ"},
    EvaluationCase{30, 42, E, "30", "12", "71", "A", "KEEN 30KEEN", "EZ"},
    EvaluationCase{45, 60, M, "45", "15", "75", "A", "KEEN 45KEEN", "MD"},
    EvaluationCase{40, 50, E, "40", "10", "80", "A", "KEEN 40KEEN", "EZ"},
    EvaluationCase{29, 32, E, "29", "3", "81", "ACE", "DEADEYE 29Z", "EZ"},
    EvaluationCase{29, 29, E, "29", "0", "90", "ACE", "DEADEYE 29Z", "EZ"},
    EvaluationCase{30, 33, H, "30", "3", "91", "STAR", "*ZO 30RO*", "HD"},
    EvaluationCase{100, 100, E, "100", "0", "100", "STAR", "*ZO 100RO*", "EZ"},
    // Decoys can make the hits negative: more misses than shots, no rank.
    EvaluationCase{-3, 5, E, "-3", "8", "-120", "", "", "EZ"},
    EvaluationCase{-1, 1, H, "-1", "2", "-160", "", "", "HD"}));

struct WordLengths {
    const char* rank;
    std::size_t prefix, suffix;
};

TEST(ScoreWords, EachRankHasAPrefixAndSuffixOfItsLengthsInCapitals)
{
    const auto capitals = [](const char* word) {
        int n = 0;
        for (const char* p = word; *p; ++p) n += std::isupper(static_cast<unsigned char>(*p)) ? 1 : 0;
        return static_cast<std::size_t>(n);
    };
    const auto symbols = [](const char* word) {
        int n = 0;
        for (const char* p = word; *p; ++p) n += std::ispunct(static_cast<unsigned char>(*p)) ? 1 : 0;
        return static_cast<std::size_t>(n);
    };
    for (const WordLengths& w : {WordLengths{"F", 3, 3}, WordLengths{"E", 4, 4}, WordLengths{"C", 4, 4},
                                 WordLengths{"B", 4, 3}, WordLengths{"A", 4, 4}, WordLengths{"ACE", 7, 1},
                                 WordLengths{"STAR", 3, 3}}) {
        SCOPED_TRACE(w.rank);
        const ScoreWords* words = scoreWordsFor(w.rank);
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(std::strlen(words->prefix), w.prefix);
        EXPECT_EQ(std::strlen(words->suffix), w.suffix);
        // Only the top rank's words carry a symbol, one each; the rest is capitals.
        const std::size_t symbolsEach = std::strcmp(w.rank, "STAR") == 0 ? 1 : 0;
        EXPECT_EQ(symbols(words->prefix), symbolsEach);
        EXPECT_EQ(symbols(words->suffix), symbolsEach);
        EXPECT_EQ(capitals(words->prefix), w.prefix - symbolsEach);
        EXPECT_EQ(capitals(words->suffix), w.suffix - symbolsEach);
    }
    EXPECT_STREQ(scoreWordsFor("A")->prefix, scoreWordsFor("A")->suffix);
    EXPECT_EQ(scoreWordsFor("D"), nullptr);
    EXPECT_EQ(scoreWordsFor(""), nullptr);
}

TEST(ScoreWords, EachDifficultyHasItsOwnTagOfTwoCapitals)
{
    std::set<std::string> tags;
    for (Difficulty d : kDifficulties) {
        const std::string tag = difficultySpec(d).tag;
        ASSERT_EQ(tag.size(), 2u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(tag[0])) && std::isupper(static_cast<unsigned char>(tag[1])))
            << tag;
        tags.insert(tag);
    }
    EXPECT_EQ(tags.size(), kDifficultyCount);
}

namespace {

// The game over with 2 hits of 3 shots on Medium.
void playAShortGame(TestGame& g)
{
    g.startGame(Difficulty::Medium, AmmoLevel::Rounds60);
    g.shoot(TargetKind::Red);
    g.shoot(TargetKind::Blue);
    g.clickBackground();
    g.time.advance(50'000);
}

void expectWaitingForResults(const GameState& s)
{
    EXPECT_TRUE(s.resultsShown);
    EXPECT_TRUE(s.resultsButtonShown);
    EXPECT_FALSE(s.printEnabled);
    EXPECT_FALSE(s.retryEnabled);
    EXPECT_FALSE(s.quitEnabled);
    EXPECT_TRUE(s.retryShown);
    EXPECT_TRUE(s.quitShown);
    EXPECT_FALSE(s.yesShown);
    EXPECT_FALSE(s.noShown);
    EXPECT_FALSE(s.sureShown);
    for (const std::string* text :
         {&s.hitsResult, &s.missesResult, &s.percentResult, &s.rankResult, &s.codeResult, &s.tagResult})
        EXPECT_EQ(*text, "");
}

}  // namespace

TEST(ResultsFlow, RightAfterAGameOnlyClickForResultsWorks)
{
    TestGame g;
    playAShortGame(g);
    expectWaitingForResults(g.state);
    g.run(&GameState::printClicked);
    g.run(&GameState::quitClicked);
    g.run(&GameState::retryClicked);
    expectWaitingForResults(g.state);
    EXPECT_TRUE(g.desktop.calls.empty());

    g.run(&GameState::resultsClicked);
    EXPECT_FALSE(g.state.resultsButtonShown);
    EXPECT_TRUE(g.state.printEnabled);
    EXPECT_TRUE(g.state.retryEnabled);
    EXPECT_TRUE(g.state.quitEnabled);
    EXPECT_EQ(g.state.hitsResult, "2");
    EXPECT_EQ(g.state.missesResult, "1");
    EXPECT_EQ(g.state.percentResult, "7");
    EXPECT_EQ(g.state.rankResult, "F");
    EXPECT_EQ(g.state.codeResult, "OOF 2DUD");
    EXPECT_EQ(g.state.tagResult, "MD");

    g.run(&GameState::printClicked);
    EXPECT_EQ(g.desktop.calls, std::vector<std::string>{"print"});
}

// One page at a time: while a page is on its way a second press sends nothing, and
// everything else goes on; the desktop's report ends the busy state, and a report with no
// page on its way changes nothing.
TEST(ResultsFlow, PrintSendsOnePageAtATimeAndTheGameGoesOnMeanwhile)
{
    TestGame g;
    playAShortGame(g);
    g.run(&GameState::resultsClicked);
    g.run(&GameState::printFinished);
    EXPECT_FALSE(g.state.printing);

    g.run(&GameState::printClicked);
    EXPECT_TRUE(g.state.printing);
    g.run(&GameState::printClicked);
    EXPECT_EQ(g.desktop.calls, std::vector<std::string>{"print"});
    EXPECT_TRUE(g.state.printEnabled) << "the busy state is its own, not the evaluated buttons'";

    g.run(&GameState::quitClicked);
    g.run(&GameState::noClicked);
    EXPECT_TRUE(g.state.printing);
    g.run(&GameState::printFinished);
    EXPECT_FALSE(g.state.printing);
    g.run(&GameState::printClicked);
    EXPECT_EQ(g.desktop.calls, (std::vector<std::string>{"print", "beep", "print"}));
}

// Where the page went is kept for the player to be told: printed, or saved in the file the
// desktop names. It ends the busy state as any end does; a report with no page on its way
// changes nothing, and the next press forgets where the last page went.
TEST(ResultsFlow, WhereThePageWentIsKeptUntilTheNextPress)
{
    TestGame g;
    playAShortGame(g);
    g.run(&GameState::resultsClicked);
    g.run(&GameState::pagePrinted);
    g.time.run([](GameState& s) { s.pageSaved("/tmp/early.pdf"); });
    EXPECT_EQ(g.state.pageOutcome, PageOutcome::None) << "no page was on its way";

    g.run(&GameState::printClicked);
    g.time.run([](GameState& s) { s.pageSaved("/home/player/zapzorro-results.pdf"); });
    EXPECT_FALSE(g.state.printing);
    EXPECT_EQ(g.state.pageOutcome, PageOutcome::Saved);
    EXPECT_EQ(g.state.pageFile, "/home/player/zapzorro-results.pdf");
    g.run(&GameState::pagePrinted);
    EXPECT_EQ(g.state.pageOutcome, PageOutcome::Saved) << "a second report for the same page";

    g.run(&GameState::printClicked);
    EXPECT_EQ(g.state.pageOutcome, PageOutcome::None);
    EXPECT_EQ(g.state.pageFile, "");
    g.run(&GameState::pagePrinted);
    EXPECT_EQ(g.state.pageOutcome, PageOutcome::Printed);

    g.run(&GameState::printClicked);
    g.run(&GameState::printFinished);
    EXPECT_EQ(g.state.pageOutcome, PageOutcome::None) << "declined or failed: it went nowhere";
}

// "Retry" takes the results away, and with them the page of them still on its way: it is
// cancelled, so that its answer never lands on the next game (a message over the play field
// takes the keyboard and the shots while the clock runs). The next game prints afresh.
TEST(ResultsFlow, RetryCancelsThePageOnItsWay)
{
    TestGame g;
    playAShortGame(g);
    g.run(&GameState::resultsClicked);
    g.run(&GameState::printClicked);
    g.run(&GameState::retryClicked);
    EXPECT_TRUE(g.state.startShown);
    EXPECT_FALSE(g.state.printing);
    EXPECT_EQ(g.desktop.calls, (std::vector<std::string>{"print", "cancel print"}));

    playAShortGame(g);
    g.run(&GameState::resultsClicked);
    EXPECT_FALSE(g.state.printing) << "the next results window starts with its Print button free";
    g.run(&GameState::printClicked);
    EXPECT_TRUE(g.state.printing);
    g.run(&GameState::printFinished);
    EXPECT_FALSE(g.state.printing);
    // With no page on its way, "Retry" cancels nothing.
    g.run(&GameState::retryClicked);
    EXPECT_EQ(g.desktop.calls, (std::vector<std::string>{"print", "cancel print", "print"}));
}

TEST(ResultsFlow, QuitBeepsAndAsksNoGoesBackYesEndsTheProgram)
{
    TestGame g;
    playAShortGame(g);
    g.run(&GameState::resultsClicked);

    g.run(&GameState::quitClicked);
    EXPECT_EQ(g.desktop.calls, std::vector<std::string>{"beep"});
    EXPECT_TRUE(g.state.sureShown);
    EXPECT_TRUE(g.state.yesShown);
    EXPECT_TRUE(g.state.noShown);
    EXPECT_FALSE(g.state.quitShown);
    EXPECT_FALSE(g.state.retryShown);
    g.run(&GameState::retryClicked);
    EXPECT_TRUE(g.state.resultsShown) << "Retry is hidden while the question stands";

    g.run(&GameState::noClicked);
    EXPECT_FALSE(g.state.sureShown);
    EXPECT_FALSE(g.state.yesShown);
    EXPECT_FALSE(g.state.noShown);
    EXPECT_TRUE(g.state.quitShown);
    EXPECT_TRUE(g.state.retryShown);
    EXPECT_EQ(g.state.rankResult, "F") << "the results stay";

    g.run(&GameState::quitClicked);
    g.run(&GameState::yesClicked);
    EXPECT_EQ(g.desktop.calls, (std::vector<std::string>{"beep", "beep", "quit"}));
    EXPECT_TRUE(g.state.programEnded);
    // Every window closes with the program.
    EXPECT_FALSE(g.state.startShown || g.state.gameShown || g.state.resultsShown || g.state.colorShown);
    g.run(&GameState::noClicked);
    g.run(&GameState::printClicked);
    EXPECT_TRUE(g.state.sureShown);
    EXPECT_EQ(g.desktop.calls.size(), 3u);
}

TEST(ResultsFlow, RetryClearsTheResultsAndReturnsToTheStartWindowAsTheSetUpLeftIt)
{
    TestGame g;
    playAShortGame(g);
    g.run(&GameState::resultsClicked);
    g.run(&GameState::quitClicked);
    g.run(&GameState::noClicked);
    g.run(&GameState::retryClicked);

    EXPECT_FALSE(g.state.resultsShown);
    EXPECT_TRUE(g.state.startShown);
    EXPECT_FALSE(g.state.gameShown);
    EXPECT_FALSE(g.state.settingsShown);
    EXPECT_EQ(g.state.titleText, "Zapzorro!");
    EXPECT_FALSE(g.state.colorButtonShown);
    EXPECT_EQ(g.state.beginClicks, 0);
    EXPECT_EQ(g.state.difficulty, Difficulty::Medium);
    EXPECT_EQ(g.state.ammoLevel, AmmoLevel::Rounds60);

    // The next game's results window starts empty and waiting.
    g.startGame(Difficulty::Hard, AmmoLevel::Rounds60);
    g.fireAllAtBackground();
    expectWaitingForResults(g.state);
    g.run(&GameState::resultsClicked);
    EXPECT_EQ(g.state.percentResult, "-60");
    EXPECT_EQ(g.state.rankResult, "") << "no rank left over from the last game";
    EXPECT_EQ(g.state.codeResult, "");
    EXPECT_EQ(g.state.tagResult, "HD");
}
