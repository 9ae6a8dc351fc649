// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the keyboard stands at every step of a game, and what a screen reader is told of
// it: each window that shows takes the keyboard once, on the control the player goes on
// with; during play it stands on the play field; it never rests on a control that is
// hidden or disabled, and no focus is told of a control in a window that goes. A window
// hidden gives the keyboard back to the window the player returns to, with nothing of
// the desktop's to hand it on (offscreen, as on weston, a window that goes hands the
// keyboard to no other window).

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFocusEvent>
#include <QPointer>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ScreenWalk.h"

namespace {

std::string nameOf(const QObject* object)
{
    return object != nullptr ? object->objectName().toStdString() : std::string("(nothing)");
}

/// The focus changes a screen reader is told of, as Qt's accessibility bridge tells them
/// (offscreen there is no bridge to listen to): each control that takes the focus, and a
/// control whose focus is taken off to nowhere, which the bridge tells as a focus on that
/// control, and a reader then says. A window's losing the keyboard to another is not a
/// change within the game.
class FocusTold : public QObject {
public:
    FocusTold() { qApp->installEventFilter(this); }

    /// The controls told of since the last look, each marked "(hidden)" where the player
    /// cannot use it now or its window does not show.
    std::vector<std::string> since()
    {
        std::vector<std::string> names;
        for (const QPointer<QWidget>& widget : told_) {
            std::string name = nameOf(widget);
            if (widget == nullptr || !widget->isVisible() || !widget->isEnabled()) name += " (hidden)";
            names.push_back(name);
        }
        told_.clear();
        return names;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->isWindow()) return false;
        if (event->type() == QEvent::FocusIn) told_.emplace_back(widget);
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
            QApplication::focusWidget() == nullptr)
            told_.emplace_back(widget);
        return false;
    }

private:
    std::vector<QPointer<QWidget>> told_;
};

}  // namespace

class Focus : public ScreenWalk {
protected:
    FocusTold told;
};

namespace {

/// One step of the walk: what the player does, the window that then has the keyboard,
/// the control the focus stands on, and the focus changes a screen reader is told.
struct Step {
    const char* what;
    std::function<void()> act;
    std::function<QWidget*()> window;
    const char* focus;
    std::vector<std::string> told;
};

}  // namespace

