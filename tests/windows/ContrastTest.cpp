// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How far apart the game's colours stand, as WCAG 2 measures contrast, and the black or
// white that reads on each of its backgrounds.

#include <gtest/gtest.h>

#include <QColor>
#include <ostream>

#include "SystemColours.h"

namespace {

struct Pair {
    const char* name;
    QColor text, background;
    double ratio;      // WCAG's, to two places
    QColor readable;   // the black or white that reads better on the background
};

void PrintTo(const Pair& pair, std::ostream* out)
{
    *out << pair.name;
}

const QColor kBlack{0x00, 0x00, 0x00};
const QColor kWhite{0xFF, 0xFF, 0xFF};

// The pairs a player meets: the theme's white or black text on the game's own colours.
const Pair kPairs[] = {
    {"BlackOnWhite", kBlack, kWhite, 21.00, kBlack},
    {"WhiteOnResultsCyan", kWhite, {0x00, 0xFF, 0xFF}, 1.25, kBlack},
    {"WhiteOnResultsBlue", kWhite, {0x00, 0x00, 0xC0}, 11.92, kWhite},
    {"BlackOnResultsBlue", kBlack, {0x00, 0x00, 0xC0}, 1.76, kWhite},
    {"BlackOnInfoBarGreen", kBlack, {0x00, 0x40, 0x00}, 1.73, kWhite},
    {"WhiteOnFramePeach", kWhite, {0xFF, 0xC0, 0x80}, 1.60, kBlack},
    {"BlackOnStartRed", kBlack, {0xFF, 0x00, 0x00}, 5.25, kBlack},
    {"BlackOnFieldCyan", kBlack, {0x00, 0x80, 0x80}, 4.40, kWhite},
    {"DarkGreenValueOnBlack", {0x00, 0xC0, 0x00}, kBlack, 8.54, kWhite},
    // Either side of the grey where black and white read alike.
    {"BlackOnGrey77", kBlack, {0x77, 0x77, 0x77}, 4.69, kBlack},
    {"WhiteOnGrey75", kWhite, {0x75, 0x75, 0x75}, 4.61, kWhite},
};

}  // namespace

class Contrast : public testing::TestWithParam<Pair> {};

TEST_P(Contrast, RatioAsWcagMeasuresItEitherWayRound)
{
    const Pair& pair = GetParam();
    EXPECT_NEAR(contrastRatio(pair.text, pair.background), pair.ratio, 0.005);
    EXPECT_NEAR(contrastRatio(pair.background, pair.text), pair.ratio, 0.005);
}

TEST_P(Contrast, BlackOrWhiteTakesTheOneThatReadsBetter)
{
    const QColor taken = blackOrWhiteOn(GetParam().background);
    EXPECT_EQ(taken.name().toStdString(), GetParam().readable.name().toStdString());
    EXPECT_GE(contrastRatio(taken, GetParam().background), 4.58);
}

INSTANTIATE_TEST_SUITE_P(GameColours, Contrast, testing::ValuesIn(kPairs),
                         [](const testing::TestParamInfo<Pair>& tested) { return std::string(tested.param.name); });
