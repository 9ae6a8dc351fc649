// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <ostream>
#include <string>

#include "Assets.h"
#include "GameState.h"

namespace {

// Drawn at the picture's own size, on a colour none of the pictures use, so that an
// unpainted pixel shows.
QImage drawn(const char* path)
{
    QSvgRenderer renderer{QString::fromLatin1(path)};
    QImage image(renderer.defaultSize(), QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0x00, 0xFF));
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

std::string at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).name().toStdString();
}

struct TargetPicture {
    const char* name;
    TargetKind kind;
    const char* path;
    const char* colour;
};

void PrintTo(const TargetPicture& picture, std::ostream* out)
{
    *out << picture.name;
}

class TargetPictures : public testing::TestWithParam<TargetPicture> {};

// A target's clickable box is its image plus the border, so a picture of another size would
// put the square off its box.
TEST_P(TargetPictures, AreTheImageSizeOfTheirTarget)
{
    const TargetPicture& picture = GetParam();
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(picture.path))) << "not among the resources";
    QSvgRenderer renderer{QString::fromLatin1(picture.path)};
    ASSERT_TRUE(renderer.isValid());
    const TargetSpec& spec = targetSpec(picture.kind);
    EXPECT_EQ(renderer.defaultSize().width(), spec.imageWidth);
    EXPECT_EQ(renderer.defaultSize().height(), spec.imageHeight);
}

// The square is its own colour, raised by a light band at the top and left and a dark band at
// the bottom and right, with nothing left unpainted at the edges.
TEST_P(TargetPictures, AreARaisedSquareOfTheirColour)
{
    const TargetPicture& picture = GetParam();
    const QImage image = drawn(picture.path);
    const int w = image.width();
    const int h = image.height();
    EXPECT_EQ(at(image, w / 2, h / 2), picture.colour);
    EXPECT_EQ(at(image, 0, 0), "#c0c0c0");
    EXPECT_EQ(at(image, w / 2, 1), "#c0c0c0");
    EXPECT_EQ(at(image, 1, h / 2), "#c0c0c0");
    EXPECT_EQ(at(image, w - 1, h - 1), "#808080");
    EXPECT_EQ(at(image, w / 2, h - 2), "#808080");
    EXPECT_EQ(at(image, w - 2, h / 2), "#808080");
    // The bands are at most four pixels wide: the colour starts by the fifth.
    EXPECT_EQ(at(image, w / 2, 4), picture.colour);
    EXPECT_EQ(at(image, w - 5, h / 2), picture.colour);
}

INSTANTIATE_TEST_SUITE_P(Table, TargetPictures,
                         testing::Values(TargetPicture{"Red", TargetKind::Red, kRedPicture, "#ff0000"},
                                         TargetPicture{"Blue", TargetKind::Blue, kBluePicture, "#0000ff"},
                                         TargetPicture{"Green", TargetKind::Green, kGreenPicture, "#00ff00"},
                                         TargetPicture{"Orange", TargetKind::Orange, kOrangePicture, "#ff8040"},
                                         TargetPicture{"Yellow", TargetKind::Yellow, kYellowPicture, "#ffff00"}),
                         [](const testing::TestParamInfo<TargetPicture>& entry) { return std::string(entry.param.name); });

// The burst stands where the target stood and fills its box; the light one sits on the white
// flash, the dark one on the black flash of a white field.
TEST(BoomPictures, FillTheirBoxOnTheFlashColour)
{
    const int side = kBoomSize / 15;
    struct Boom {
        const char* path;
        bool light;
    };
    for (const auto& [path, light] : {Boom{kLightBoomPicture, true}, Boom{kDarkBoomPicture, false}}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(QFile::exists(QString::fromLatin1(path))) << "not among the resources";
        const QImage image = drawn(path);
        ASSERT_EQ(image.width(), side);
        ASSERT_EQ(image.height(), side);
        const QColor corner = image.pixelColor(0, 0);
        const QColor centre = image.pixelColor(side / 2, side / 2);
        EXPECT_NE(corner, centre) << "no burst drawn";
        if (light) {
            EXPECT_EQ(corner.name().toStdString(), "#ffffff");
        } else {
            EXPECT_LT(corner.lightness(), 32);
            EXPECT_LT(centre.lightness(), 128) << "a dark burst";
        }
    }
}

// Window title bars and the desktop's menus scale the icon to any square.
TEST(ProgramIcon, IsASquarePicture)
{
    QSvgRenderer renderer{QString::fromLatin1(kIconPicture)};
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize().width(), renderer.defaultSize().height());
}

}  // namespace