TEST_F(Focus, StandsWhereThePlayerIsAtEveryStepAndIsToldOnce)
{
    const auto theStart = [this]() -> QWidget* { return startWindow(); };
    const auto theGame = [this]() -> QWidget* { return gameWindow(); };
    const auto theResults = [this]() -> QWidget* { return resultWindow(); };
    const auto theColours = [this]() -> QWidget* { return colourWindow(); };
    const auto on = [this](auto operation, auto... args) {
        return [this, operation, args...] { handle(operation, args...); };
    };
    const auto tabTo = [this](const char* name) {
        return [this, name] {
            QWidget* widget = control(startWindow(), name);
            ASSERT_NE(widget, nullptr);
            widget->setFocus(Qt::TabFocusReason);
        };
    };
    const auto lastRound = [this] {
        for (int rounds = state().ammo; rounds > 0 && state().gameShown; --rounds) handle(&GameState::backgroundClicked);
    };

    const std::vector<Step> walk{
        {"the first view", [] {}, theStart, "cmdBegin", {"cmdBegin"}},
        {"Begin", on(&GameState::beginClicked), theStart, "cmdBegin", {}},
        {"Tab to the ammunition", tabTo("optAmmo1"), theStart, "optAmmo1", {"optAmmo1"}},
        {"Alt+B from there", on(&GameState::beginClicked), theGame, "cmdClick", {"cmdClick"}},
        {"Click to Begin", on(&GameState::startClicked), theGame, "playField", {"playField"}},
        {"a hit", on(&GameState::targetClicked, TargetKind::Red), theGame, "playField", {}},
        {"the last round", lastRound, theResults, "cmdCmd", {"cmdCmd"}},
        {"Click for Results", on(&GameState::resultsClicked), theResults, "cmdRetry", {"cmdRetry"}},
        {"Quit", on(&GameState::quitClicked), theResults, "cmdNo", {"cmdNo"}},
        {"No", on(&GameState::noClicked), theResults, "cmdQuit", {"cmdQuit"}},
        {"Retry", on(&GameState::retryClicked), theStart, "cmdBegin", {"cmdBegin"}},
        {"Alt+K", on(&GameState::revealClicked), theStart, "cmdBegin", {}},
        {"Alt+A", on(&GameState::alterColorClicked), theColours, "cmdBlack", {"cmdBlack"}},
        {"a colour", on(&GameState::colorChosen, PaletteIndex{9}), theColours, "cmdBlack", {}},
        {"OK", on(&GameState::okClicked), theStart, "cmdBegin", {"cmdBegin"}},
        {"Alt+K, Alt+A again", [this] { handle(&GameState::revealClicked); handle(&GameState::alterColorClicked); },
         theColours, "cmdBlack", {"cmdBlack"}},
        {"Begin, Begin beside the colour window", [this] { handle(&GameState::beginClicked); handle(&GameState::beginClicked); },
         theGame, "cmdClick", {"cmdClick"}},
        {"a click on the colour window", [this] { colourWindow()->activateWindow(); }, theColours, "cmdBlack",
         {"cmdBlack"}},
        {"OK over the game window", on(&GameState::okClicked), theGame, "cmdClick", {"cmdClick"}},
    };

    for (const Step& step : walk) {
        SCOPED_TRACE(step.what);
        step.act();
        QWidget* window = step.window();
        ASSERT_NE(window, nullptr);
        // Nothing but the game (and the player's click) asks for a window to be made
        // active. (Qt counts a window active while a window over it has the keyboard.)
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            << "the window with the keyboard is " << nameOf(QApplication::activeWindow());
        QCoreApplication::processEvents();
        EXPECT_EQ(nameOf(QApplication::focusWidget()), step.focus);
        EXPECT_EQ(told.since(), step.told);
    }
}

// During play the field, where the keyboard stands, says the time and the rounds left as
// the info bar shows them at the moment it is asked; before play it says nothing more than
// its name, and takes no keyboard from "Click to Begin".
struct Moment {
    const char* name;
    int ticks;  // of the clock since "Click to Begin"
    int shots;  // on the open field
    const char* heard;
};

void PrintTo(const Moment& moment, std::ostream* out)
{
    *out << moment.name;
}

class PlayFieldHeard : public ScreenWalk, public testing::WithParamInterface<Moment> {};

TEST_P(PlayFieldHeard, SaysTheTimeAndTheRoundsLeftWhenAsked)
{
    const Moment& moment = GetParam();
    handle(&GameState::beginClicked);
    handle(&GameState::beginClicked);
    QWidget* field = control(gameWindow(), "playField");
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), "Play field");
    EXPECT_EQ(heard->text(QAccessible::Description).toStdString(), "") << "on the Ready screen";
    EXPECT_FALSE(heard->state().focusable) << "on the Ready screen";

    handle(&GameState::startClicked);
    for (int tick = 0; tick < moment.ticks; ++tick) handle(&GameState::clockTick);
    for (int shot = 0; shot < moment.shots; ++shot) handle(&GameState::backgroundClicked);
    ASSERT_TRUE(state().inPlay());
    EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), "Play field");
    EXPECT_EQ(heard->text(QAccessible::Description).toStdString(), moment.heard);
    EXPECT_TRUE(heard->state().focusable);
}

INSTANTIATE_TEST_SUITE_P(Moments, PlayFieldHeard,
                         testing::Values(Moment{"AtTheStart", 0, 0, "50.0 seconds and 100 rounds left"},
                                         Moment{"AfterThreeTicksAndAShot", 3, 1, "49.7 seconds and 99 rounds left"},
                                         Moment{"AtTheLastTickAndRound", 499, 99, "0.1 seconds and 1 round left"}),
                         NamedAfterTheControl());
