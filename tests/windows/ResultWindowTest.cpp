// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The results window on screen: what shows right after a game, the values after
// "Click for Results", "Quit" with "Yes" and "No" in the places of "Retry" and "Quit",
// printing, "Retry" and a second game.

#include "Fonts.h"
#include "ScreenWalk.h"
#include "SystemColours.h"

namespace {

const char* const kHeadings[] = {"lblU", "Label1", "Label8", "Label4", "Label7", "Label5", "Label2"};
const char* const kValues[] = {"lblHita", "lblMiss", "lblper", "lblRank", "lblCode", "lblCode2"};

}  // namespace

/// The results window after a game of 100 rounds with 70 hits.
class ResultWindow : public ScreenWalk {
protected:
    void SetUp() override
    {
        ScreenWalk::SetUp();
        handle(&GameState::beginClicked);
        handle(&GameState::beginClicked);
        ASSERT_NO_FATAL_FAILURE(playToTheEnd(70));
    }

    QWidget* result(const char* name) { return control(resultWindow(), name); }
    bool shows(const char* name) { return ScreenWalk::shows(resultWindow(), name); }
    bool enabled(const char* name) { return ScreenWalk::enabled(resultWindow(), name); }
    std::string text(const char* name) { return ScreenWalk::text(resultWindow(), name).toStdString(); }
};

// Right after a game: the headings, the empty value labels, "Click for Results" and
// the disabled "Retry", "Print Results" and "Quit"; nothing of the question.
TEST_F(ResultWindow, RightAfterAGameOnlyTheHeadingsAndClickForResultsShow)
{
    QWidget* window = resultWindow();
    EXPECT_TRUE(isSmallWindow(window, "Results!", {497, 450}, true));
    EXPECT_FALSE(gameWindow()->isVisible());

    for (const char* name : kHeadings) EXPECT_TRUE(shows(name)) << name;
    EXPECT_TRUE(shows("Label3"));
    for (const char* name : kValues) {
        EXPECT_TRUE(shows(name)) << name;
        EXPECT_EQ(text(name), "") << name;
    }
    EXPECT_TRUE(shows("cmdCmd"));
    EXPECT_TRUE(enabled("cmdCmd"));
    for (const char* name : {"cmdRetry", "cmdPrint", "cmdQuit"}) {
        EXPECT_TRUE(shows(name)) << name;
        EXPECT_FALSE(enabled(name)) << name;
    }
    for (const char* name : {"lblSure", "cmdYes", "cmdNo"}) EXPECT_FALSE(shows(name)) << name;
}

// The window is blue; headings write on blue and values on cyan, every label in the
// desktop's highlight-text colour.
TEST_F(ResultWindow, HeadingsOnBlueValuesOnCyanAllInTheHighlightTextColour)
{
    QWidget* window = resultWindow();
    for (QPoint point : {QPoint(0, 0), QPoint(496, 0), QPoint(0, 449), QPoint(496, 449), QPoint(40, 100)})
        EXPECT_EQ(rgbText(pixel(window, point)), "#0000c0") << "at " << point.x() << "," << point.y();
    for (const char* name : kValues) EXPECT_EQ(rgbText(pixelOf(window, name, {2, 2})), "#00ffff") << name;
    EXPECT_EQ(rgbText(pixelOf(window, "Label3", {45, 2})), "#00ffff");
    for (const char* name : kHeadings) EXPECT_EQ(rgbText(pixelOf(window, name, {1, 1})), "#0000c0") << name;

    const std::string highlight = rgbText(highlightTextColour());
    for (QLabel* label : window->findChildren<QLabel*>())
        EXPECT_EQ(rgbText(label->palette().color(QPalette::WindowText)), highlight) << label->objectName().toStdString();

    // The credit line is drawn, centred: its text has highlight pixels left and right of its middle.
    QWidget* credit = result("Label2");
    const QImage image = window->grab(credit->geometry()).toImage();
    int left = 0, right = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (rgbText(image.pixelColor(x, y)) == highlight) (x < image.width() / 2 ? left : right) += 1;
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
}

// Every control where the layout puts it, with its caption, font and alignment.
struct ResultControl {
    const char* name;
    const char* caption;  // "" for a value label, null for the credit line of our own wording
    TwipsPlace place;
    double points;  // 0: a button, in the default font
    bool bold;
    Qt::Alignment alignment;
};

void PrintTo(const ResultControl& control, std::ostream* out)
{
    *out << control.name;
}

class ResultLayout : public ResultWindow, public testing::WithParamInterface<ResultControl> {};

