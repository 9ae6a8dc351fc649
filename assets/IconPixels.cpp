// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A tool of the build: writes the pixels of one of the icon's PNGs as the program keeps
// them among its resources, Qt's premultiplied 32-bit ARGB in this machine's byte order,
// row after row with nothing between. The program then hands them to the window system
// as they are, with no image reader to load at its start.
//
//   zapzorro_icon_pixels ICON.png PIXELS

#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: zapzorro_icon_pixels ICON.png PIXELS\n", stderr);
        return 2;
    }
    const QString from = QString::fromLocal8Bit(argv[1]);
    const QImage image = QImage(from).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "zapzorro_icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QSaveFile to(QString::fromLocal8Bit(argv[2]));
    if (!to.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "zapzorro_icon_pixels: cannot write %s: %s\n", argv[2], qPrintable(to.errorString()));
        return 1;
    }
    const qsizetype row = static_cast<qsizetype>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        to.write(reinterpret_cast<const char*>(image.constScanLine(y)), row);
    if (!to.commit()) {
        std::fprintf(stderr, "zapzorro_icon_pixels: cannot write %s: %s\n", argv[2], qPrintable(to.errorString()));
        return 1;
    }
    return 0;
}
