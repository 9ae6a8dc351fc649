// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start window on screen: the title, "&Begin" in two steps, the settings frames and
// their options, and the hidden "&K" that reveals "&Alter Game Color".

#include <QAccessible>
#include <QFontInfo>
#include <QRadioButton>

#include "Fonts.h"
#include "ScreenWalk.h"

namespace {

const QColor kRed{0xFF, 0x00, 0x00};
const QColor kFrameColour{0xFF, 0xC0, 0x80};

const char* const kDifficultyOptions[] = {"optDiff1", "optDiff2", "optDiff3"};
const char* const kAmmoOptions[] = {"optAmmo1", "optAmmo2", "optAmmo3"};

}  // namespace

class StartWindow : public ScreenWalk {
protected:
    QWidget* start(const char* name) { return control(startWindow(), name); }
    bool shows(const char* name) { return ScreenWalk::shows(startWindow(), name); }

    /// The one checked option of the frame; a failure when none or several are.
    std::string checkedOption(const char* const (&options)[3])
    {
        std::string checked;
        int count = 0;
        for (const char* name : options) {
            auto* option = control<QRadioButton>(startWindow(), name);
            if (option != nullptr && option->isChecked()) {
                checked = name;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << "options checked in one frame";
        return checked;
    }
};

// The first view: a red window of its own size in the middle of the screen, with only
// the title and "&Begin".
TEST_F(StartWindow, FirstViewShowsOnlyTheTitleAndBegin)
{
    QWidget* window = startWindow();
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(isSmallWindow(window, "Let's Go!", {478, 420}, true));
    EXPECT_EQ(text(window, "lblTitle"), QStringLiteral("ZAPZORRO!"));
    EXPECT_TRUE(shows("lblTitle"));
    EXPECT_TRUE(shows("cmdBegin"));
    EXPECT_FALSE(shows("fraDiff"));
    EXPECT_FALSE(shows("fraAmmo"));
    EXPECT_FALSE(shows("cmdColor"));

    for (QPoint point : {QPoint(0, 0), QPoint(477, 0), QPoint(0, 419), QPoint(477, 419), QPoint(240, 200)})
        EXPECT_EQ(rgbText(pixel(window, point)), "#ff0000") << "at " << point.x() << "," << point.y();
    // The title is drawn on red, in the label's own red.
    EXPECT_EQ(rgbText(pixelOf(window, "lblTitle", {1, 1})), "#ff0000");
}

// Every control where the layout puts it, with its caption.
struct StartControl {
    const char* name;
    const char* container;
    const char* caption;
    TwipsPlace place;
};

void PrintTo(const StartControl& control, std::ostream* out)
{
    *out << control.name;
}

class StartLayout : public StartWindow, public testing::WithParamInterface<StartControl> {};

TEST_P(StartLayout, ControlStandsWhereTheLayoutPutsIt)
{
    const StartControl& expected = GetParam();
    // The frames and the colour button are laid out while they are hidden too.
    QWidget* widget = start(expected.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName().toStdString(), expected.container);
    EXPECT_EQ(widget->geometry(), expected.place.pixels());
    EXPECT_EQ(text(startWindow(), expected.name).toStdString(), expected.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, StartLayout,
    testing::Values(StartControl{"fraDiff", "frmStart", "Select Difficultly", {240, 1080, 2655, 2415}},
                    StartControl{"optDiff1", "fraDiff", "Easy", {240, 360, 2175, 375}},
                    StartControl{"optDiff2", "fraDiff", "Medium", {240, 1080, 2175, 375}},
                    StartControl{"optDiff3", "fraDiff", "Hard", {240, 1800, 2055, 375}},
                    StartControl{"fraAmmo", "frmStart", "Set Ammo Level", {3720, 1080, 2655, 2415}},
                    StartControl{"optAmmo1", "fraAmmo", "100 Rounds", {240, 360, 2175, 375}},
                    StartControl{"optAmmo2", "fraAmmo", "80 Rounds", {240, 1080, 2175, 375}},
                    StartControl{"optAmmo3", "fraAmmo", "60 Rounds", {240, 1800, 2175, 375}},
                    StartControl{"lblTitle", "frmStart", "ZAPZORRO!", {1320, 120, 4815, 735}},
                    StartControl{"cmdBegin", "frmStart", "&Begin", {2400, 4320, 2295, 855}},
                    StartControl{"cmdColor", "frmStart", "&Alter Game Color", {2400, 5280, 2295, 735}},
                    StartControl{"cmdCheat", "frmStart", "&K", {7200, 6120, 75, 195}}),
    NamedAfterTheControl{});

// The title is the only text of its own font: 24 point, centred; the rest is the
// toolkit's default.
TEST_F(StartWindow, TitleIsTwentyFourPointCentredAndTheRestInTheDefaultFont)
{
    auto* title = control<QLabel>(startWindow(), "lblTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font(), msSansSerif(24));
    EXPECT_TRUE(title->alignment().testFlag(Qt::AlignHCenter));
    for (const char* name : {"cmdBegin", "cmdColor", "fraDiff", "optDiff1", "optAmmo3"})
        EXPECT_EQ(start(name)->font(), QApplication::font(start(name))) << name;
}

// "MS Sans Serif" is drawn in Liberation Sans, the Windows font's metric twin, where it is
// installed (as the game's package and its build make sure), not in a later stand-in.
TEST_F(StartWindow, TitleIsDrawnInLiberationSans)
{
    auto* title = control<QLabel>(startWindow(), "lblTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(QFontInfo(title->font()).family().toStdString(), "Liberation Sans");
}

// The first "&Begin": "Choose Settings!" and the two frames side by side under the
// title, each filled with its light orange, Easy and 100 Rounds selected.
TEST_F(StartWindow, FirstBeginShowsTheSettingsSideBySideUnderTheTitle)
{
    pressBegin();
    QWidget* window = startWindow();
    EXPECT_EQ(text(window, "lblTitle"), QStringLiteral("Choose Settings!"));
    ASSERT_TRUE(shows("fraDiff"));
    ASSERT_TRUE(shows("fraAmmo"));
    EXPECT_TRUE(shows("cmdBegin"));
    EXPECT_FALSE(shows("cmdColor"));

    const QRect difficulty = start("fraDiff")->geometry();
    const QRect ammo = start("fraAmmo")->geometry();
    EXPECT_LT(difficulty.right(), ammo.left());
    EXPECT_EQ(difficulty.top(), ammo.top());
    EXPECT_GT(difficulty.top(), start("lblTitle")->geometry().bottom());

    EXPECT_EQ(checkedOption(kDifficultyOptions), "optDiff1");
    EXPECT_EQ(checkedOption(kAmmoOptions), "optAmmo1");

    // The frame and its options are one colour, inside and around the caption.
    for (const char* frame : {"fraDiff", "fraAmmo"}) {
        for (QPoint point : {QPoint(8, 40), QPoint(170, 150), QPoint(170, 2)})
            EXPECT_EQ(rgbText(pixelOf(window, frame, point)), "#ffc080") << frame << " at " << point.x() << "," << point.y();
    }
    for (const char* option : {"optDiff2", "optAmmo2"})
        EXPECT_EQ(rgbText(pixelOf(window, option, {140, 12})), "#ffc080") << option;
}

// A click on an option, or an arrow key moving the selection, chooses it; one option in
// each frame stays selected.
TEST_F(StartWindow, ChoosingAnOptionKeepsOneSelectedInEachFrame)
{
    pressBegin();
    click(start("optDiff3"));
    EXPECT_EQ(state().difficulty, Difficulty::Hard);
    click(start("optAmmo3"));
    EXPECT_EQ(state().ammoLevel, AmmoLevel::Rounds60);
    EXPECT_EQ(checkedOption(kDifficultyOptions), "optDiff3");
    EXPECT_EQ(checkedOption(kAmmoOptions), "optAmmo3");

    click(start("optDiff2"));
    EXPECT_EQ(state().difficulty, Difficulty::Medium);
    EXPECT_EQ(checkedOption(kDifficultyOptions), "optDiff2");

    QWidget* sixty = start("optAmmo3");
    sixty->setFocus();
    QTest::keyClick(sixty, Qt::Key_Up);
    EXPECT_EQ(state().ammoLevel, AmmoLevel::Rounds80);
    EXPECT_EQ(checkedOption(kAmmoOptions), "optAmmo2");
    EXPECT_EQ(checkedOption(kDifficultyOptions), "optDiff2");
}

// A screen reader's Toggle checks an option without a click; the rules hear it all the
// same. Every way of choosing reaches them once, as one event.
TEST_F(StartWindow, EveryWayOfChoosingReachesTheRulesOnce)
{
    pressBegin();
    int events = 0;
    QObject::connect(&program.session(), &Session::handled, [&events] { ++events; });
    const auto toggle = [](QWidget* option) {
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(option);
        ASSERT_NE(heard, nullptr);
        ASSERT_NE(heard->actionInterface(), nullptr);
        heard->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };

    toggle(start("optAmmo3"));
    EXPECT_EQ(state().ammoLevel, AmmoLevel::Rounds60);
    EXPECT_EQ(events, 1) << "after Toggle";
    toggle(start("optDiff2"));
    EXPECT_EQ(state().difficulty, Difficulty::Medium);

    click(start("optAmmo2"));
    EXPECT_EQ(state().ammoLevel, AmmoLevel::Rounds80);
    EXPECT_EQ(events, 3) << "after a click";

    QWidget* eighty = start("optAmmo2");
    eighty->setFocus();
    QTest::keyClick(eighty, Qt::Key_Up);
    EXPECT_EQ(state().ammoLevel, AmmoLevel::Rounds100);
    EXPECT_EQ(events, 4) << "after an arrow key";

    pressBegin();
    EXPECT_EQ(state().ammoLevel, AmmoLevel::Rounds100) << "\"&Begin\" keeps the choice";
    EXPECT_EQ(state().difficulty, Difficulty::Medium) << "\"&Begin\" keeps the choice";
}

// The selection follows the rules, not the last click: a choice set by the rules
// shows in its frame.
TEST_F(StartWindow, SelectionShowsTheChosenSettings)
{
    pressBegin();
    handle(&GameState::difficultyChosen, Difficulty::Hard);
    handle(&GameState::ammoLevelChosen, AmmoLevel::Rounds80);
    EXPECT_EQ(checkedOption(kDifficultyOptions), "optDiff3");
    EXPECT_EQ(checkedOption(kAmmoOptions), "optAmmo2");
}

// The second "&Begin" leaves the start window for the Ready screen.
TEST_F(StartWindow, SecondBeginOpensTheGameWindow)
{
    pressBegin();
    pressBegin();
    EXPECT_FALSE(startWindow()->isVisible());
    ASSERT_NE(gameWindow(), nullptr);
    EXPECT_TRUE(gameWindow()->isVisible());
    EXPECT_EQ(state().beginClicks, 0);
}

// "&K" lies beyond the client area's right edge: nothing of it is drawn and no click
// reaches it, yet Alt+K presses it and "&Alter Game Color" appears below "&Begin".
TEST_F(StartWindow, AltKPressesTheButtonBeyondTheEdgeAndRevealsTheColourButton)
{
    QWidget* window = startWindow();
    QWidget* cheat = start("cmdCheat");
    ASSERT_NE(cheat, nullptr);
    EXPECT_GE(cheat->x(), window->width());
    EXPECT_TRUE(cheat->isVisible());
    EXPECT_TRUE(cheat->visibleRegion().isEmpty());
    EXPECT_EQ(window->childAt(window->width() - 1, cheat->geometry().center().y()), nullptr);

    ASSERT_TRUE(pressAlt(window, 'k', [&] { return shows("cmdColor"); })) << "Alt+K did nothing";
    const QRect begin = start("cmdBegin")->geometry();
    const QRect colour = start("cmdColor")->geometry();
    EXPECT_GT(colour.top(), begin.bottom());
    EXPECT_EQ(colour.left(), begin.left());
    EXPECT_FALSE(shows("fraDiff")) << "the hidden button only reveals";
}

// Alt+A opens the colour window beside the start window, which stays usable: Alt+B
// still shows the settings.
TEST_F(StartWindow, AltAOpensTheColourWindowAndTheStartWindowStaysUsable)
{
    openColourWindow();
    EXPECT_TRUE(startWindow()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    pressBegin();
    EXPECT_TRUE(shows("fraDiff"));
    EXPECT_TRUE(colourWindow()->isVisible());
}

// Without "&K" first, Alt+A finds no visible button and opens nothing. Alt+B pressed
// after it takes effect after it, so by then Alt+A has done whatever it does.
TEST_F(StartWindow, AltAWithoutTheRevealOpensNothing)
{
    QTest::keyClick(startWindow(), 'a', Qt::AltModifier);
    pressBegin();
    EXPECT_EQ(colourWindow(), nullptr);
    EXPECT_FALSE(state().colorShown);
}

// The close box ends the program, as "Yes" does, and the window goes.
TEST_F(StartWindow, CloseBoxEndsTheProgram)
{
    EXPECT_FALSE(startWindow()->close()) << "the window stays until the program ends";
    EXPECT_EQ(desktop.calls, std::vector<std::string>{"quit"});
    EXPECT_TRUE(state().programEnded);
    EXPECT_FALSE(startWindow()->isVisible());
}

// Only the left button presses: a right, middle or side button's click, single or double,
// on "&Begin" (which would open the game window now), an option or "&Alter Game Color"
// does nothing.
struct StartPress {
    const char* name;
};

class OtherButtonOnTheStartWindow : public StartWindow,
                                    public testing::WithParamInterface<std::tuple<StartPress, OtherButton>> {};

TEST_P(OtherButtonOnTheStartWindow, DoesNothing)
{
    handle(&GameState::beginClicked);
    handle(&GameState::revealClicked);
    otherButtonChangesNothing(startWindow(), std::get<0>(GetParam()).name, std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Controls, OtherButtonOnTheStartWindow,
                         testing::Combine(testing::Values(StartPress{"cmdBegin"}, StartPress{"optDiff3"},
                                                          StartPress{"optAmmo3"}, StartPress{"cmdColor"}),
                                          testing::ValuesIn(kOtherButtons)),
                         NamedAfterTheControlAndTheButton{});
