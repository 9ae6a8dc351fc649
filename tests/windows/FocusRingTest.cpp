// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard focus can be seen on every control of the four windows, on the game's own
// colours: the control drawn with the focus and without it, the pixels that change are
// its ring, and the ring must stand out at least 3:1 from the window around the control
// and from the control's face, two pixels or more each, on all four sides.

#include <QImage>
#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "ScreenWalk.h"
#include "SystemColours.h"

namespace {

enum class Step {
    Title,           // the first view
    Settings,        // after the first "&Begin" and Alt+K
    Ready,           // the Ready screen on the first black field
    ReadyOnWhite,    // the Ready screen on a white field chosen in the colour window
    GameOver,        // the results window right after a game
    Results,         // after "Click for Results"
    Question,        // after "Quit"
    Colours,         // the colour window
};

struct Focusable {
    const char* name;     // the case's
    const char* control;  // the control's object name
    Step step;
    QColor window;  // the design's colour around the control
};

void PrintTo(const Focusable& control, std::ostream* out)
{
    *out << control.name;
}

const QColor kRed{0xFF, 0x00, 0x00};
const QColor kPeach{0xFF, 0xC0, 0x80};
const QColor kBlue{0x00, 0x00, 0xC0};
const QColor kBlack{0x00, 0x00, 0x00};
const QColor kWhite{0xFF, 0xFF, 0xFF};

constexpr double kLeast = 3.0;  // the contrast a focus indicator needs
constexpr int kThinnest = 2;    // and its width, in pixels
constexpr int kOutside = 4;     // how far outside the control the picture reaches
constexpr int kTolerance = 8;   // a channel's change that is no change
constexpr int kFaceRun = 3;     // pixels of one colour that make a face

bool same(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= kTolerance && std::abs(a.green() - b.green()) <= kTolerance &&
           std::abs(a.blue() - b.blue()) <= kTolerance;
}

/// One side of the ring, measured across it at the side's middle, from outside in.
struct Side {
    const char* name;
    QColor around, face;  // the window's colour just outside the control, and the face's
    int thickness = 0;    // from the control's edge to where its face begins
    int changed = 0;      // of those, the pixels the focus changes
    int outer = 0;        // from outside, those 3:1 or more from the window
    int inner = 0;        // from inside, those 3:1 or more from the face
    double aroundContrast = 0, faceContrast = 0;  // of the ring's outermost and innermost pixels
};

std::ostream& operator<<(std::ostream& out, const Side& side)
{
    return out << side.name << ": " << side.thickness << " px from " << rgbText(side.around) << " to the face "
               << rgbText(side.face) << ", " << side.changed << " changed by the focus; " << side.outer << " px 3:1 from "
               << "the window (" << side.aroundContrast << ":1), " << side.inner << " px 3:1 from the face ("
               << side.faceContrast << ":1)";
}

/// The line across a side: from `from`, kOutside pixels outside the control, a step at a
/// time to its middle. The face is where the picture first stays one colour for
/// kFaceRun pixels (longer than a band of the ring); the ring runs from the control's
/// edge to the face's colour. A style may mark the focus further in (Windows' dotted
/// line): that is no part of it.
Side measure(const char* name, const QImage& focused, const QImage& unfocused, QPoint from, QPoint step, int length)
{
    Side side;
    side.name = name;
    const auto at = [&](const QImage& image, int i) { return image.pixelColor(from + step * i); };
    side.around = at(focused, kOutside - 1);
    std::optional<int> faceAt;
    for (int i = kOutside; i + kFaceRun <= length && !faceAt; ++i) {
        bool steady = true;
        for (int j = i + 1; j < i + kFaceRun; ++j) steady = steady && same(at(focused, i), at(focused, j));
        if (steady) faceAt = i;
    }
    if (!faceAt) return side;
    side.face = at(focused, *faceAt);
    // The ring ends at the first pixel of the face's colour past the first that stands out
    // from the face: a white outer band may match a light face.
    int end = kOutside;
    while (end < *faceAt && contrastRatio(at(focused, end), side.face) < kLeast) ++end;
    while (end < *faceAt && !same(at(focused, end), side.face)) ++end;
    side.thickness = end - kOutside;
    while (side.outer < side.thickness && contrastRatio(at(focused, kOutside + side.outer), side.around) >= kLeast)
        ++side.outer;
    for (int i = kOutside; i < end; ++i) side.changed += same(at(focused, i), at(unfocused, i)) ? 0 : 1;
    while (side.inner < side.thickness && contrastRatio(at(focused, end - 1 - side.inner), side.face) >= kLeast)
        ++side.inner;
    if (side.thickness > 0) {
        side.aroundContrast = contrastRatio(at(focused, kOutside), side.around);
        side.faceContrast = contrastRatio(at(focused, end - 1), side.face);
    }
    return side;
}

}  // namespace

