// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt floor for "the press of Begin to the game window standing maximized": the least
// a Qt Widgets program does for the same. A small window with a button "&Begin"; its press
// hides the small window and shows a second one, made then, with showMaximized(): black,
// with a label in green across its top, as the game's info bar shows over its field.
// begin_to_maximized times it from outside, as it times the game.
//
//   maximized_floor

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget start;
    start.setWindowTitle(QStringLiteral("Maximized floor"));
    start.resize(478, 420);
    auto* begin = new QPushButton(QStringLiteral("&Begin"), &start);
    begin->setGeometry(180, 330, 120, 30);
    std::unique_ptr<QWidget> shown;
    QObject::connect(begin, &QPushButton::clicked, [&] {
        start.hide();
        shown = std::make_unique<QWidget>();
        shown->setWindowTitle(QStringLiteral("Maximized floor, shown"));
        QPalette palette = shown->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, QColor(0x00, 0xC0, 0x00));
        shown->setPalette(palette);
        shown->setAutoFillBackground(true);
        auto* label = new QLabel(QStringLiteral("READY?"), shown.get());
        label->setGeometry(8, 8, 200, 33);
        shown->showMaximized();
    });
    start.show();
    return QApplication::exec();
}
