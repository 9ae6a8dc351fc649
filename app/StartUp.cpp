// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartUp.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <memory>
#include <utility>

#include "Assets.h"
#include "Program.h"
#include "QtDesktop.h"
#include "QuitOnSignal.h"
#include "frmResult.h"

namespace {

/// The program's icon, drawn from its picture at each size the window system asks for,
/// when it asks. Read as an icon file, the picture would have Qt look up and load its SVG
/// icon plugin at every start; drawn ahead of time, it would be drawn even where no
/// window shows an icon (offscreen, or on Wayland, where the desktop file names it).
class PictureIcon : public QIconEngine {
public:
    explicit PictureIcon(QString picture) : picture_(std::move(picture)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(picture_);
        renderer_->render(painter, QRectF(rect));
    }
    // See-through where the picture draws nothing, as the icon file would be.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(), size), mode, state);
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }
    QIconEngine* clone() const override { return new PictureIcon(picture_); }
    bool isNull() override { return false; }

private:
    QString picture_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

}  // namespace

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("zapzorro"));
    // No display name: X11 would add it to every caption, and the captions are the game's own.
    // The desktop file name ties the windows to the menu entry and its icon on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zapzorro.Zapzorro"));
    QApplication::setWindowIcon(QIcon(new PictureIcon(QString::fromLatin1(kIconPicture))));
}

int runGame()
{
    prepareApplication();
    const QuitOnSignal quitOnSignal;
    QtDesktop desktop;
    Program program(desktop);
    desktop.attach(program.session(), [&program]() -> QWidget* { return program.resultWindow(); });
    program.start();
    return QApplication::exec();
}
