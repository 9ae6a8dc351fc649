// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A restless player: a seeded monkey drives the real windows offscreen through a long
// mix of events over many games (clicks at random points of every window that shows,
// on its controls, double and right clicks, presses released elsewhere or after a tick,
// the accelerators, keys, the close box, and the timers' ticks) and after every event
// checks that the windows show what the rules hold and nothing else
// (tests/support/WindowsShowTheRules.h says what that takes), that each real timer runs
// as its TimerState says, and that a tick of a stopped timer changes nothing.
//
// The game's real timers are held still while the monkey's events are delivered (Qt
// Test runs the event loop after each), and the monkey delivers their ticks itself,
// through the same path as the timers, so that a seed always plays the same games.
// "Yes" and the close box end the program; the monkey then starts a new one.
//
// ZAPZORRO_MONKEY_EVENTS sets the number of events per seed (the sanitizer build runs
// many more than the normal suite); ZAPZORRO_MONKEY_SEED=N plays seeds N+1 to N+3
// instead of 1 to 3; ZAPZORRO_MONKEY_TALLY=1 prints how many events of each kind it
// made on each screen. A failure names its seed and the events that led to it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GameStateText.h"
#include "PlayField.h"
#include "Program.h"
#include "RecordingDesktop.h"
#include "WindowsShowTheRules.h"
#include "frmChanges.h"
#include "frmGame.h"
#include "frmResult.h"
#include "frmStart.h"

namespace {

int eventsPerSeed()
{
    const char* set = std::getenv("ZAPZORRO_MONKEY_EVENTS");
    const int events = set != nullptr ? std::atoi(set) : 0;
    return events > 0 ? events : 10000;
}

/// Moves the seeds on, to play other games than the suite's own.
unsigned seedOffset()
{
    const char* set = std::getenv("ZAPZORRO_MONKEY_SEED");
    return set != nullptr ? static_cast<unsigned>(std::strtoul(set, nullptr, 10)) : 0u;
}

constexpr const char* kColourButtons[] = {"cmdBlack", "cmdBlue",  "cmdGreen", "cmdCyan",   "cmdRed",   "cmdMagenta",
                                          "cmdYellow", "cmdLGrey", "cmdGrey",  "cmdLBlue",  "cmdLGreen", "cmdLCyan",
                                          "cmdLRed",   "cmdLMagenta", "cmdLYellow", "cmdWhite"};

}  // namespace

