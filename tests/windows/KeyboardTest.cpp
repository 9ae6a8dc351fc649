// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's keys in every window: Enter and Return press the focused button as Space
// and a click do, Escape answers "No" to "ARE YOU SURE?" and closes the colour window as
// "OK" does, the arrows move through the colour grid by rows and columns, and Tab runs
// through each window in reading order.

#include <QKeyEvent>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ScreenWalk.h"

namespace {

/// Where the player stands when the key is pressed.
enum class Step {
    Title,      // the first view: the title and "&Begin"
    Settings,   // after the first "&Begin" and Alt+K: the frames and "&Alter Game Color"
    Ready,      // the game window's "Click to Begin"
    GameOver,   // the results window right after a game of 70 hits
    Results,    // after "Click for Results"
    Question,   // after "Quit": "ARE YOU SURE?"
    Colours,    // the colour window, opened from the start window
};

const char* nameOf(Step step)
{
    switch (step) {
    case Step::Title: return "Title";
    case Step::Settings: return "Settings";
    case Step::Ready: return "Ready";
    case Step::GameOver: return "GameOver";
    case Step::Results: return "Results";
    case Step::Question: return "Question";
    case Step::Colours: return "Colours";
    }
    return "?";
}

using Outcome = bool (*)(const GameState& state, const std::vector<std::string>& desktopCalls);

struct Key {
    const char* name;
    Qt::Key code;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

void PrintTo(const Key& key, std::ostream* out)
{
    *out << key.name;
}

// Return on the main keyboard, Enter on the keypad (which comes with the keypad's
// modifier), and Space, which pressed buttons before and must go on doing so.
const Key kPressKeys[] = {{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                          {"Space", Qt::Key_Space}};

}  // namespace

/// The program walked to a step through the event path, and keys pressed on the control
/// the focus stands on, as the player presses them.
class Keyboard : public ScreenWalk {
protected:
    void goTo(Step step)
    {
        switch (step) {
        case Step::Title:
            break;
        case Step::Settings:
            handle(&GameState::beginClicked);
            handle(&GameState::revealClicked);
            break;
        case Step::Ready:
            handle(&GameState::beginClicked);
            handle(&GameState::beginClicked);
            break;
        case Step::GameOver:
        case Step::Results:
        case Step::Question:
            handle(&GameState::beginClicked);
            handle(&GameState::beginClicked);
            ASSERT_NO_FATAL_FAILURE(playToTheEnd(70));
            if (step != Step::GameOver) handle(&GameState::resultsClicked);
            if (step == Step::Question) handle(&GameState::quitClicked);
            break;
        case Step::Colours:
            handle(&GameState::revealClicked);
            handle(&GameState::alterColorClicked);
            break;
        }
        window_ = windowOf(step);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(window_->isVisible());
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
        QObject::connect(&program.session(), &Session::handled, [this] { ++events_; });
    }

    QWidget* windowOf(Step step)
    {
        switch (step) {
        case Step::Title:
        case Step::Settings: return startWindow();
        case Step::Ready: return gameWindow();
        case Step::GameOver:
        case Step::Results:
        case Step::Question: return resultWindow();
        case Step::Colours: return colourWindow();
        }
        return nullptr;
    }

    /// The control takes the focus, and the key goes to it.
    void press(const char* name, const Key& key)
    {
        QWidget* widget = control(window_, name);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << name << " cannot take the focus";
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused(), name);
        QTest::keyClick(widget, key.code, key.modifiers);
    }

    std::string focused() const
    {
        QWidget* widget = window_->focusWidget();
        return widget != nullptr ? widget->objectName().toStdString() : std::string("(nothing)");
    }

