// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's own backgrounds stay as they are in every theme. Where the desktop asks for
// high contrast (a palette whose every text stands 7:1 or more from its ground), each
// text the theme colours is written in black or white where the theme's colour does not
// read on the game's background (4.5:1); in any other theme it keeps the theme's colour.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>

#include "Program.h"
#include "RecordingDesktop.h"
#include "SystemColours.h"
#include "frmChanges.h"
#include "frmGame.h"
#include "frmResult.h"
#include "frmStart.h"

namespace {

enum class Theme { Standard, BlackWhiteYellow, BlackOnWhite, WhiteOnBlackBlueSelection };

const char* nameOf(Theme theme)
{
    switch (theme) {
    case Theme::Standard: return "Standard";
    case Theme::BlackWhiteYellow: return "BlackWhiteYellow";
    case Theme::BlackOnWhite: return "BlackOnWhite";
    case Theme::WhiteOnBlackBlueSelection: return "WhiteOnBlackBlueSelection";
    }
    return "?";
}

const QColor kBlack{0x00, 0x00, 0x00};
const QColor kWhite{0xFF, 0xFF, 0xFF};

QPalette paletteOf(Theme theme)
{
    // Fusion's, the style Qt takes where the desktop names none.
    if (theme == Theme::Standard) {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion->standardPalette();
    }
    // The two high-contrast themes desktops ship: light text on black with a yellow
    // selection, and dark text on white with a deep purple one. The third has the first's
    // text but a standard selection, white on mid blue, and asks for nothing.
    const bool light = theme == Theme::BlackOnWhite;
    const QColor ground = light ? kWhite : kBlack;
    const QColor text = light ? kBlack : kWhite;
    QPalette palette(text, ground);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, ground);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    switch (theme) {
    case Theme::BlackWhiteYellow:
        palette.setColor(QPalette::Highlight, QColor(0xFF, 0xFF, 0x00));
        palette.setColor(QPalette::HighlightedText, kBlack);
        break;
    case Theme::BlackOnWhite:
        palette.setColor(QPalette::Highlight, QColor(0x37, 0x00, 0x6E));
        palette.setColor(QPalette::HighlightedText, kWhite);
        break;
    default:
        palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
        palette.setColor(QPalette::HighlightedText, kWhite);
        break;
    }
    return palette;
}

/// The theme as the player's desktop gives it, for as long as the scope lasts.
class ThemeInUse {
public:
    explicit ThemeInUse(Theme theme) : before_(QApplication::palette()) { QApplication::setPalette(paletteOf(theme)); }
    ~ThemeInUse() { QApplication::setPalette(before_); }
    ThemeInUse(const ThemeInUse&) = delete;
    ThemeInUse& operator=(const ThemeInUse&) = delete;

private:
    QPalette before_;
};

std::string rgb(const QColor& colour)
{
    return colour.name().toStdString();
}

// --- Which palettes ask -----------------------------------------------------------------

struct Asking {
    Theme theme;
    bool asks;
};

void PrintTo(const Asking& asking, std::ostream* out)
{
    *out << nameOf(asking.theme);
}

class HighContrastPalette : public testing::TestWithParam<Asking> {};

TEST_P(HighContrastPalette, AsksOnlyWhenEveryTextStandsOutFromItsGround)
{
    EXPECT_EQ(isHighContrast(paletteOf(GetParam().theme)), GetParam().asks);
    const ThemeInUse theme(GetParam().theme);
    EXPECT_EQ(desktopAsksHighContrast(), GetParam().asks);
}

INSTANTIATE_TEST_SUITE_P(Themes, HighContrastPalette,
                         testing::Values(Asking{Theme::Standard, false}, Asking{Theme::BlackWhiteYellow, true},
                                         Asking{Theme::BlackOnWhite, true},
                                         Asking{Theme::WhiteOnBlackBlueSelection, false}),
                         [](const testing::TestParamInfo<Asking>& tested) { return nameOf(tested.param.theme); });

// --- The colour taken for a text on each of the game's backgrounds ------------------------

struct Writing {
    const char* name;
    Theme theme;
    QColor background, given, written;
};

void PrintTo(const Writing& writing, std::ostream* out)
{
    *out << writing.name;
}

const QColor kResultsBlue{0x00, 0x00, 0xC0};
const QColor kResultsCyan{0x00, 0xFF, 0xFF};
const QColor kBarGreen{0x00, 0x40, 0x00};
const QColor kPeach{0xFF, 0xC0, 0x80};
const QColor kStartRed{0xFF, 0x00, 0x00};
const QColor kValueGreen{0x00, 0xC0, 0x00};

const Writing kWritings[] = {
    // A standard theme keeps the design's colours, however they read.
    {"StandardWhiteOnResultsCyanStays", Theme::Standard, kResultsCyan, kWhite, kWhite},
    {"StandardBlackOnInfoBarStays", Theme::Standard, kBarGreen, kBlack, kBlack},
    {"NoSelectionContrastWhiteOnPeachStays", Theme::WhiteOnBlackBlueSelection, kPeach, kWhite, kWhite},
    // High contrast: what does not read turns black or white, what reads stays.
    {"WhiteOnResultsCyanTurnsBlack", Theme::BlackWhiteYellow, kResultsCyan, kWhite, kBlack},
    {"BlackOnResultsBlueTurnsWhite", Theme::BlackWhiteYellow, kResultsBlue, kBlack, kWhite},
    {"WhiteOnPeachTurnsBlack", Theme::BlackWhiteYellow, kPeach, kWhite, kBlack},
    {"WhiteOnStartRedTurnsBlack", Theme::BlackWhiteYellow, kStartRed, kWhite, kBlack},
    {"WhiteOnInfoBarStays", Theme::BlackWhiteYellow, kBarGreen, kWhite, kWhite},
    {"ValueGreenOnBlackStays", Theme::BlackWhiteYellow, kBlack, kValueGreen, kValueGreen},
    {"BlackOnInfoBarTurnsWhite", Theme::BlackOnWhite, kBarGreen, kBlack, kWhite},
    {"WhiteOnResultsBlueStays", Theme::BlackOnWhite, kResultsBlue, kWhite, kWhite},
};

