// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a small window's client area goes so that its frame, as the window manager names
// it in the screen's pixels, stands in the middle of the screen's available area.

#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>
#include <QSize>
#include <ostream>

#include "CentredPlace.h"

namespace {

struct Case {
    const char* desktop;
    QRect area;        // device-independent pixels
    QMargins frame;    // left, top, right, bottom, in the screen's pixels
    double ratio;      // the screen's pixels to a device-independent one
    QPoint client;     // the client area's top-left corner
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.desktop;
}

// The start window's client area, 7170 x 6300 twips.
constexpr QSize kClient{478, 420};

class CentredFrame : public testing::TestWithParam<Case> {};

// The frame's middle is the area's, within half a device-independent pixel, whatever the
// frame: a title bar only lowers the client area by half its height, and a frame given in
// the screen's pixels counts half as much at twice their size.
TEST_P(CentredFrame, PutsTheFramesMiddleOnTheAreas)
{
    const Case& c = GetParam();
    const QRect placed = CentredPlace::centredClientArea(c.area, kClient, c.frame, c.ratio);
    EXPECT_EQ(placed.topLeft(), c.client) << c.desktop;
    EXPECT_EQ(placed.size(), kClient) << c.desktop;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CentredFrame,
    testing::Values(
        // No frame named: the client area itself in the middle.
        Case{"no window manager", {0, 0, 1280, 1024}, {}, 1.0, {401, 302}},
        // A title bar of 20 and a bottom edge of 5: half their difference lower.
        Case{"a thin frame", {0, 0, 1280, 1024}, {1, 20, 1, 5}, 1.0, {401, 310}},
        // A title bar only, of an odd height: the half pixel rounds away from the bar.
        Case{"a title bar of 41", {0, 0, 1280, 1024}, {0, 41, 0, 0}, 1.0, {401, 323}},
        // A panel takes the top 40 pixels: the middle is the rest's.
        Case{"beside a panel", {0, 40, 1280, 984}, {0, 41, 0, 0}, 1.0, {401, 343}},
        Case{"a panel on the left", {40, 0, 1240, 1024}, {4, 30, 4, 4}, 1.0, {421, 315}},
        // At a scale of 2 the same 41 screen pixels are 20.5 of the client's.
        Case{"scale 2", {0, 0, 1920, 1080}, {0, 41, 0, 0}, 2.0, {721, 340}},
        // A frame wider on one side moves the client area across, away from it.
        Case{"an edge on the left only", {0, 0, 1280, 1024}, {10, 0, 0, 0}, 1.0, {406, 302}}));

}  // namespace