    QWidget* window_ = nullptr;
    int events_ = 0;  // events the game handled since the step was reached
};

// Enter, Return and Space each press the focused button of every window, once, and do
// what its click does.
struct Press {
    Step step;
    const char* name;
    Outcome outcome;
};

void PrintTo(const Press& press, std::ostream* out)
{
    *out << nameOf(press.step) << " " << press.name;
}

class KeyOnAButton : public Keyboard, public testing::WithParamInterface<std::tuple<Press, Key>> {};

TEST_P(KeyOnAButton, PressesItOnceAsItsClickDoes)
{
    const auto& [pressed, key] = GetParam();
    ASSERT_NO_FATAL_FAILURE(goTo(pressed.step));
    ASSERT_NO_FATAL_FAILURE(press(pressed.name, key));
    EXPECT_EQ(events_, 1);
    EXPECT_TRUE(pressed.outcome(state(), desktop.calls)) << describe(state());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, KeyOnAButton,
    testing::Combine(
        testing::Values(
            Press{Step::Title, "cmdBegin", [](const GameState& s, const auto&) { return s.settingsShown; }},
            Press{Step::Settings, "cmdBegin", [](const GameState& s, const auto&) { return s.gameShown; }},
            Press{Step::Settings, "cmdColor", [](const GameState& s, const auto&) { return s.colorShown; }},
            Press{Step::Ready, "cmdClick", [](const GameState& s, const auto&) { return s.inPlay(); }},
            Press{Step::GameOver, "cmdCmd", [](const GameState& s, const auto&) { return !s.hitsResult.empty(); }},
            Press{Step::Results, "cmdRetry", [](const GameState& s, const auto&) { return s.startShown && !s.resultsShown; }},
            Press{Step::Results, "cmdPrint",
                  [](const GameState&, const auto& calls) { return calls == std::vector<std::string>{"print"}; }},
            Press{Step::Results, "cmdQuit", [](const GameState& s, const auto&) { return s.sureShown; }},
            Press{Step::Question, "cmdYes", [](const GameState& s, const auto&) { return s.programEnded; }},
            Press{Step::Question, "cmdNo", [](const GameState& s, const auto&) { return !s.sureShown && s.quitShown; }},
            Press{Step::Colours, "cmdLRed", [](const GameState& s, const auto&) { return s.backColor == 12 && s.colorShown; }},
            Press{Step::Colours, "cmdOK", [](const GameState& s, const auto&) { return !s.colorShown; }}),
        testing::ValuesIn(kPressKeys)),
    [](const testing::TestParamInfo<std::tuple<Press, Key>>& tested) {
        const Press& pressed = std::get<0>(tested.param);
        return std::string(nameOf(pressed.step)) + "_" + pressed.name + "_" + std::get<1>(tested.param).name;
    });

// Enter held down presses once: "Quit" asks, and the key's repeats on "No", where the
// focus has gone, do not answer the question.
TEST_F(Keyboard, EnterHeldDownPressesOnce)
{
    ASSERT_NO_FATAL_FAILURE(goTo(Step::Results));
    QWidget* quit = control(window_, "cmdQuit");
    quit->setFocus(Qt::TabFocusReason);
    QTest::keyPress(quit, Qt::Key_Return);
    ASSERT_EQ(focused(), "cmdNo");
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(control(window_, "cmdNo"), &again);
    }
    QTest::keyRelease(control(window_, "cmdNo"), Qt::Key_Return);
    EXPECT_EQ(events_, 1);
    EXPECT_TRUE(state().sureShown);
}

// Escape answers "ARE YOU SURE?" as "No" does, wherever the focus stands, and closes the
// colour window as "OK" does, the colour chosen; elsewhere it changes nothing.
struct Escape {
    Step step;
    const char* focused;
    Outcome outcome;  // null: nothing happens
};

void PrintTo(const Escape& escape, std::ostream* out)
{
    *out << nameOf(escape.step) << " " << escape.focused;
}

class EscapeKey : public Keyboard, public testing::WithParamInterface<Escape> {};

