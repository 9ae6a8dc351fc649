// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game reads its pictures through Qt's SVG image plugin, a package of its own
// (libqt6svg6 on Debian). Without it the game still plays: a plain square of each
// picture's own colour stands in for it, inside the target's border, and one line on
// the error output says what is missing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImageReader>

#include "Assets.h"
#include "FieldPicture.h"
#include "GameOnScreen.h"
#include "PlayField.h"

namespace {

class WithoutTheSvgPlugin : public GameOnScreen {
protected:
    static void SetUpTestSuite()
    {
        // No folder to look for plugins in: the platform's plugin is already loaded, and
        // no image plugin has been looked for yet.
        QCoreApplication::setLibraryPaths({});
        ASSERT_FALSE(QImageReader::supportedImageFormats().contains("svg")) << "the SVG plugin is still found";
    }
};

TEST_F(WithoutTheSvgPlugin, PlainColoursStandInAndOneLineSaysWhy)
{
    testing::internal::CaptureStderr();
    const QImage red = FieldPicture(kRedPicture, true, Qt::red).draw(QSize(70, 68), 2, 1.0);
    const QImage boom = FieldPicture(kLightBoomPicture, false, QColor(0xFF, 0x60, 0x00)).draw(QSize(113, 113), 2, 1.0);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(red.pixelColor(35, 34), QColor(Qt::red));
    EXPECT_EQ(red.pixelColor(0, 34), QColor(0x80, 0x80, 0x80)) << "the border is drawn all the same";
    EXPECT_EQ(boom.pixelColor(0, 0), QColor(0xFF, 0x60, 0x00));
    EXPECT_THAT(said, testing::HasSubstr("libqsvg.so"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A whole game start and a hit, with the pictures standing in.
TEST_F(WithoutTheSvgPlugin, TheGameStillPlays)
{
    program.session().handle(&GameState::beginClicked);
    program.session().handle(&GameState::beginClicked);
    program.session().handle(&GameState::startClicked);
    frmGame* window = gameWindow();
    ASSERT_NE(window, nullptr);
    const QRect red = window->playField().picture("picRed")->rect;
    const QImage shown = window->grab().toImage();
    EXPECT_EQ(shown.pixelColor(red.center() * shown.devicePixelRatio()), QColor(Qt::red));

    auto* field = window->findChild<PlayField*>();
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, red.center());
    EXPECT_EQ(state().hits, 1);
    EXPECT_TRUE(window->playField().picture("picBoom")->visible);
}

}  // namespace