class TextColour : public testing::TestWithParam<Writing> {};

TEST_P(TextColour, OnTheGamesBackground)
{
    const ThemeInUse theme(GetParam().theme);
    EXPECT_EQ(rgb(textColourOn(GetParam().background, GetParam().given)), rgb(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, TextColour, testing::ValuesIn(kWritings),
                         [](const testing::TestParamInfo<Writing>& tested) { return std::string(tested.param.name); });

// --- Every text of the four windows, as drawn ----------------------------------------------

/// A text as drawn: its ground, the commonest colour in its picture, and its colour, the
/// one that stands out most from the ground (the glyphs' cores; their edges are smoothed
/// towards the ground).
struct Drawn {
    QColor ground, text;
};

Drawn drawnIn(const QImage& picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    Drawn drawn;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), drawn.ground = QColor(it.key());
    drawn.text = drawn.ground;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (contrastRatio(QColor(it.key()), drawn.ground) > contrastRatio(drawn.text, drawn.ground))
            drawn.text = QColor(it.key());
    return drawn;
}

/// A text of a window: the widget, and where in it the text is drawn.
struct Text {
    QWidget* widget;
    QRect rect;
};

std::vector<Text> textsOf(QWidget* window)
{
    std::vector<Text> texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window) && !label->text().isEmpty()) texts.push_back({label, label->rect()});
    // A frame's caption at its top left, an option's right of its circle.
    for (QGroupBox* frame : window->findChildren<QGroupBox*>())
        if (frame->isVisibleTo(window))
            texts.push_back({frame, QRect(8, 0, frame->fontMetrics().horizontalAdvance(frame->title()),
                                          frame->fontMetrics().height())});
    for (QRadioButton* option : window->findChildren<QRadioButton*>())
        if (option->isVisibleTo(window)) texts.push_back({option, option->rect().adjusted(option->height(), 0, 0, 0)});
    return texts;
}

void PrintTo(Theme theme, std::ostream* out)
{
    *out << nameOf(theme);
}

}  // namespace

/// The whole program under a theme the desktop gave it before the program started.
class TextsUnderTheme : public testing::TestWithParam<Theme> {
protected:
    ThemeInUse theme{GetParam()};
    RecordingDesktop desktop;
    std::unique_ptr<Program> program = std::make_unique<Program>(desktop);

    void handle(void (GameState::*operation)()) { program->session().handle(operation); }

    /// Every text of the window shown, as it is drawn, with what it reads at.
    void expectEveryTextReads(QWidget* window)
    {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        for (const Text& text : textsOf(window)) {
            const Drawn drawn = drawnIn(text.widget->grab(text.rect).toImage());
            EXPECT_GE(contrastRatio(drawn.text, drawn.ground), 4.5)
                << window->objectName().toStdString() << "/" << text.widget->objectName().toStdString() << ": "
                << rgb(drawn.text) << " on " << rgb(drawn.ground);
        }
    }
};

TEST_P(TextsUnderTheme, EveryTextOfTheFourWindowsReadsOnTheGamesBackgrounds)
{
    program->start();
    handle(&GameState::beginClicked);
    handle(&GameState::revealClicked);
    expectEveryTextReads(program->startWindow());
    handle(&GameState::alterColorClicked);
    expectEveryTextReads(program->colourWindow());
    handle(&GameState::okClicked);
    handle(&GameState::beginClicked);
    // At the size the desktop gives it, with the info bar's fonts at their size.
    QWidget* game = program->gameWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->frameGeometry() == game->screen()->availableGeometry(); }, 2000));
    expectEveryTextReads(game);
    handle(&GameState::startClicked);
    for (int hits = 0; hits < 70; ++hits) {
        program->session().handle(&GameState::targetTick, TargetKind::Red);
        program->session().handle(&GameState::targetClicked, TargetKind::Red);
    }
    while (program->state().gameShown) handle(&GameState::backgroundClicked);
    handle(&GameState::resultsClicked);
    expectEveryTextReads(program->resultWindow());
}

INSTANTIATE_TEST_SUITE_P(HighContrastThemes, TextsUnderTheme,
                         testing::Values(Theme::BlackWhiteYellow, Theme::BlackOnWhite),
                         [](const testing::TestParamInfo<Theme>& tested) { return nameOf(tested.param); });

// In any other theme every colour is the design's: the theme's own text, unchanged.
TEST(TextsUnderStandardTheme, KeepTheThemesColours)
{
    const ThemeInUse theme(Theme::Standard);
    RecordingDesktop desktop;
    Program program(desktop);
    program.start();
    program.session().handle(&GameState::beginClicked);
    const QColor themeText = QApplication::palette().color(QPalette::WindowText);
    for (QWidget* widget : program.startWindow()->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            EXPECT_EQ(rgb(widget->palette().color(QPalette::WindowText)), rgb(themeText))
                << widget->objectName().toStdString();
        }
    }
}