class FocusSeen : public ScreenWalk, public testing::WithParamInterface<Focusable> {
protected:
    /// The window of the step, with the rules as the player finds them there.
    QWidget* windowAt(Step step)
    {
        switch (step) {
        case Step::Title: return startWindow();
        case Step::Settings:
            handle(&GameState::beginClicked);
            handle(&GameState::revealClicked);
            return startWindow();
        case Step::Colours:
            handle(&GameState::revealClicked);
            handle(&GameState::alterColorClicked);
            return colourWindow();
        case Step::ReadyOnWhite:
            handle(&GameState::revealClicked);
            handle(&GameState::alterColorClicked);
            handle(&GameState::colorChosen, PaletteIndex{15});
            handle(&GameState::okClicked);
            [[fallthrough]];
        case Step::Ready:
            handle(&GameState::beginClicked);
            handle(&GameState::beginClicked);
            return gameWindow();
        case Step::GameOver:
        case Step::Results:
        case Step::Question:
            handle(&GameState::beginClicked);
            handle(&GameState::beginClicked);
            playToTheEnd(40);
            if (step != Step::GameOver) handle(&GameState::resultsClicked);
            if (step == Step::Question) handle(&GameState::quitClicked);
            return resultWindow();
        }
        return nullptr;
    }
};

TEST_P(FocusSeen, StandsOutFromTheWindowAndTheFaceOnEverySide)
{
    QWidget* window = windowAt(GetParam().step);
    ASSERT_NE(window, nullptr);
    QWidget* widget = control(window, GetParam().control);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << "the control cannot take the focus here";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    const QRect place(widget->mapTo(window, QPoint()), widget->size());
    const QRect picture = place.adjusted(-kOutside, -kOutside, kOutside, kOutside);
    // Tab takes the focus there, as the player moves it: some styles (Fusion) show the
    // focus only once the keyboard has moved it.
    for (int presses = 0; presses < 40 && !widget->hasFocus(); ++presses)
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window, Qt::Key_Tab);
    ASSERT_TRUE(widget->hasFocus()) << "Tab does not reach the control";
    const QImage focused = window->grab(picture).toImage();
    widget->clearFocus();
    ASSERT_FALSE(widget->hasFocus());
    const QImage unfocused = window->grab(picture).toImage();

    const int w = place.width(), h = place.height();
    const std::array<Side, 4> sides{
        measure("top", focused, unfocused, {kOutside + w / 2, 0}, {0, 1}, kOutside + h / 2),
        measure("bottom", focused, unfocused, {kOutside + w / 2, kOutside * 2 + h - 1}, {0, -1}, kOutside + h / 2),
        measure("left", focused, unfocused, {0, kOutside + h / 2}, {1, 0}, kOutside + w / 2),
        measure("right", focused, unfocused, {kOutside * 2 + w - 1, kOutside + h / 2}, {-1, 0}, kOutside + w / 2)};
    for (const Side& side : sides) {
        std::ostringstream told;
        told << side;
        EXPECT_TRUE(same(side.around, GetParam().window)) << told.str() << "; the window is "
                                                           << rgbText(GetParam().window);
        // What shows the focus is what the focus changes, not an edge the control always has.
        EXPECT_GE(side.changed, kThinnest) << told.str();
        EXPECT_GE(side.outer, kThinnest) << told.str();
        EXPECT_GE(side.inner, kThinnest) << told.str();
    }
}

namespace {

const Focusable kFocusable[] = {
    {"cmdBegin", "cmdBegin", Step::Title, kRed},
    {"cmdColor", "cmdColor", Step::Settings, kRed},
    {"optDiff1", "optDiff1", Step::Settings, kPeach},
    {"optAmmo1", "optAmmo1", Step::Settings, kPeach},
    {"cmdClick", "cmdClick", Step::Ready, kBlack},
    {"cmdClickOnWhite", "cmdClick", Step::ReadyOnWhite, kWhite},
    {"cmdCmd", "cmdCmd", Step::GameOver, kBlue},
    {"cmdRetry", "cmdRetry", Step::Results, kBlue},
    {"cmdPrint", "cmdPrint", Step::Results, kBlue},
    {"cmdQuit", "cmdQuit", Step::Results, kBlue},
    {"cmdYes", "cmdYes", Step::Question, kBlue},
    {"cmdNo", "cmdNo", Step::Question, kBlue},
    {"cmdBlack", "cmdBlack", Step::Colours, kPeach},
    {"cmdBlue", "cmdBlue", Step::Colours, kPeach},
    {"cmdGreen", "cmdGreen", Step::Colours, kPeach},
    {"cmdCyan", "cmdCyan", Step::Colours, kPeach},
    {"cmdRed", "cmdRed", Step::Colours, kPeach},
    {"cmdMagenta", "cmdMagenta", Step::Colours, kPeach},
    {"cmdYellow", "cmdYellow", Step::Colours, kPeach},
    {"cmdLGrey", "cmdLGrey", Step::Colours, kPeach},
    {"cmdGrey", "cmdGrey", Step::Colours, kPeach},
    {"cmdLBlue", "cmdLBlue", Step::Colours, kPeach},
    {"cmdLGreen", "cmdLGreen", Step::Colours, kPeach},
    {"cmdLCyan", "cmdLCyan", Step::Colours, kPeach},
    {"cmdLRed", "cmdLRed", Step::Colours, kPeach},
    {"cmdLMagenta", "cmdLMagenta", Step::Colours, kPeach},
    {"cmdLYellow", "cmdLYellow", Step::Colours, kPeach},
    {"cmdWhite", "cmdWhite", Step::Colours, kPeach},
    {"cmdOK", "cmdOK", Step::Colours, kPeach},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryWindow, FocusSeen, testing::ValuesIn(kFocusable), NamedAfterTheControl());
