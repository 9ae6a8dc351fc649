// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour window on screen: opened by Alt+K and Alt+A, sixteen colour buttons in
// their grid, the preview, "OK" and the close box.

#include "Fonts.h"
#include "ScreenWalk.h"
#include "SystemColours.h"

/// The colour window, opened the quick way through the event path.
class ColourWindow : public ScreenWalk {
protected:
    void SetUp() override
    {
        ScreenWalk::SetUp();
        handle(&GameState::revealClicked);
        handle(&GameState::alterColorClicked);
        ASSERT_NE(colourWindow(), nullptr);
        ASSERT_TRUE(colourWindow()->isVisible());
    }

    QWidget* colour(const char* name) { return control(colourWindow(), name); }
    QColor preview() { return middleOf(colourWindow(), "lblPre"); }
};

// Alt+K and Alt+A open it beside the start window, in the middle of the screen, of its
// own size, with neither a maximize nor a minimize button, and not modal.
class ColourWindowOpening : public ScreenWalk {};

TEST_F(ColourWindowOpening, AltKThenAltAOpensItBesideTheStartWindow)
{
    openColourWindow();
    QWidget* window = colourWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(isSmallWindow(window, "Alter Game Color Now!", {496, 443}, false));
    EXPECT_TRUE(startWindow()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The window's own light orange, its captions and fonts, and the preview's single line
// around palette black.
TEST_F(ColourWindow, CaptionsFontsAndTheBlackPreview)
{
    QWidget* window = colourWindow();
    for (QPoint point : {QPoint(0, 0), QPoint(495, 0), QPoint(0, 442), QPoint(495, 442), QPoint(20, 320)})
        EXPECT_EQ(rgbText(pixel(window, point)), "#ffc080") << "at " << point.x() << "," << point.y();

    EXPECT_EQ(text(window, "lblColor"), QStringLiteral("Click a button to change the game's background color!"));
    EXPECT_EQ(colour("lblColor")->font(), msSansSerif(12));
    EXPECT_EQ(colour("lblColor")->geometry(), (TwipsPlace{840, 120, 5895, 495}.pixels()));
    EXPECT_EQ(rgbText(pixelOf(window, "lblColor", {1, 1})), "#ffc080");

    EXPECT_EQ(text(window, "Label1"), QStringLiteral("Preview!"));
    EXPECT_EQ(colour("Label1")->font(), msSansSerif(13.5));
    EXPECT_TRUE(control<QLabel>(window, "Label1")->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_EQ(colour("Label1")->geometry(), (TwipsPlace{1920, 4560, 3495, 375}.pixels()));

    auto* swatch = control<QLabel>(window, "lblPre");
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->text(), QString());
    EXPECT_EQ(swatch->geometry(), (TwipsPlace{600, 5040, 6495, 495}.pixels()));
    EXPECT_EQ(swatch->frameShape(), QFrame::Box);
    EXPECT_EQ(swatch->frameShadow(), QFrame::Plain);
    EXPECT_EQ(swatch->lineWidth(), 1);
    EXPECT_EQ(rgbText(preview()), "#000000");

    EXPECT_EQ(text(window, "cmdOK"), QStringLiteral("OK"));
    EXPECT_EQ(colour("cmdOK")->geometry(), (TwipsPlace{2640, 5760, 2175, 615}.pixels()));

    for (QLabel* label : window->findChildren<QLabel*>()) {
        EXPECT_LE(label->fontMetrics().boundingRect(label->text()).width(), label->width())
            << label->objectName().toStdString() << " is cut off";
    }
}

// Each colour button in its place in the grid, without a caption, its face in its
// colour; a click chooses its palette colour for the game window and the preview.
struct ColourButton {
    const char* name;
    PaletteIndex index;
    int column, row;
    const char* face;
};

void PrintTo(const ColourButton& button, std::ostream* out)
{
    *out << button.name;
}

class ColourButtons : public ColourWindow, public testing::WithParamInterface<ColourButton> {};

TEST_P(ColourButtons, StandsInItsPlaceShowsItsFaceAndChoosesItsColour)
{
    const ColourButton& expected = GetParam();
    QWidget* window = colourWindow();
    QWidget* button = colour(expected.name);
    ASSERT_NE(button, nullptr);
    constexpr int kLefts[] = {120, 1920, 3720, 5520};
    constexpr int kTops[] = {720, 1680, 2640, 3600};
    EXPECT_EQ(button->geometry(), (TwipsPlace{kLefts[expected.column], kTops[expected.row], 1695, 855}.pixels()));
    EXPECT_EQ(text(window, expected.name), QString());
    EXPECT_EQ(rgbText(middleOf(window, expected.name)), expected.face);

    click(button);
    EXPECT_EQ(state().backColor, expected.index);
    EXPECT_EQ(state().gameBackground, GameColour::palette(expected.index));
    EXPECT_EQ(rgbText(preview()), rgbText(paletteColour(expected.index)));
    EXPECT_TRUE(window->isVisible()) << "a choice leaves the window open";
}

INSTANTIATE_TEST_SUITE_P(Grid, ColourButtons,
                         testing::Values(ColourButton{"cmdBlack", 0, 0, 0, "#000000"},
                                         ColourButton{"cmdCyan", 3, 1, 0, "#008080"},
                                         ColourButton{"cmdLGrey", 7, 2, 0, "#c0c0c0"},
                                         ColourButton{"cmdLRed", 12, 3, 0, "#ff0000"},
                                         ColourButton{"cmdRed", 4, 0, 1, "#800000"},
                                         ColourButton{"cmdMagenta", 5, 1, 1, "#800080"},
                                         ColourButton{"cmdLBlue", 9, 2, 1, "#0000ff"},
                                         ColourButton{"cmdLMagenta", 13, 3, 1, "#ff00ff"},
                                         ColourButton{"cmdGreen", 2, 0, 2, "#004000"},
                                         ColourButton{"cmdYellow", 6, 1, 2, "#808000"},
                                         ColourButton{"cmdLGreen", 10, 2, 2, "#00ff00"},
                                         ColourButton{"cmdLYellow", 14, 3, 2, "#ffff00"},
                                         ColourButton{"cmdBlue", 1, 0, 3, "#000080"},
                                         ColourButton{"cmdGrey", 8, 1, 3, "#808080"},
                                         ColourButton{"cmdLCyan", 11, 2, 3, "#00ffff"},
                                         ColourButton{"cmdWhite", 15, 3, 3, "#ffffff"}),
                         NamedAfterTheControl{});

// The green button's face is darker than the green it chooses: the preview shows
// palette green, lighter than the face.
TEST_F(ColourWindow, GreenPreviewIsLighterThanTheGreenButton)
{
    click(colour("cmdGreen"));
    const QColor face = middleOf(colourWindow(), "cmdGreen");
    const QColor shown = preview();
    EXPECT_EQ(rgbText(shown), "#008000");
    EXPECT_EQ(rgbText(face), "#004000");
    EXPECT_GT(shown.lightness(), face.lightness());
}

// Only the light red button has a tooltip, and it says "Red".
TEST_F(ColourWindow, LightRedHasTheTooltipRed)
{
    for (QPushButton* button : colourWindow()->findChildren<QPushButton*>()) {
        const bool lightRed = button->objectName() == QLatin1String("cmdLRed");
        EXPECT_EQ(button->toolTip(), lightRed ? QStringLiteral("Red") : QString()) << button->objectName().toStdString();
    }
}

// A colour button looks like a button: a raised edge around its face that sinks while
// it is held down.
TEST_F(ColourWindow, ColourButtonSinksWhileHeldDown)
{
    QWidget* window = colourWindow();
    QWidget* button = colour("cmdLYellow");
    const QPoint topLeft{0, 0};
    const QPoint bottomRight{button->width() - 1, button->height() - 1};
    const QColor raisedTop = pixelOf(window, "cmdLYellow", topLeft);
    const QColor raisedBottom = pixelOf(window, "cmdLYellow", bottomRight);
    EXPECT_GT(raisedTop.lightness(), raisedBottom.lightness()) << "lit from the top left";

    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    const QColor sunkTop = pixelOf(window, "cmdLYellow", topLeft);
    const QColor sunkBottom = pixelOf(window, "cmdLYellow", bottomRight);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    EXPECT_LT(sunkTop.lightness(), sunkBottom.lightness()) << "in shadow from the top left";
    EXPECT_EQ(rgbText(middleOf(window, "cmdLYellow")), "#ffff00") << "the face keeps its colour";
    EXPECT_EQ(state().backColor, 14);
}

// "OK" closes the window and the colour stays chosen; opened again, it shows it in
// the preview, where the player left the window.
TEST_F(ColourWindow, OkClosesItAndTheColourStays)
{
    QWidget* window = colourWindow();
    click(colour("cmdLCyan"));
    window->move(window->pos() + QPoint(30, 20));
    const QPoint moved = window->pos();
    click(colour("cmdOK"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(state().colorShown);
    EXPECT_EQ(state().backColor, 11);
    EXPECT_TRUE(startWindow()->isVisible());

    click(control(startWindow(), "cmdColor"));
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(colourWindow(), window) << "the window is built once";
    EXPECT_EQ(rgbText(preview()), "#00ffff");
    EXPECT_EQ(window->pos(), moved);
}

// The close box is "OK": the window goes, the program goes on.
TEST_F(ColourWindow, CloseBoxIsOk)
{
    click(colour("cmdWhite"));
    EXPECT_FALSE(colourWindow()->close());
    EXPECT_FALSE(colourWindow()->isVisible());
    EXPECT_FALSE(state().colorShown);
    EXPECT_FALSE(state().programEnded);
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_EQ(state().backColor, 15);
}

// Only the left button presses: a right, middle or side button's click, single or double,
// on a colour or on "OK" chooses nothing and closes nothing.
struct ColourPress {
    const char* name;
};

class OtherButtonOnTheColourWindow : public ColourWindow,
                                     public testing::WithParamInterface<std::tuple<ColourPress, OtherButton>> {};

TEST_P(OtherButtonOnTheColourWindow, DoesNothing)
{
    otherButtonChangesNothing(colourWindow(), std::get<0>(GetParam()).name, std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Controls, OtherButtonOnTheColourWindow,
                         testing::Combine(testing::Values(ColourPress{"cmdWhite"}, ColourPress{"cmdOK"}),
                                          testing::ValuesIn(kOtherButtons)),
                         NamedAfterTheControlAndTheButton{});
