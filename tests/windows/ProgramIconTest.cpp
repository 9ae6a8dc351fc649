// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon in the windows' title bars: the install's icon at the sizes the
// window system is given, each made once however often it is asked for.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "ProgramIcon.h"

namespace {

// The window system is given every size the icon keeps; X11 asks for each, twice
// before the first window is drawn.
TEST(ProgramIcon, KeepsTheSizesTheWindowSystemIsGivenAndMakesEachOnce)
{
    const QIcon icon = programIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    for (const QSize& size : icon.availableSizes()) {
        const QPixmap first = icon.pixmap(size);
        ASSERT_EQ(first.size(), size);
        EXPECT_EQ(icon.pixmap(size).cacheKey(), first.cacheKey()) << "made again at " << size.width();
    }
}

// The red target under a white crosshair ringed in black, see-through in the corners,
// at a size kept and at one scaled from the next larger.
class ProgramIconAt : public testing::TestWithParam<int> {};

TEST_P(ProgramIconAt, IsTheRedTargetUnderItsCrosshair)
{
    const int side = GetParam();
    const QImage image = programIcon().pixmap(QSize(side, side)).toImage();
    ASSERT_EQ(image.size(), QSize(side, side));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corner is not see-through";
    // Between the ring and the crosshair's middle, on the diagonal, the target shows.
    const QColor target = image.pixelColor(side * 26 / 64, side * 26 / 64);
    EXPECT_GT(target.red(), 200);
    EXPECT_LT(target.green(), 60);
    EXPECT_EQ(target.alpha(), 255);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgramIconAt, testing::Values(16, 32, 48, 64, 128),
                         [](const testing::TestParamInfo<int>& size) { return std::to_string(size.param); });

}  // namespace