TEST_P(ResultLayout, ControlStandsWhereTheLayoutPutsIt)
{
    const ResultControl& expected = GetParam();
    QWidget* widget = result(expected.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), resultWindow());
    EXPECT_EQ(widget->geometry(), expected.place.pixels());
    if (expected.caption != nullptr) {
        EXPECT_EQ(text(expected.name), expected.caption);
    } else {
        EXPECT_NE(text(expected.name), "") << "the credit line says something";
    }
    if (expected.points == 0) {
        EXPECT_EQ(widget->font(), QApplication::font(widget));
        return;
    }
    EXPECT_EQ(widget->font(), msSansSerif(expected.points, expected.bold));
    auto* label = qobject_cast<QLabel*>(widget);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, expected.alignment);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ResultLayout,
    testing::Values(ResultControl{"lblU", "See how well you did!", {1680, 240, 3735, 615}, 18, false, Qt::AlignLeft},
                    ResultControl{"Label1", "HITS", {720, 1320, 2295, 495}, 18, false, Qt::AlignHCenter},
                    ResultControl{"lblHita", "", {720, 1800, 2295, 495}, 18, false, Qt::AlignLeft},
                    ResultControl{"Label8", "MISSES", {4560, 1320, 2295, 495}, 18, false, Qt::AlignHCenter},
                    ResultControl{"lblMiss", "", {4560, 1800, 2295, 495}, 18, false, Qt::AlignLeft},
                    ResultControl{"cmdCmd", "Click for Results", {2760, 2280, 2055, 855}, 0, false, {}},
                    ResultControl{"Label4", "SUCCESS", {120, 3000, 2295, 495}, 18, false, Qt::AlignHCenter},
                    ResultControl{"lblper", "", {120, 3360, 1575, 495}, 18, false, Qt::AlignRight},
                    ResultControl{"Label3", "%", {1680, 3360, 735, 495}, 18, false, Qt::AlignLeft},
                    ResultControl{"Label7", "RANK", {5040, 3000, 2295, 495}, 18, false, Qt::AlignHCenter},
                    ResultControl{"lblRank", "", {5040, 3480, 2295, 495}, 18, false, Qt::AlignHCenter},
                    ResultControl{"Label5", "Code", {2520, 3600, 2415, 495}, 18, false, Qt::AlignHCenter},
                    ResultControl{"lblCode", "", {2160, 4080, 2415, 495}, 18, false, Qt::AlignRight},
                    ResultControl{"lblCode2", "", {4560, 4080, 735, 495}, 18, false, Qt::AlignLeft},
                    ResultControl{"lblSure", "ARE YOU SURE?", {2040, 4560, 3135, 495}, 18, false, Qt::AlignLeft},
                    ResultControl{"cmdRetry", "Retry", {120, 5280, 2055, 855}, 0, false, {}},
                    ResultControl{"cmdYes", "Yes", {120, 5280, 2055, 855}, 0, false, {}},
                    ResultControl{"cmdPrint", "Print Results", {2520, 5280, 2055, 855}, 0, false, {}},
                    ResultControl{"cmdQuit", "Quit", {4920, 5280, 2055, 855}, 0, false, {}},
                    ResultControl{"cmdNo", "No", {4920, 5280, 2055, 855}, 0, false, {}},
                    ResultControl{"Label2", nullptr, {120, 6240, 7215, 375}, 12, true, Qt::AlignHCenter}),
    NamedAfterTheControl{});

// Each text is drawn whole inside its label, so nothing of a caption is cut off.
TEST_F(ResultWindow, EveryCaptionFitsItsLabel)
{
    handle(&GameState::resultsClicked);
    handle(&GameState::quitClicked);
    for (QLabel* label : resultWindow()->findChildren<QLabel*>()) {
        const QRect needed = label->fontMetrics().boundingRect(label->text());
        EXPECT_LE(needed.width(), label->width()) << label->objectName().toStdString();
        EXPECT_LE(label->fontMetrics().height(), label->height()) << label->objectName().toStdString();
    }
}

