// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears: every control of the four windows has an accessible name,
// as Qt's accessibility hands it out. The colour buttons say their colour, the targets
// what they are, and the value labels their caption with the value they show now.

#include <QAccessible>
#include <QAccessibleInterface>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "PlayField.h"
#include "ScreenWalk.h"

namespace {

/// The name a screen reader is given for the control.
std::string accessibleName(QWidget* widget)
{
    if (widget == nullptr) return "(no control)";
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    if (interface == nullptr) return "(no accessible interface)";
    return interface->text(QAccessible::Name).toStdString();
}

struct Named {
    const char* name;  // the control
    const char* heard;
};

class AccessibleNames : public ScreenWalk {
protected:
    std::string heard(QWidget* window, const char* name) { return accessibleName(control(window, name)); }

    /// Every control of the window (every widget the game named) has a name to be heard.
    void expectEveryControlNamed(QWidget* window)
    {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(accessibleName(window).empty()) << window->objectName().toStdString();
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->objectName().isEmpty()) continue;  // Qt's own parts of a control
            EXPECT_FALSE(accessibleName(widget).empty())
                << widget->objectName().toStdString() << " in " << window->objectName().toStdString();
        }
    }
};

// The sixteen colour buttons have no caption; each is heard as its colour, from black
// to white in the order of the palette.
class ColourButtonNames : public AccessibleNames, public testing::WithParamInterface<Named> {};