TEST_P(EscapeKey, AnswersNoOrClosesOrChangesNothing)
{
    const Escape& escape = GetParam();
    ASSERT_NO_FATAL_FAILURE(goTo(escape.step));
    if (escape.step == Step::Colours) handle(&GameState::colorChosen, PaletteIndex{9});
    events_ = 0;
    const std::string before = describe(state());
    ASSERT_NO_FATAL_FAILURE(press(escape.focused, {"Escape", Qt::Key_Escape}));
    if (escape.outcome == nullptr) {
        EXPECT_EQ(events_, 0);
        EXPECT_EQ(describe(state()), before);
    } else {
        EXPECT_EQ(events_, 1);
        EXPECT_TRUE(escape.outcome(state(), desktop.calls)) << describe(state());
    }
}

namespace {

bool answeredNo(const GameState& s, const std::vector<std::string>& calls)
{
    return !s.sureShown && s.retryShown && s.quitShown && !s.programEnded &&
           calls == std::vector<std::string>{"beep"};
}

bool closedAsOk(const GameState& s, const std::vector<std::string>&)
{
    return !s.colorShown && s.startShown && s.backColor == 9;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Windows, EscapeKey,
                         testing::Values(Escape{Step::Question, "cmdNo", answeredNo},
                                         Escape{Step::Question, "cmdYes", answeredNo},
                                         Escape{Step::Question, "cmdPrint", answeredNo},
                                         Escape{Step::Colours, "cmdWhite", closedAsOk},
                                         Escape{Step::Colours, "cmdOK", closedAsOk},
                                         Escape{Step::Results, "cmdQuit", nullptr},
                                         Escape{Step::GameOver, "cmdCmd", nullptr},
                                         Escape{Step::Title, "cmdBegin", nullptr},
                                         Escape{Step::Settings, "cmdColor", nullptr},
                                         Escape{Step::Ready, "cmdClick", nullptr}),
                         [](const testing::TestParamInfo<Escape>& tested) {
                             return std::string(nameOf(tested.param.step)) + "_" + tested.param.focused;
                         });

// The arrows move the focus through the colour grid by rows and columns, and stop at its
// edges; they choose no colour.
struct Arrow {
    const char* from;
    Key key;
    const char* to;
};

void PrintTo(const Arrow& arrow, std::ostream* out)
{
    *out << arrow.key.name << " from " << arrow.from;
}

class ArrowInTheColourGrid : public Keyboard, public testing::WithParamInterface<Arrow> {};

TEST_P(ArrowInTheColourGrid, MovesToTheNeighbourOrStaysAtTheEdge)
{
    const Arrow& arrow = GetParam();
    ASSERT_NO_FATAL_FAILURE(goTo(Step::Colours));
    ASSERT_NO_FATAL_FAILURE(press(arrow.from, arrow.key));
    EXPECT_EQ(focused(), arrow.to);
    EXPECT_EQ(events_, 0);
    EXPECT_EQ(state().backColor, 0);
}

const Key kDown{"Down", Qt::Key_Down};
const Key kUp{"Up", Qt::Key_Up};
const Key kLeft{"Left", Qt::Key_Left};
const Key kRight{"Right", Qt::Key_Right};

INSTANTIATE_TEST_SUITE_P(Grid, ArrowInTheColourGrid,
                         testing::Values(Arrow{"cmdBlack", kDown, "cmdRed"}, Arrow{"cmdBlack", kRight, "cmdCyan"},
                                         Arrow{"cmdBlack", kUp, "cmdBlack"}, Arrow{"cmdBlack", kLeft, "cmdBlack"},
                                         Arrow{"cmdMagenta", kDown, "cmdYellow"}, Arrow{"cmdMagenta", kUp, "cmdCyan"},
                                         Arrow{"cmdMagenta", kLeft, "cmdRed"}, Arrow{"cmdMagenta", kRight, "cmdLBlue"},
                                         Arrow{"cmdLRed", kDown, "cmdLMagenta"}, Arrow{"cmdLRed", kRight, "cmdLRed"},
                                         Arrow{"cmdRed", kLeft, "cmdRed"}, Arrow{"cmdLMagenta", kRight, "cmdLMagenta"},
                                         Arrow{"cmdBlue", kDown, "cmdBlue"}, Arrow{"cmdBlue", kRight, "cmdGrey"},
                                         Arrow{"cmdWhite", kDown, "cmdWhite"}, Arrow{"cmdWhite", kUp, "cmdLYellow"},
                                         Arrow{"cmdWhite", kLeft, "cmdLCyan"},
                                         Arrow{"cmdLCyan", {"KeypadDown", Qt::Key_Down, Qt::KeypadModifier}, "cmdLCyan"},
                                         Arrow{"cmdLGrey", {"KeypadDown", Qt::Key_Down, Qt::KeypadModifier}, "cmdLBlue"}),
                         [](const testing::TestParamInfo<Arrow>& tested) {
                             return std::string(tested.param.key.name) + "_from_" + tested.param.from;
                         });

// Tab runs through each window's controls in reading order, left to right and top to
// bottom, and Shift+Tab back; an option frame is one stop, at its selected option.
struct TabOrder {
    Step step;
    std::vector<const char*> order;
};

void PrintTo(const TabOrder& tabs, std::ostream* out)
{
    *out << nameOf(tabs.step);
}

class TabKey : public Keyboard, public testing::WithParamInterface<TabOrder> {};

TEST_P(TabKey, RunsInReadingOrder)
{
    const TabOrder& tabs = GetParam();
    ASSERT_NO_FATAL_FAILURE(goTo(tabs.step));
    control(window_, tabs.order.front())->setFocus(Qt::TabFocusReason);
    std::vector<std::string> forward{focused()};
    for (std::size_t stop = 0; stop < tabs.order.size(); ++stop) {
        QTest::keyClick(window_->focusWidget(), Qt::Key_Tab);
        forward.push_back(focused());
    }
    std::vector<std::string> expected(tabs.order.begin(), tabs.order.end());
    expected.push_back(tabs.order.front());
    EXPECT_EQ(forward, expected) << "Tab, round the window";

    std::vector<std::string> back{focused()};
    for (std::size_t stop = 0; stop < tabs.order.size(); ++stop) {
        QTest::keyClick(window_->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back.push_back(focused());
    }
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(back, expected) << "Shift+Tab, round the window";
    EXPECT_EQ(events_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TabKey,
    testing::Values(TabOrder{Step::Settings, {"optDiff1", "optAmmo1", "cmdBegin", "cmdColor"}},
                    TabOrder{Step::Results, {"cmdRetry", "cmdPrint", "cmdQuit"}},
                    TabOrder{Step::Question, {"cmdYes", "cmdPrint", "cmdNo"}},
                    TabOrder{Step::Colours,
                             {"cmdBlack", "cmdCyan", "cmdLGrey", "cmdLRed", "cmdRed", "cmdMagenta", "cmdLBlue",
                              "cmdLMagenta", "cmdGreen", "cmdYellow", "cmdLGreen", "cmdLYellow", "cmdBlue", "cmdGrey",
                              "cmdLCyan", "cmdWhite", "cmdOK"}}),
    [](const testing::TestParamInfo<TabOrder>& tested) { return std::string(nameOf(tested.param.step)); });

// An option chosen while the focus is elsewhere (a screen reader's Toggle, which moves no
// focus) is where Tab comes into its frame, as on every desktop: not the option that last
// had the focus.
TEST_F(Keyboard, TabComesIntoAnOptionFrameAtItsChosenOption)
{
    goTo(Step::Settings);
    handle(&GameState::difficultyChosen, Difficulty::Hard);
    handle(&GameState::ammoLevelChosen, AmmoLevel::Rounds60);
    QWidget* window = windowOf(Step::Settings);
    control(window, "cmdColor")->setFocus(Qt::TabFocusReason);
    std::vector<QString> reached;
    for (int tab = 0; tab < 2; ++tab) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        reached.push_back(window->focusWidget()->objectName());
    }
    EXPECT_EQ(reached, (std::vector<QString>{"optDiff3", "optAmmo3"}));
}