class Monkey : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        seed_ = GetParam() + seedOffset();
        random_.seed(seed_);
        startProgram();
    }

    void TearDown() override
    {
        std::printf("[ monkey   ] seed %u: %d events, %d reached the game, %d games started, %d ended (%d on the clock), %d programs\n",
                    seed_, eventCount_, handled_ + handledBefore_, gamesStarted_, gamesEnded_, gamesOnTheClock_,
                    programs_);
        if (std::getenv("ZAPZORRO_MONKEY_TALLY") != nullptr)
            for (const auto& [kind, counts] : tally_)
                std::printf("[ monkey   ]   %-40s %6d events, %6d reached the game\n", kind.c_str(), counts.first, counts.second);
    }

    // The program and its windows

    void startProgram()
    {
        handledBefore_ += handled_;
        handled_ = 0;
        program_.reset();
        desktop_ = std::make_unique<RecordingDesktop>();
        program_ = std::make_unique<Program>(*desktop_);
        QObject::connect(&program_->session(), &Session::handled, [this] { ++handled_; });
        program_->start();
        ++programs_;
        wasInPlay_ = false;
        wasOver_ = false;
    }

    const GameState& state() const { return program_->state(); }
    Session& session() { return program_->session(); }

    std::vector<QWidget*> windows() const
    {
        std::vector<QWidget*> all;
        for (QWidget* window : {static_cast<QWidget*>(program_->startWindow()), static_cast<QWidget*>(program_->gameWindow()),
                                static_cast<QWidget*>(program_->resultWindow()),
                                static_cast<QWidget*>(program_->colourWindow())})
            if (window != nullptr) all.push_back(window);
        return all;
    }

    std::vector<QWidget*> shownWindows() const
    {
        std::vector<QWidget*> shown;
        for (QWidget* window : windows())
            if (window->isVisible()) shown.push_back(window);
        return shown;
    }

    // The real timers stand still while the monkey's own events run the event loop;
    // afterwards they are brought back in line with the rules, which restarts them, so
    // none of them ever comes due and every tick is the monkey's.
    void holdTimers()
    {
        for (GameTimers::Timer t : GameTimers::kTimers) session().timers().timer(t).stop();
    }
    void releaseTimers() { session().timers().sync(state()); }

    // Random choices

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }
    template <class T>
    T pick(const std::vector<T>& from)
    {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }
    QPoint pointIn(const QRect& area)
    {
        return {area.left() + below(std::max(area.width(), 1)), area.top() + below(std::max(area.height(), 1))};
    }

    static std::string nameAt(QWidget* window, QPoint point)
    {
        QWidget* under = window->childAt(point);
        if (const auto* field = qobject_cast<const PlayField*>(under))
            if (const char* picture = field->pictureAt(field->mapFrom(window, point))) return picture;
        return (under != nullptr ? under : window)->objectName().toStdString();
    }

    // The monkey's events. Each returns what it did, for the log.

    std::string click(QWidget* window, QPoint point, Qt::MouseButton button = Qt::LeftButton, bool twice = false)
    {
        std::ostringstream what;
        what << (twice ? "double click" : button == Qt::LeftButton ? "click" : "right click") << " on "
             << window->objectName().toStdString() << " at " << point.x() << "," << point.y() << " ("
             << nameAt(window, point) << ")";
        holdTimers();
        if (twice) {
            QTest::mouseDClick(window->windowHandle(), button, Qt::NoModifier, point);
        } else {
            QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, point);
        }
        return what.str();
    }

    std::string clickAnywhere()
    {
        QWidget* window = pick(shownWindows());
        return click(window, pointIn(window->rect()));
    }

    /// A click somewhere on one control of a window: small controls (the targets,
    /// the option buttons) are hit as often as large ones. The play field's pictures
    /// count as controls, the field they lie on does not.
    std::string clickOnAControl()
    {
        QWidget* window = pick(shownWindows());
        std::vector<QRect> controls;
        const auto add = [&](const QRect& area) {
            if (window->rect().intersects(area)) controls.push_back(area.intersected(window->rect()));
        };
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(window)) continue;
            if (const auto* field = qobject_cast<const PlayField*>(control)) {
                for (int index = 0; index < PlayField::kPictureCount; ++index)
                    if (field->shownAt(index).visible) add(field->shownAt(index).rect.translated(field->mapTo(window, QPoint(0, 0))));
                continue;
            }
            add(QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
        }
        if (controls.empty()) return click(window, pointIn(window->rect()));
        return click(window, pointIn(pick(controls)));
    }

    /// A click on one of the named controls, if one of them shows.
    std::string clickOneOf(QWidget* window, const std::vector<const char*>& names)
    {
        std::vector<QWidget*> shown;
        for (const char* name : names) {
            auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
            if (control != nullptr && control->isVisibleTo(window)) shown.push_back(control);
        }
        if (shown.empty()) return clickAnywhere();
        QWidget* control = pick(shown);
        const QRect area = QRect(control->mapTo(window, QPoint(0, 0)), control->size()).intersected(window->rect());
        return click(window, pointIn(area));
    }

    std::string doubleOrRightClick()
    {
        QWidget* window = pick(shownWindows());
        const bool twice = chance(0.5);
        return click(window, pointIn(window->rect()), twice ? Qt::LeftButton : Qt::RightButton, twice);
    }

    /// A press and a release apart: dragged across the window, or held while the game
    /// goes on (a tick or two, which may end the game and hide the window). A click only
    /// counts where it was pressed and released on the same thing.
    std::string pressAndRelease()
    {
        QWidget* window = pick(shownWindows());
        const QPoint pressed = pointIn(window->rect());
        std::ostringstream what;
        what << "press on " << window->objectName().toStdString() << " at " << pressed.x() << "," << pressed.y() << " ("
             << nameAt(window, pressed) << ")";
        holdTimers();
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, pressed);
        for (int ticks = chance(0.5) ? 1 + below(3) : 0; ticks > 0; --ticks) {
            const GameTimers::Timer which =
                chance(0.5) ? GameTimers::Timer::Time
                            : GameTimers::kTimers[static_cast<std::size_t>(below(static_cast<int>(GameTimers::kTimerCount)))];
            deliverTick(which);
            what << ", tick of " << GameTimers::nameOf(which);
        }
        // The release goes where the pointer is; a window hidden meanwhile gets none.
        QWidget* over = window->isVisible() || shownWindows().empty() ? window : pick(shownWindows());
        const QPoint released = pointIn(over->rect());
        what << ", release on " << over->objectName().toStdString() << " at " << released.x() << "," << released.y()
             << " (" << nameAt(over, released) << ")";
        // A tick delivered above started the timers afresh, so none comes due here either.
        QTest::mouseMove(over->windowHandle(), released);
        QTest::mouseRelease(over->windowHandle(), Qt::LeftButton, Qt::NoModifier, released);
        return what.str();
    }

    /// Alt and a letter on a window that shows. A mnemonic presses its button through
    /// an animated click 100 ms later, which is waited for.
    std::string accelerator()
    {
        // The accelerators belong to the start window; the others only show they do nothing.
        QWidget* window = state().startShown && chance(0.8) ? program_->startWindow() : pick(shownWindows());
        const char letters[] = {'b', 'k', 'a', 'b', 'k', 'a', 'x'};
        const char letter = letters[below(static_cast<int>(sizeof letters))];
        holdTimers();
        window->activateWindow();
        QTest::keyClick(window->windowHandle(), letter, Qt::AltModifier);
        const auto settled = [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
                    if (button->isDown()) return false;
            return true;
        };
        if (!QTest::qWaitFor(settled, 2000)) fail("a button pressed by its accelerator never came up");
        return std::string("Alt+") + letter + " on " + window->objectName().toStdString();
    }

    /// A key the toolkit gives a meaning to: moving the focus, pressing the focused
    /// button, moving the selection among option buttons.
    std::string key()
    {
        QWidget* window = pick(shownWindows());
        const std::vector<std::pair<Qt::Key, const char*>> keys = {
            {Qt::Key_Tab, "Tab"},     {Qt::Key_Backtab, "Shift+Tab"}, {Qt::Key_Space, "Space"}, {Qt::Key_Up, "Up"},
            {Qt::Key_Down, "Down"},   {Qt::Key_Left, "Left"},         {Qt::Key_Right, "Right"}, {Qt::Key_Return, "Return"},
            {Qt::Key_Escape, "Escape"}};
        const auto [code, name] = pick(keys);
        holdTimers();
        window->activateWindow();
        QTest::keyClick(window->windowHandle(), code);
        return std::string(name) + " on " + window->objectName().toStdString();
    }

    std::string closeBox()
    {
        QWidget* window = pick(shownWindows());
        holdTimers();
        window->close();
        return "close box of " + window->objectName().toStdString();
    }

    /// One tick of a running timer, through the path the timers take. Now and then a
    /// tick of a stopped one, which the rules must turn away.
    std::string tick()
    {
        std::vector<GameTimers::Timer> running, stopped;
        for (GameTimers::Timer which : GameTimers::kTimers)
            (GameTimers::stateOf(state(), which).enabled ? running : stopped).push_back(which);
        const bool stray = running.empty() || (chance(0.1) && !stopped.empty());
        const GameTimers::Timer which = stray ? pick(stopped) : pick(running);
        const std::string before = stray ? describe(state()) : std::string();
        deliverTick(which);
        if (stray && describe(state()) != before) fail("a tick of a stopped timer changed the game", before);
        return std::string(stray ? "stray tick of " : "tick of ") + GameTimers::nameOf(which);
    }

    void deliverTick(GameTimers::Timer which) { session().handle(&GameTimers::tick, which); }

    /// One monkey event, chosen by where the game stands.
    std::string oneEvent()
    {
        if (state().inPlay() && chance(0.2)) return tick();
        const int roll = below(100);
        if (roll < 25) return clickAnywhere();
        if (roll < 55) return clickOnAControl();
        if (roll < 62 && state().settingsShown && state().startShown)
            return clickOneOf(program_->startWindow(),
                              {"optDiff1", "optDiff2", "optDiff3", "optAmmo1", "optAmmo2", "optAmmo3"});
        if (roll < 69 && state().colorShown && program_->colourWindow() != nullptr)
            return clickOneOf(program_->colourWindow(), std::vector<const char*>(std::begin(kColourButtons),
                                                                                 std::end(kColourButtons)));
        if (roll < 72) return doubleOrRightClick();
        if (roll < 75) return pressAndRelease();
        if (roll < (state().startShown ? 85 : 76)) return accelerator();
        if (roll < 91) return key();
        if (roll < 92 && chance(0.05)) return closeBox();
        return tick();
    }

    // After every event

    // GCC 12 at -O3 warns falsely that std::string copies its text onto itself here (GCC bug
    // 105329); the warning is silenced for this function alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    /// Logs the event, lets the windows draw what it changed, and checks them.
    void afterEvent(const std::string& what, int handledBefore)
    {
        ++eventCount_;
        std::string kind = screen() + ": " + what.substr(0, what.find(" at "));
        auto& counts = tally_[kind.substr(0, kind.find(" ("))];
        ++counts.first;
        if (handled_ != handledBefore) ++counts.second;
        recent_.push_back("#" + std::to_string(eventCount_) + " " + what);
        if (recent_.size() > 25) recent_.pop_front();
        QCoreApplication::sendPostedEvents();
        // The timers are in line after each event the game handled; after one it did not
        // handle they are simply as the monkey held them.
        if (handled_ != handledBefore) checkTimers();
        releaseTimers();
        check();
        countGames();
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    /// Where the game stands, for the tally.
    std::string screen() const
    {
        const GameState& s = state();
        if (s.programEnded) return "ended";
        if (s.inPlay()) return "playing";
        if (s.gameShown) return "ready";
        if (s.resultsShown) return "over";
        return s.settingsShown ? "settings" : "title";
    }

    void countGames()
    {
        if (state().inPlay() && !wasInPlay_) ++gamesStarted_;
        if (state().resultsShown && !wasOver_) {
            ++gamesEnded_;
            if (state().timeLeft == 0) ++gamesOnTheClock_;
        }
        wasInPlay_ = state().inPlay();
        wasOver_ = state().resultsShown;
    }

    void fail(const std::string& what, const std::string& before = std::string())
    {
        std::ostringstream report;
        report << "seed " << seed_ << " (ZAPZORRO_MONKEY_SEED=" << seedOffset() << "), after event #" << eventCount_ << ":\n" << what << "\nthe last events:\n";
        for (const std::string& event : recent_) report << "  " << event << "\n";
        if (!before.empty()) report << "the rules before:\n" << before;
        report << "the rules now:\n" << describe(state());
        ADD_FAILURE() << report.str();
    }

    void checkTimers()
    {
        const std::string differences = timerDifferencesFromTheRules(session());
        if (!differences.empty()) fail("the timers are not as the rules say:\n" + differences);
    }

    void check()
    {
        const std::string differences = differencesFromTheRules(*program_);
        if (!differences.empty()) fail("the windows do not show the rules:\n" + differences);
    }

    unsigned seed_ = 0;
    std::mt19937 random_;
    std::unique_ptr<RecordingDesktop> desktop_;
    std::unique_ptr<Program> program_;
    std::deque<std::string> recent_;
    int handled_ = 0;         // events the game handled, in this program
    int handledBefore_ = 0;   // and in the programs before
    std::map<std::string, std::pair<int, int>> tally_;  // events and handled ones, by kind
    int eventCount_ = 0;
    int programs_ = 0;
    int gamesStarted_ = 0;
    int gamesEnded_ = 0;
    int gamesOnTheClock_ = 0;
    bool wasInPlay_ = false;
    bool wasOver_ = false;
};

// The windows show the rules, and only the rules, after every event of a long restless
// session; it has to get through whole games for that to mean anything.
TEST_P(Monkey, TheWindowsShowTheRulesAfterEveryEvent)
{
    check();
    const int events = eventsPerSeed();
    while (eventCount_ < events && !HasFailure()) {
        if (state().programEnded) startProgram();
        // Now and then the player waits, and the clock runs on for a while: a game
        // that ends on the clock needs its 500 ticks.
        if (state().inPlay() && chance(0.01)) {
            for (int run = 1 + below(150); run > 0 && state().inPlay() && !HasFailure(); --run) {
                const int handledBefore = handled_;
                deliverTick(GameTimers::Timer::Time);
                afterEvent("tick of tmrTime, waiting", handledBefore);
            }
            continue;
        }
        const int handledBefore = handled_;
        const std::string what = oneEvent();
        afterEvent(what, handledBefore);
    }
    if (events >= 1000) {
        EXPECT_GT(gamesEnded_, 0) << "the monkey never got to the end of a game";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Values(1u, 2u, 3u));
