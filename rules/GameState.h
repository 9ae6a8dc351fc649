// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "Desktop.h"
#include "NumberText.h"
#include "Palette.h"
#include "RandomSource.h"

enum class Difficulty { Easy, Medium, Hard };

/// Every difficulty in the order of its value, which is its row in the tables kept per
/// difficulty.
inline constexpr std::array kDifficulties{Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};
inline constexpr std::size_t kDifficultyCount = kDifficulties.size();

constexpr std::size_t indexOf(Difficulty difficulty)
{
    return static_cast<std::size_t>(difficulty);
}

/// The fixed facts of one difficulty. How fast the targets jump on it is in each
/// target's own row (TargetSpec::intervals).
struct DifficultySpec {
    Difficulty difficulty;
    const char* name;  // as its option on the start window says it: "Easy", ...
    const char* tag;   // two capitals, shown beside the score code
};

const DifficultySpec& difficultySpec(Difficulty difficulty);

/// Rounds of ammunition for one game; the value is the number of rounds.
enum class AmmoLevel { Rounds100 = 100, Rounds80 = 80, Rounds60 = 60 };

/// Where the last page "Print Results" sent has gone, for the player to be told.
enum class PageOutcome { None, Printed, Saved };

enum class TargetKind { Red, Blue, Green, Orange, Yellow };

/// Every kind in the order of its value, which is its row in the tables kept per kind.
inline constexpr std::array kTargetKinds{TargetKind::Red, TargetKind::Blue, TargetKind::Green, TargetKind::Orange,
                                         TargetKind::Yellow};
inline constexpr std::size_t kTargetCount = kTargetKinds.size();

constexpr std::size_t indexOf(TargetKind kind)
{
    return static_cast<std::size_t>(kind);
}

/// One timer of the game window as the rules want it; the toolkit brings its real
/// timer in line after every operation.
struct TimerState {
    bool enabled = false;
    int interval = 100;  // milliseconds
    friend constexpr bool operator==(TimerState, TimerState) = default;
};

/// A picture on the play field: a target or a boom picture. Positions are in
/// twips (1/1440 inch, 15 to a pixel at 96 dpi) from the client area's top-left.
struct Picture {
    bool visible = false;
    float left = 0.0f;
    float top = 0.0f;
};

/// The fixed facts of one kind of target.
struct TargetSpec {
    TargetKind kind;
    const char* pictureName;                         // as on the game window: "picRed", ...
    const char* timerName;                           // "tmrRed", ...
    std::array<int, kDifficultyCount> intervals;     // ms, a tick on each difficulty
    int firstInterval;                               // ms, when the game window is first created
    bool firstEnabled;                               // timer and picture, when first created
    float firstLeft, firstTop;                       // twips
    int width, height;                               // twips, image plus its two-pixel border
    int imageWidth, imageHeight;                     // pixels
    int hitValue;                                    // +1 for a target, -1 for a decoy

    constexpr int intervalOn(Difficulty difficulty) const { return intervals[indexOf(difficulty)]; }
};

const TargetSpec& targetSpec(TargetKind kind);

/// The play field the targets are placed in, and the band under the info bar that
/// placement tries to keep free (twips).
inline constexpr float kFieldWidth = 11640.0f;
inline constexpr float kFieldHeight = 8280.0f;
inline constexpr float kBandHeight = 1200.0f;

/// The largest target, the red one (twips): a target's right and bottom edges may stand
/// out this far past the field's.
inline constexpr int kLargestTargetWidth = 1050;
inline constexpr int kLargestTargetHeight = 1020;

/// Everything the game window shows of the rules (twips): the field with room for the
/// largest target past its right and bottom edges, 12690 x 9300, and the info bar across
/// its top.
inline constexpr float kSceneWidth = kFieldWidth + kLargestTargetWidth;
inline constexpr float kSceneHeight = kFieldHeight + kLargestTargetHeight;
inline constexpr int kInfoBarWidth = 11895;
inline constexpr int kInfoBarHeight = 1215;
inline constexpr int kBoomSize = 1695;  // twips, 113 pixels
inline constexpr int kGameTicks = 500;  // clock ticks of 100 ms in one game