TEST_P(ColourButtonNames, SayTheirColour)
{
    handle(&GameState::revealClicked);
    handle(&GameState::alterColorClicked);
    EXPECT_EQ(heard(colourWindow(), GetParam().name), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Palette, ColourButtonNames,
                         testing::Values(Named{"cmdBlack", "Black"}, Named{"cmdBlue", "Blue"},
                                         Named{"cmdGreen", "Green"}, Named{"cmdCyan", "Cyan"}, Named{"cmdRed", "Red"},
                                         Named{"cmdMagenta", "Magenta"}, Named{"cmdYellow", "Yellow"},
                                         Named{"cmdLGrey", "Light Grey"}, Named{"cmdGrey", "Grey"},
                                         Named{"cmdLBlue", "Light Blue"}, Named{"cmdLGreen", "Light Green"},
                                         Named{"cmdLCyan", "Light Cyan"}, Named{"cmdLRed", "Light Red"},
                                         Named{"cmdLMagenta", "Light Magenta"}, Named{"cmdLYellow", "Light Yellow"},
                                         Named{"cmdWhite", "White"}),
                         NamedAfterTheControl{});

// The preview says the colour it shows, and follows the choice.
TEST_F(AccessibleNames, PreviewSaysTheChosenColour)
{
    handle(&GameState::revealClicked);
    handle(&GameState::alterColorClicked);
    EXPECT_EQ(heard(colourWindow(), "lblPre"), "Preview: Black");
    click(control(colourWindow(), "cmdLCyan"));
    EXPECT_EQ(heard(colourWindow(), "lblPre"), "Preview: Light Cyan");
}

constexpr Named kFieldPictures[] = {
    {"picBoom", "Burst"},           {"picBoom2", "Dark burst"},      {"picRed", "Red target"},
    {"picBlue", "Blue target"},     {"picGreen", "Green target"},    {"picOrange", "Orange target"},
    {"picYellow", "Yellow target"},
};

/// The play field's pictures are painted, not widgets: a screen reader finds them as
/// the field's accessible children, each with its name, its place on the screen and
/// whether it shows, as the field draws it.
testing::AssertionResult readerFindsThePictures(frmGame* window)
{
    const PlayField& field = window->playField();
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(const_cast<PlayField*>(&field));
    if (canvas == nullptr) return testing::AssertionFailure() << "the play field has no accessible interface";
    if (canvas->text(QAccessible::Name) != QStringLiteral("Play field"))
        return testing::AssertionFailure() << "the play field is heard as " << canvas->text(QAccessible::Name).toStdString();
    if (canvas->childCount() != static_cast<int>(std::size(kFieldPictures)))
        return testing::AssertionFailure() << canvas->childCount() << " accessible children on the field";
    for (const Named& picture : kFieldPictures) {
        QAccessibleInterface* found = nullptr;
        for (int i = 0; i < canvas->childCount(); ++i) {
            QAccessibleInterface* child = canvas->child(i);
            if (child != nullptr && child->text(QAccessible::Name) == QString::fromLatin1(picture.heard)) found = child;
        }
        if (found == nullptr) return testing::AssertionFailure() << "no child heard as \"" << picture.heard << "\"";
        if (found->parent() != canvas || canvas->indexOfChild(found) < 0)
            return testing::AssertionFailure() << picture.heard << " does not lead back to the field";
        if (found->role() != QAccessible::Graphic) return testing::AssertionFailure() << picture.heard << " is no graphic";
        const PlayField::Shown drawn = *field.picture(picture.name);
        const QRect onScreen(field.mapToGlobal(drawn.rect.topLeft()), drawn.rect.size());
        if (found->rect() != onScreen)
            return testing::AssertionFailure() << picture.heard << " is said to stand at " << found->rect().x() << ","
                                               << found->rect().y() << ", drawn at " << onScreen.x() << "," << onScreen.y();
        if (found->state().invisible == drawn.visible)
            return testing::AssertionFailure() << picture.heard << (drawn.visible ? " shows but is said to be invisible"
                                                                                   : " is hidden but said to show");
        // A reader that asks what lies at the middle of a picture that shows finds it,
        // unless a picture above covers that point.
        if (drawn.visible && field.pictureAt(drawn.rect.center()) == std::string(picture.name) &&
            canvas->childAt(onScreen.center().x(), onScreen.center().y()) != found)
            return testing::AssertionFailure() << picture.heard << " is not found at its middle";
    }
    return testing::AssertionSuccess();
}

// The targets and the bursts are heard as what they are, where they stand, and only
// while they show; the value labels as their caption and what they show, on the Ready
// screen, at the start and after a tick and a hit.
TEST_F(AccessibleNames, GameWindowSaysTargetsAndValues)
{
    handle(&GameState::beginClicked);
    handle(&GameState::beginClicked);
    frmGame* window = gameWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(readerFindsThePictures(window)) << "on the Ready screen";
    EXPECT_EQ(heard(window, "lblHit"), "Hits scored: READY?");

    handle(&GameState::startClicked);
    EXPECT_EQ(heard(window, "lblHit"), "Hits scored: 0");
    EXPECT_EQ(heard(window, "lblTotal"), "Total shots: 0");
    EXPECT_EQ(heard(window, "lblTime"), "Time remaining: 50.0 seconds");
    EXPECT_EQ(heard(window, "lblAmmo"), "Ammo remaining: 100");

    EXPECT_TRUE(readerFindsThePictures(window)) << "at the start of the game";

    handle(&GameState::clockTick);  // the time is written with a leading space from now on
    handle(&GameState::targetClicked, TargetKind::Red);
    EXPECT_TRUE(readerFindsThePictures(window)) << "with the burst where red was";
    handle(&GameState::targetTick, TargetKind::Blue);
    EXPECT_TRUE(readerFindsThePictures(window)) << "after a jump";
    EXPECT_EQ(heard(window, "lblTime"), "Time remaining: 49.9 seconds");
    EXPECT_EQ(heard(window, "lblHit"), "Hits scored: 1");
    EXPECT_EQ(heard(window, "lblTotal"), "Total shots: 1");
    EXPECT_EQ(heard(window, "lblAmmo"), "Ammo remaining: 99");
    EXPECT_EQ(heard(window, "Label1"), "HITS SCORED");
}

// The results are heard as their heading and value; before "Click for Results" only the
// heading.
TEST_F(AccessibleNames, ResultsWindowSaysEachResultWithItsHeading)
{
    handle(&GameState::beginClicked);
    handle(&GameState::beginClicked);
    ASSERT_NO_FATAL_FAILURE(playToTheEnd(12));
    QWidget* window = resultWindow();
    EXPECT_EQ(heard(window, "lblHita"), "Hits");
    EXPECT_EQ(heard(window, "cmdCmd"), "Click for Results");

    handle(&GameState::resultsClicked);
    EXPECT_EQ(heard(window, "lblHita"), "Hits: 12");
    EXPECT_EQ(heard(window, "lblMiss"), "Misses: 88");
    EXPECT_EQ(heard(window, "lblper"), "Success: -18%");
    EXPECT_EQ(heard(window, "lblRank"), "Rank");  // no rank below zero
    EXPECT_EQ(heard(window, "lblCode2"), "Difficulty tag: " + text(window, "lblCode2").toStdString());
}

/// The names of the accessible children a reader is offered for the widget.
std::vector<std::string> childrenHeard(QWidget* widget)
{
    std::vector<std::string> names;
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    for (int i = 0; interface != nullptr && i < interface->childCount(); ++i)
        if (QAccessibleInterface* child = interface->child(i)) names.push_back(child->text(QAccessible::Name).toStdString());
    return names;
}

QAccessible::Role roleOf(QWidget* widget)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    return interface != nullptr ? interface->role() : QAccessible::NoRole;
}