// "Click for Results" fills the values from the game and lets the player print, retry
// or quit; the button itself goes.
TEST_F(ResultWindow, ClickForResultsFillsTheValues)
{
    click(result("cmdCmd"));
    EXPECT_FALSE(shows("cmdCmd"));
    EXPECT_EQ(text("lblHita"), "70");
    EXPECT_EQ(text("lblMiss"), "30");
    EXPECT_EQ(text("lblper"), "70");
    EXPECT_EQ(text("lblRank"), "B");
    EXPECT_EQ(text("lblCode"), state().codeResult);
    EXPECT_EQ(text("lblCode2"), state().tagResult);
    EXPECT_NE(text("lblCode"), "");
    EXPECT_NE(text("lblCode2"), "");
    for (const char* name : {"cmdRetry", "cmdPrint", "cmdQuit"}) EXPECT_TRUE(enabled(name)) << name;

    // The percentage stands right against the "%", the code against the tag: each
    // right-aligned value's last text pixel is near its right edge.
    QWidget* window = resultWindow();
    const std::string highlight = rgbText(highlightTextColour());
    for (const char* name : {"lblper", "lblCode"}) {
        QWidget* label = result(name);
        const QImage image = window->grab(label->geometry()).toImage();
        int rightmost = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (rgbText(image.pixelColor(x, y)) == highlight) rightmost = x;
        EXPECT_GE(rightmost, image.width() - 6) << name;
    }
}

// "Quit" beeps and asks: "ARE YOU SURE?" with "Yes" and "No" exactly where "Retry" and
// "Quit" stood; "Print Results" stays. "No" puts them back; "Yes" ends the program.
TEST_F(ResultWindow, QuitAsksNoGoesBackAndYesEndsTheProgram)
{
    click(result("cmdCmd"));
    const QRect retryPlace = result("cmdRetry")->geometry();
    const QRect quitPlace = result("cmdQuit")->geometry();
    const QRect printPlace = result("cmdPrint")->geometry();

    click(result("cmdQuit"));
    EXPECT_EQ(desktop.calls, std::vector<std::string>{"beep"});
    EXPECT_TRUE(shows("lblSure"));
    EXPECT_EQ(text("lblSure"), "ARE YOU SURE?");
    EXPECT_FALSE(shows("cmdRetry"));
    EXPECT_FALSE(shows("cmdQuit"));
    ASSERT_TRUE(shows("cmdYes"));
    ASSERT_TRUE(shows("cmdNo"));
    EXPECT_EQ(result("cmdYes")->geometry(), retryPlace);
    EXPECT_EQ(result("cmdNo")->geometry(), quitPlace);
    EXPECT_TRUE(shows("cmdPrint"));
    EXPECT_TRUE(enabled("cmdPrint"));
    EXPECT_EQ(result("cmdPrint")->geometry(), printPlace);

    click(result("cmdNo"));
    EXPECT_FALSE(shows("lblSure"));
    EXPECT_FALSE(shows("cmdYes"));
    EXPECT_FALSE(shows("cmdNo"));
    EXPECT_TRUE(shows("cmdRetry"));
    EXPECT_TRUE(shows("cmdQuit"));
    EXPECT_TRUE(enabled("cmdQuit"));
    EXPECT_EQ(text("lblHita"), "70") << "the results stay";

    click(result("cmdQuit"));
    click(result("cmdYes"));
    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"beep", "beep", "quit"}));
    EXPECT_TRUE(state().programEnded);
    for (QWidget* window : {static_cast<QWidget*>(startWindow()), static_cast<QWidget*>(resultWindow())})
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

// "Print Results" prints only once the results are in.
TEST_F(ResultWindow, PrintResultsPrintsOnceTheResultsAreIn)
{
    click(result("cmdPrint"));
    EXPECT_TRUE(desktop.calls.empty()) << "a disabled button takes no click";
    click(result("cmdCmd"));
    click(result("cmdPrint"));
    EXPECT_EQ(desktop.calls, std::vector<std::string>{"print"});
    EXPECT_TRUE(resultWindow()->isVisible());
}

// While a page is on its way "Print Results" reads "Printing…" and takes no second press,
// and the rest of the window works; the desktop's report of the end brings it back.
TEST_F(ResultWindow, PrintResultsShowsItIsBusyUntilThePrintHasEnded)
{
    click(result("cmdCmd"));
    click(result("cmdPrint"));
    EXPECT_EQ(text("cmdPrint"), "Printing\u2026");
    EXPECT_FALSE(enabled("cmdPrint"));
    click(result("cmdPrint"));
    EXPECT_EQ(desktop.calls, std::vector<std::string>{"print"});
    for (const char* name : {"cmdRetry", "cmdQuit"}) EXPECT_TRUE(enabled(name)) << name;

    handle(&GameState::printFinished);
    EXPECT_EQ(text("cmdPrint"), "Print Results");
    EXPECT_TRUE(enabled("cmdPrint"));
}

