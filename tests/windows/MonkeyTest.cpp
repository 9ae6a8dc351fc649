// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A restless player: a seeded monkey drives the real windows offscreen through a long
// mix of events over many games (clicks at random points of every window that shows,
// on its controls, double and right clicks, presses released elsewhere or after a tick,
// the accelerators, keys, the close box, and the timers' ticks) and after every event checks that the windows show what the
// rules hold and nothing else:
//
// - exactly one option is selected in each frame, the one the rules chose;
// - while a game is in play, the rounds left and the shots fired add up to the
//   ammunition chosen;
// - the windows that show are those of the current screen;
// - every label reads its field, every control is shown and enabled as the rules say,
//   every picture stands where the rules put it, every colour is the rules' colour,
//   and each real timer runs as its TimerState says;
// - a tick of a stopped timer changes nothing.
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
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GameStateText.h"
#include "Program.h"
#include "RecordingDesktop.h"
#include "SystemColours.h"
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

/// What one check after an event found wrong; empty when all is well.
class Findings {
public:
    void expect(bool holds, const std::string& what)
    {
        if (!holds) list_ << "  " << what << "\n";
    }
    template <class T>
    void expectEqual(const T& shown, const T& held, const std::string& what)
    {
        if (!(shown == held)) list_ << "  " << what << ": the window has " << shown << ", the rules " << held << "\n";
    }
    std::string text() const { return list_.str(); }

private:
    std::ostringstream list_;
};

std::string text(QLabel* label)
{
    return label != nullptr ? label->text().toStdString() : std::string("(no label)");
}

std::string colourName(const QColor& colour)
{
    return colour.name().toStdString();
}

