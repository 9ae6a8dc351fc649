// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Results evaluation and the results flow.

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "Evaluation.h"
#include "GameState.h"

namespace {

// Capital letters only; the top rank's words carry one symbol each, and "A" uses
// its prefix as its suffix.
constexpr std::array<ScoreWords, 7> kScoreWords{{
    {"F", "OOF", "DUD"},
    {"E", "WEAK", "SHOT"},
    {"C", "FAIR", "GAME"},
    {"B", "GOOD", "EYE"},
    {"A", "KEEN", "KEEN"},
    {"ACE", "DEADEYE", "Z"},
    {"STAR", "*ZO", "RO*"},
}};

// The percentage each rank starts at, tested in order, each pass overwriting the last.
struct RankStep {
    int from;
    const char* rank;
};
constexpr std::array<RankStep, 7> kRankSteps{{
    {1, "F"}, {11, "E"}, {21, "C"}, {51, "B"}, {71, "A"}, {81, "ACE"}, {91, "STAR"},
}};

// The raw percentage H / S x 100 as it is written out with at most 15 significant
// digits (0 when no shot was fired), before rounding.
std::string rawPercentText(int hits, int shots)
{
    if (shots == 0) return "0";
    const double raw = static_cast<double>(hits) / static_cast<double>(shots) * 100.0;
    // to_chars, unlike printf, ignores the locale the toolkit sets, so the text
    // always reads back as the same number.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), raw,
                                      std::chars_format::general, 15);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

const ScoreWords* scoreWordsFor(const std::string& rank)
{
    for (const ScoreWords& words : kScoreWords)
        if (rank == words.rank) return &words;
    return nullptr;
}

// GCC 12 at -O3 warns falsely that std::string copies its text onto itself here (GCC bug
// 105329); the warning is silenced for this function alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
Evaluation evaluate(int hits, int shots, Difficulty difficulty)
{
    Evaluation result;
    result.hits = plainNumberText(hits);
    result.misses = plainNumberText(shots - hits);

    // The rounding works on the written-out text, not the double behind it: for some
    // counts the 15 digits round up to a half, and the half then rounds to even.
    const std::string raw = rawPercentText(hits, shots);
    double readBack = 0.0;
    std::from_chars(raw.data(), raw.data() + raw.size(), readBack);
    // The nearest whole number, a half going to the even neighbour (12.5 gives 12, 37.5
    // gives 38): std::nearbyint rounds so in the default rounding mode, which nothing in
    // the program changes.
    int percent = static_cast<int>(std::nearbyint(readBack));

    if (hits < 10) percent -= 30;
    if (hits < 20) percent -= 20;
    if (hits < 30) percent -= 10;
    result.percent = plainNumberText(percent);

    if (percent == 0) result.rank = "F";
    for (const RankStep& step : kRankSteps)
        if (percent >= step.from) result.rank = step.rank;

    if (const ScoreWords* words = scoreWordsFor(result.rank))
        result.code = words->prefix + spacedNumberText(hits) + words->suffix;
    result.tag = difficultySpec(difficulty).tag;
    return result;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void GameState::resultsClicked()
{
    if (programEnded || !resultsShown || !resultsButtonShown) return;
    resultsButtonShown = false;
    printEnabled = retryEnabled = quitEnabled = true;
    evaluate();
}

// The inputs are the numbers the game window shows, not the counters behind them.
void GameState::evaluate()
{
    const Evaluation result = ::evaluate(numberFromText(hitText), numberFromText(shotText), difficulty);
    hitsResult = result.hits;
    missesResult = result.misses;
    percentResult = result.percent;
    // Without a rank the rank and the code keep what they held.
    if (!result.rank.empty()) rankResult = result.rank;
    if (!result.code.empty()) codeResult = result.code;
    tagResult = result.tag;
}

// One page at a time: a second press while the first is on its way would queue a
// second copy the player never asked for.
void GameState::printClicked()
{
    if (programEnded || !resultsShown || !printEnabled || printing) return;
    printing = true;
    pageOutcome = PageOutcome::None;
    pageFile.clear();
    desktop_.printResults();
}

// Only the busy state ends: what the player is told of the page is the desktop's.
void GameState::printFinished()
{
    if (programEnded || !printing) return;
    printing = false;
}

void GameState::pagePrinted()
{
    if (programEnded || !printing) return;
    printing = false;
    pageOutcome = PageOutcome::Printed;
}

void GameState::pageSaved(std::string path)
{
    if (programEnded || !printing) return;
    printing = false;
    pageOutcome = PageOutcome::Saved;
    pageFile = std::move(path);
}

void GameState::quitClicked()
{
    if (programEnded || !resultsShown || !quitShown || !quitEnabled) return;
    desktop_.beep();
    sureShown = true;
    quitShown = retryShown = false;
    yesShown = noShown = true;
}

void GameState::noClicked()
{
    if (programEnded || !resultsShown || !noShown) return;
    sureShown = false;
    quitShown = retryShown = true;
    yesShown = noShown = false;
}

void GameState::yesClicked()
{
    if (programEnded || !resultsShown || !yesShown) return;
    endProgram();
}

void GameState::closeBoxClicked()
{
    if (programEnded) return;
    endProgram();
}

// Every window closes with the program, so the windows, rendering what is left, show none.
void GameState::endProgram()
{
    programEnded = true;
    startShown = gameShown = resultsShown = colorShown = false;
    desktop_.quit();
}

void GameState::retryClicked()
{
    if (programEnded || !resultsShown || !retryShown || !retryEnabled) return;
    resultsShown = false;
    startShown = true;
    resultsButtonShown = true;
    yesShown = noShown = false;
    rankResult.clear();
    percentResult.clear();
    hitsResult.clear();
    missesResult.clear();
    codeResult.clear();
    tagResult.clear();
    printEnabled = retryEnabled = quitEnabled = false;
    // The results the page shows are gone, and so is the window that would tell of its fate:
    // its answer, a message over the next game that takes the keyboard and the shots while
    // the clock runs, would speak of results no longer there.
    if (printing) {
        printing = false;
        desktop_.cancelPrint();
    }
}