// The keyboard always stands on a button the player can use: "Click for Results", then
// "Retry"; while a page prints on "Retry", not on "Quit", whose second Space would ask to
// end the game; on "No" under the question, and on "Quit" again after "No".
TEST_F(ResultWindow, KeyboardStaysOnAButtonThePlayerCanUse)
{
    QWidget* window = resultWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto focused = [] {
        QWidget* widget = QApplication::focusWidget();
        return widget != nullptr ? widget->objectName().toStdString() : std::string("(nothing)");
    };
    const auto press = [](QWidget* button) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    };
    EXPECT_EQ(focused(), "cmdCmd");
    press(result("cmdCmd"));
    EXPECT_EQ(focused(), "cmdRetry") << "after \"Click for Results\"";
    // What a screen reader says with it: every result, the code read as the window shows it.
    EXPECT_EQ(result("cmdRetry")->accessibleDescription().toStdString(),
              "Hits: 70. Misses: 30. Success: 70%. Rank: B. Code: GOOD 70EYEEZ.");

    press(result("cmdPrint"));
    EXPECT_EQ(desktop.calls, std::vector<std::string>{"print"});
    EXPECT_EQ(focused(), "cmdRetry") << "while the page is on its way";
    handle(&GameState::printFinished);
    EXPECT_EQ(focused(), "cmdRetry") << "once it has gone";

    press(result("cmdQuit"));
    EXPECT_EQ(focused(), "cmdNo") << "under \"ARE YOU SURE?\"";
    press(result("cmdNo"));
    EXPECT_EQ(focused(), "cmdQuit") << "after \"No\"";
}

// "Retry" goes back to the start window as the second "&Begin" left it; the next game's
// results window starts empty, with its buttons disabled again.
TEST_F(ResultWindow, RetryReturnsToTheStartWindowAndTheNextResultsStartEmpty)
{
    click(result("cmdCmd"));
    click(result("cmdRetry"));
    EXPECT_FALSE(resultWindow()->isVisible());
    QWidget* start = startWindow();
    ASSERT_TRUE(start->isVisible());
    EXPECT_EQ(ScreenWalk::text(start, "lblTitle"), QStringLiteral("Zapzorro!"));
    EXPECT_FALSE(ScreenWalk::shows(start, "fraDiff"));
    EXPECT_FALSE(ScreenWalk::shows(start, "fraAmmo"));
    EXPECT_FALSE(ScreenWalk::shows(start, "cmdColor"));

    pressBegin();
    pressBegin();
    ASSERT_NO_FATAL_FAILURE(playToTheEnd(10));
    for (const char* name : kValues) EXPECT_EQ(text(name), "") << name;
    EXPECT_TRUE(shows("cmdCmd"));
    for (const char* name : {"cmdRetry", "cmdPrint", "cmdQuit"}) EXPECT_FALSE(enabled(name)) << name;
    EXPECT_FALSE(shows("cmdYes"));
    EXPECT_FALSE(shows("cmdNo"));

    click(result("cmdCmd"));
    EXPECT_EQ(text("lblHita"), "10");
    EXPECT_EQ(text("lblMiss"), "90");
}

// The close box ends the program, as "Yes" does.
TEST_F(ResultWindow, CloseBoxEndsTheProgram)
{
    EXPECT_FALSE(resultWindow()->close());
    EXPECT_EQ(desktop.calls, std::vector<std::string>{"quit"});
    EXPECT_TRUE(state().programEnded);
    EXPECT_FALSE(resultWindow()->isVisible());
}

// Only the left button presses: a right, middle or side button's click, single or double,
// on any of the window's buttons, at the step of the results where it shows, does nothing.
struct ResultPress {
    const char* name;
    int step;  // 0 right after the game, 1 with the results in, 2 with the question asked
};

class OtherButtonOnTheResultWindow : public ResultWindow,
                                     public testing::WithParamInterface<std::tuple<ResultPress, OtherButton>> {};

TEST_P(OtherButtonOnTheResultWindow, DoesNothing)
{
    const ResultPress& pressed = std::get<0>(GetParam());
    if (pressed.step >= 1) handle(&GameState::resultsClicked);
    if (pressed.step >= 2) handle(&GameState::quitClicked);
    otherButtonChangesNothing(resultWindow(), pressed.name, std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Controls, OtherButtonOnTheResultWindow,
                         testing::Combine(testing::Values(ResultPress{"cmdCmd", 0}, ResultPress{"cmdRetry", 1},
                                                          ResultPress{"cmdPrint", 1}, ResultPress{"cmdQuit", 1},
                                                          ResultPress{"cmdYes", 2}, ResultPress{"cmdNo", 2}),
                                          testing::ValuesIn(kOtherButtons)),
                         NamedAfterTheControlAndTheButton{});