/// Everything the four windows show and every counter of the game.
///
/// Each user event or timer tick is one call, named after what happened
/// (beginClicked(), clockTick(), targetClicked(kind)); the call runs to its end,
/// and only then do the windows render and the toolkit bring its timers in line
/// with the TimerState fields. Nothing here knows of a window: the desktop is
/// reached only through the Desktop given at construction, and the targets are
/// placed with numbers from the RandomSource given with it.
///
/// A call that stands for a click on a control that is hidden or disabled, or
/// for the tick of a disabled timer, changes nothing: the toolkit would not have
/// delivered it, and a click queued just before its control went away must not
/// count either.
class GameState {
public:
    GameState(Desktop& desktop, RandomSource& random);
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Game state and life cycle
    void startProgram();
    void beginClicked();
    void startClicked();
    void clockTick();
    void difficultyChosen(Difficulty chosen);
    void ammoLevelChosen(AmmoLevel chosen);
    void colorChosen(PaletteIndex index);
    void okClicked();
    void revealClicked();
    void alterColorClicked();

    // Targets and their movement
    void targetTick(TargetKind kind);

    // Shots and the hit flash
    void backgroundClicked();
    void targetClicked(TargetKind kind);
    void flashTick();

    // Results evaluation and the results flow
    void resultsClicked();
    void printClicked();
    /// The desktop has finished with the page "Print Results" sent: printed, saved,
    /// declined or failed. It arrives as an event of its own, after the click; never for a
    /// page "Retry" cancelled.
    void printFinished();
    /// As printFinished(), when the page reached the printer.
    void pagePrinted();
    /// As printFinished(), when the page was saved as a PDF file at `path`.
    void pageSaved(std::string path);
    void quitClicked();
    void yesClicked();
    void noClicked();
    void retryClicked();

    /// The close box of the start, game or results window: it ends the program, as
    /// "Yes" does, so that no process is left running with no window showing.
    /// (The colour window's close box is "OK".)
    void closeBoxClicked();

    /// The kind's picture (picRed, picBlue, ... on the game window) and timer (tmrRed, ...).
    Picture& target(TargetKind kind) { return targets_[indexOf(kind)]; }
    const Picture& target(TargetKind kind) const { return targets_[indexOf(kind)]; }
    TimerState& timer(TargetKind kind) { return targetTimers_[indexOf(kind)]; }
    const TimerState& timer(TargetKind kind) const { return targetTimers_[indexOf(kind)]; }

    /// A game is being played: "Click to Begin" was pressed and the game has not ended.
    bool inPlay() const { return gameShown && tmrTime.enabled; }

    // Settings and the start window
    Difficulty difficulty = Difficulty::Easy;
    AmmoLevel ammoLevel = AmmoLevel::Rounds100;
    PaletteIndex backColor = kBlack;
    int beginClicks = 0;
    std::string titleText = "ZAPZORRO!";
    bool settingsShown = false;
    bool colorButtonShown = false;

    // Which windows show
    bool startShown = true;
    bool gameShown = false;
    bool resultsShown = false;
    bool colorShown = false;

    // The game window: counters, labels, clock
    bool gameWindowCreated = false;
    int hits = 0;
    int shots = 0;
    int ammo = 0;
    int timeLeft = 0;
    std::string hitText, shotText, timeText, ammoText;
    GameColour gameBackground = GameColour::menuText();
    bool startButtonShown = true;
    bool startButtonEnabled = true;
    TimerState tmrTime{false, 100};

    // The hit flash: the light and the dark boom picture and the flash timer
    Picture picBoom{true, 2280.0f, 3480.0f};
    Picture picBoom2{false, 2280.0f, 3480.0f};
    TimerState tmrBoom{false, 500};

    // The results window
    bool resultsButtonShown = true;
    bool printEnabled = false, retryEnabled = false, quitEnabled = false;
    bool retryShown = true, quitShown = true;
    bool yesShown = false, noShown = false;
    bool sureShown = false;
    /// A page is on its way to the printer or a PDF file: "Print Results" shows that it
    /// is busy and takes no second press until printFinished().
    bool printing = false;
    /// Where the page last sent went (None while one is on its way, or it went nowhere),
    /// and the file it was saved in.
    PageOutcome pageOutcome = PageOutcome::None;
    std::string pageFile;
    std::string hitsResult, missesResult, percentResult, rankResult, codeResult, tagResult;

    /// The start window has loaded; it loads once.
    bool programStarted = false;

    /// The program has been told to end: every window has closed, and no further
    /// operation changes anything.
    bool programEnded = false;

private:
    void createGameWindow();
    void readyReset();
    void endGame();
    void endProgram();
    void placeTarget(TargetKind kind);
    void shotFired();
    void evaluate();

    Desktop& desktop_;
    RandomSource& random_;

    // Targets: their pictures and timers, one of each per kind (target(), timer()).
    std::array<Picture, kTargetCount> targets_{};
    std::array<TimerState, kTargetCount> targetTimers_{};
};