constexpr const char* kTargetNames[] = {"picRed", "picBlue", "picGreen", "picOrange", "picYellow"};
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
    /// the option buttons) are hit as often as large ones.
    std::string clickOnAControl()
    {
        QWidget* window = pick(shownWindows());
        std::vector<QWidget*> controls;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
            if (control->isVisibleTo(window) && window->rect().intersects(area)) controls.push_back(control);
        }
        if (controls.empty()) return click(window, pointIn(window->rect()));
        QWidget* control = pick(controls);
        const QRect area = QRect(control->mapTo(window, QPoint(0, 0)), control->size()).intersected(window->rect());
        return click(window, pointIn(area));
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
        Findings found;
        for (GameTimers::Timer which : GameTimers::kTimers) {
            const TimerState& wanted = GameTimers::stateOf(state(), which);
            QTimer& real = session().timers().timer(which);
            found.expect(real.isActive() == wanted.enabled,
                         std::string(GameTimers::nameOf(which)) + (real.isActive() ? " runs" : " is stopped") + ", the rules have it " +
                             (wanted.enabled ? "on" : "off"));
            if (wanted.enabled)
                found.expectEqual(real.interval(), wanted.interval, std::string(GameTimers::nameOf(which)) + " interval");
        }
        if (!found.text().empty()) fail("the timers are not as the rules say:\n" + found.text());
    }

    template <class Control = QWidget>
    Control* in(QWidget* window, const char* name, Findings& found)
    {
        auto* control = window->findChild<Control*>(QString::fromLatin1(name));
        found.expect(control != nullptr, std::string("no control ") + name + " in " + window->objectName().toStdString());
        return control;
    }

    void expectShown(QWidget* window, const char* name, bool held, Findings& found)
    {
        if (QWidget* control = in(window, name, found))
            found.expect(control->isVisibleTo(window) == held,
                         std::string(name) + (held ? " is hidden but should show" : " shows but should be hidden"));
    }

    void expectEnabled(QWidget* window, const char* name, bool held, Findings& found)
    {
        if (QWidget* control = in(window, name, found))
            found.expect(control->isEnabled() == held,
                         std::string(name) + (held ? " is disabled but should be enabled" : " is enabled but should be disabled"));
    }

    void expectText(QWidget* window, const char* name, const std::string& held, Findings& found)
    {
        if (auto* label = in<QLabel>(window, name, found)) found.expectEqual(text(label), held, std::string(name) + " text");
    }

    void expectWindow(QWidget* window, bool held, const char* name, Findings& found)
    {
        const bool shows = window != nullptr && window->isVisible();
        found.expect(shows == held, std::string(name) + (held ? " should show but does not" : " shows but should not"));
    }

    /// Exactly one option of the frame is selected, and it is the one the rules hold.
    void expectOneSelected(QWidget* window, const std::vector<const char*>& names, int held, Findings& found)
    {
        int selected = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto* option = in<QAbstractButton>(window, names[i], found);
            if (option == nullptr) return;
            if (option->isChecked()) {
                ++selected;
                found.expect(static_cast<int>(i) == held, std::string(names[i]) + " is selected, the rules chose " +
                                                              names[static_cast<std::size_t>(held)]);
            }
        }
        found.expect(selected == 1, std::to_string(selected) + " options selected in the frame of " + names[0]);
    }

    /// A picture of the play field stands where the rules put it, at the window's scale:
    /// the info bar, which lies at the field's top-left corner, gives the scale.
    void expectPlaced(frmGame* window, const char* name, const Picture& held, int width, int height, Findings& found)
    {
        QWidget* bar = in(window, "fraInfo", found);
        QWidget* box = in(window, name, found);
        if (bar == nullptr || box == nullptr) return;
        const double scale = bar->width() / (11895.0 / 15.0);
        const double x = bar->x() + held.left * scale / 15.0;
        const double y = bar->y() + held.top * scale / 15.0;
        const bool placed = std::abs(box->x() - x) <= 1.5 && std::abs(box->y() - y) <= 1.5 &&
                            std::abs(box->width() - width * scale / 15.0) <= 1.5 &&
                            std::abs(box->height() - height * scale / 15.0) <= 1.5;
        std::ostringstream what;
        what << name << " stands at " << box->x() << "," << box->y() << " size " << box->width() << "x" << box->height()
             << ", the rules put it at " << x << "," << y << " size " << width * scale / 15.0 << "x"
             << height * scale / 15.0;
        found.expect(placed, what.str());
    }

    void check()
    {
        const GameState& s = state();
        Findings found;

        // Once the program has ended the rules show no window, and none may show.
        expectWindow(program_->startWindow(), s.startShown, "the start window", found);
        expectWindow(program_->gameWindow(), s.gameShown, "the game window", found);
        expectWindow(program_->resultWindow(), s.resultsShown, "the results window", found);
        expectWindow(program_->colourWindow(), s.colorShown, "the colour window", found);

        if (s.inPlay())
            found.expectEqual(s.ammo + s.shots, static_cast<int>(s.ammoLevel), "rounds left plus shots fired");

        if (frmStart* start = program_->startWindow()) {
            expectOneSelected(start, {"optDiff1", "optDiff2", "optDiff3"}, static_cast<int>(s.difficulty), found);
            const int ammo = s.ammoLevel == AmmoLevel::Rounds100 ? 0 : s.ammoLevel == AmmoLevel::Rounds80 ? 1 : 2;
            expectOneSelected(start, {"optAmmo1", "optAmmo2", "optAmmo3"}, ammo, found);
            expectText(start, "lblTitle", s.titleText, found);
            expectShown(start, "fraDiff", s.settingsShown, found);
            expectShown(start, "fraAmmo", s.settingsShown, found);
            expectShown(start, "cmdColor", s.colorButtonShown, found);
            expectShown(start, "cmdBegin", true, found);
            expectShown(start, "cmdCheat", true, found);
        }

        if (frmGame* game = program_->gameWindow()) {
            expectText(game, "lblHit", s.hitText, found);
            expectText(game, "lblTotal", s.shotText, found);
            expectText(game, "lblTime", s.timeText, found);
            expectText(game, "lblAmmo", s.ammoText, found);
            expectShown(game, "cmdClick", s.startButtonShown, found);
            expectEnabled(game, "cmdClick", s.startButtonEnabled, found);
            for (std::size_t i = 0; i < std::size(kTargetNames); ++i) {
                const TargetKind kind = kTargetKinds[i];
                expectShown(game, kTargetNames[i], s.target(kind).visible, found);
                expectPlaced(game, kTargetNames[i], s.target(kind), targetSpec(kind).width, targetSpec(kind).height,
                             found);
            }
            expectShown(game, "picBoom", s.picBoom.visible, found);
            expectShown(game, "picBoom2", s.picBoom2.visible, found);
            expectPlaced(game, "picBoom", s.picBoom, kBoomSize, kBoomSize, found);
            expectPlaced(game, "picBoom2", s.picBoom2, kBoomSize, kBoomSize, found);
            found.expectEqual(colourName(game->palette().color(game->backgroundRole())),
                              colourName(toQColor(s.gameBackground)), "the game window's background");
        } else {
            found.expect(!s.gameShown, "the game shows but there is no game window");
        }

        if (frmResult* result = program_->resultWindow()) {
            expectText(result, "lblHita", s.hitsResult, found);
            expectText(result, "lblMiss", s.missesResult, found);
            expectText(result, "lblper", s.percentResult, found);
            expectText(result, "lblRank", s.rankResult, found);
            expectText(result, "lblCode", s.codeResult, found);
            expectText(result, "lblCode2", s.tagResult, found);
            expectShown(result, "cmdCmd", s.resultsButtonShown, found);
            expectEnabled(result, "cmdPrint", s.printEnabled, found);
            expectShown(result, "cmdRetry", s.retryShown, found);
            expectEnabled(result, "cmdRetry", s.retryEnabled, found);
            expectShown(result, "cmdQuit", s.quitShown, found);
            expectEnabled(result, "cmdQuit", s.quitEnabled, found);
            expectShown(result, "cmdYes", s.yesShown, found);
            expectShown(result, "cmdNo", s.noShown, found);
            expectShown(result, "lblSure", s.sureShown, found);
        } else {
            found.expect(!s.resultsShown, "the results show but there is no results window");
        }

        if (frmChanges* colour = program_->colourWindow()) {
            if (QWidget* preview = in(colour, "lblPre", found))
                found.expectEqual(colourName(preview->palette().color(preview->backgroundRole())),
                                  colourName(paletteColour(s.backColor)), "the preview's colour");
        } else {
            found.expect(!s.colorShown, "the colour window should show but there is none");
        }

        if (!found.text().empty()) fail("the windows do not show the rules:\n" + found.text());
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
