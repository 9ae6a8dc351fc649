// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt Widgets floor for "a click to its pixels on the X server": the least a Qt
// Widgets program does to show what the game shows on a click, set beside the Xlib floor
// to tell what Qt's own drawing and its copy to the server cost. A maximized window,
// black, that on each release of the button either fills itself white and black in turn
// (--fill, the hit's flash) or sets the number of clicks in a label (--label, a shot's
// counter), green on black across the top of the label as the game's "TOTAL SHOTS" has
// it. The label's place is given in pixels of the client area, so that it can be the
// game's own; by default it is the Xlib floor's. click_to_pixels times it from outside,
// as it times the game and the Xlib floor.
//
//   qt_floor --fill | --label [X,Y,W,H]

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

/// The window: it fills itself, or keeps a label whose number it sets, and nothing else.
class FloorWindow : public QWidget {
public:
    explicit FloorWindow(const QRect* labelPlace)
    {
        setWindowTitle(QStringLiteral("Qt floor"));
        // Every paint fills the whole of what it is asked to, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (labelPlace != nullptr) {
            label_ = new QLabel(QStringLiteral("0"), this);
            label_->setGeometry(*labelPlace);
            label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            QPalette palette = label_->palette();
            palette.setColor(QPalette::Window, Qt::black);
            palette.setColor(QPalette::WindowText, QColor(0x00, 0xFF, 0x00));
            label_->setPalette(palette);
            label_->setAutoFillBackground(true);
            // The game's label writes 13.5 point (18 pixels) in a label 33 pixels high, both
            // scaled with the window.
            QFont font = label_->font();
            font.setPixelSize(std::max(1, labelPlace->height() * 18 / 33));
            label_->setFont(font);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        ++clicks_;
        if (label_ == nullptr) {
            update();
        } else {
            // Only the label changes, as only the counter does on a shot.
            label_->setText(QString::number(clicks_));
        }
    }
    // White and black in turn, so that every click fills the whole window anew.
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), (label_ == nullptr && clicks_ % 2 == 1) ? Qt::white : Qt::black);
    }

private:
    QLabel* label_ = nullptr;
    int clicks_ = 0;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool fill = argc == 2 && std::strcmp(argv[1], "--fill") == 0;
    const bool label = (argc == 2 || argc == 3) && std::strcmp(argv[1], "--label") == 0;
    // The Xlib floor's label unless told otherwise.
    int x = 8, y = 32, width = 185, height = 33;
    if ((!fill && !label) ||
        (label && argc == 3 && (std::sscanf(argv[2], "%d,%d,%d,%d", &x, &y, &width, &height) != 4 || width <= 0 ||
                                height <= 0))) {
        std::fprintf(stderr, "usage: %s --fill | --label [X,Y,W,H]\n", argv[0]);
        return 2;
    }
    const QRect labelPlace(x, y, width, height);
    FloorWindow window(label ? &labelPlace : nullptr);
    window.showMaximized();
    return QApplication::exec();
}