std::string described(QWidget* widget)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    return interface != nullptr ? interface->text(QAccessible::Description).toStdString() : "(no accessible interface)";
}

// The windows are heard as windows and the info bar as a group within one; the hidden
// "&K" and the "%" that the percentage's name already says are not offered at all.
TEST_F(AccessibleNames, WindowsAreHeardAsWindowsWithoutWhatIsHiddenOrSaidTwice)
{
    handle(&GameState::revealClicked);
    handle(&GameState::alterColorClicked);
    handle(&GameState::beginClicked);
    handle(&GameState::beginClicked);
    ASSERT_NO_FATAL_FAILURE(playToTheEnd(12));
    handle(&GameState::resultsClicked);
    EXPECT_EQ(roleOf(startWindow()), QAccessible::Window);
    EXPECT_EQ(roleOf(gameWindow()), QAccessible::Window);
    EXPECT_EQ(roleOf(resultWindow()), QAccessible::Window);
    EXPECT_EQ(roleOf(colourWindow()), QAccessible::Dialog);
    EXPECT_EQ(roleOf(control(gameWindow(), "fraInfo")), QAccessible::Grouping);

    const std::vector<std::string> start = childrenHeard(startWindow());
    EXPECT_EQ(std::count(start.begin(), start.end(), "K"), 0) << "the hidden K button is offered";
    EXPECT_EQ(std::count(start.begin(), start.end(), "Begin"), 1);
    const std::vector<std::string> results = childrenHeard(resultWindow());
    EXPECT_EQ(std::count(results.begin(), results.end(), "%"), 0) << "the percent sign is said twice";
    EXPECT_EQ(std::count(results.begin(), results.end(), "Success: -18%"), 1);
}

// A description says the same as the name, or what the name leaves out: "Light Red"
// keeps its tooltip "Red" but is not described so; "Retry" tells the results once they
// are in, and "Yes" and "No" the question they answer.
TEST_F(AccessibleNames, DescriptionsAgreeWithTheNamesAndTellWhatIsAsked)
{
    handle(&GameState::revealClicked);
    handle(&GameState::alterColorClicked);
    QWidget* lightRed = control(colourWindow(), "cmdLRed");
    ASSERT_NE(lightRed, nullptr);
    EXPECT_EQ(lightRed->toolTip(), "Red");
    EXPECT_EQ(described(lightRed), heard(colourWindow(), "cmdLRed"));

    handle(&GameState::okClicked);
    handle(&GameState::beginClicked);
    handle(&GameState::beginClicked);
    ASSERT_NO_FATAL_FAILURE(playToTheEnd(12));
    QWidget* window = resultWindow();
    EXPECT_EQ(described(control(window, "cmdRetry")), "");
    handle(&GameState::resultsClicked);
    EXPECT_EQ(described(control(window, "cmdRetry")),
              "Hits: 12. Misses: 88. Success: -18%. Rank: none. Code: none.");
    handle(&GameState::quitClicked);
    EXPECT_EQ(described(control(window, "cmdNo")), "ARE YOU SURE?");
    EXPECT_EQ(described(control(window, "cmdYes")), "ARE YOU SURE?");
}

// Nothing the player can reach is silent, in any of the four windows.
TEST_F(AccessibleNames, EveryControlOfEveryWindowHasOne)
{
    handle(&GameState::revealClicked);
    handle(&GameState::alterColorClicked);
    handle(&GameState::okClicked);
    handle(&GameState::beginClicked);
    handle(&GameState::beginClicked);
    ASSERT_NO_FATAL_FAILURE(playToTheEnd(3));
    handle(&GameState::resultsClicked);
    for (QWidget* window : {static_cast<QWidget*>(startWindow()), static_cast<QWidget*>(gameWindow()),
                            static_cast<QWidget*>(resultWindow()), static_cast<QWidget*>(colourWindow())})
        expectEveryControlNamed(window);
}

}  // namespace
