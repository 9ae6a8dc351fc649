// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "Twips.h"
#include "WholeRepaint.h"

namespace {

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

}  // namespace

QRect toPixels(Place place)
{
    return twipsRect(place.left, place.top, place.width, place.height);
}

void setUpWindow(QWidget* window, const char* name, const QString& caption, int width, int height,
                 const QColor& background, bool minimizeButton)
{
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(caption);
    // None of the game's small windows can be maximized: their layout is fixed.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setFixedSize(twipsToPixels(width), twipsToPixels(height));
    setBackground(window, background);
    WholeRepaint::keep(window);

    // The client area goes in the middle of the screen. Before the window first shows, the
    // window manager has not framed it, so its frame is not known yet (asking the platform
    // for it would only create the native window early, slowing the start); a title bar
    // lifts the frame's middle above the screen's by half the bar's height. setGeometry,
    // unlike move, places the client area, not the frame.
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        QRect centred = window->rect();
        centred.moveCenter(screen->availableGeometry().center());
        window->setGeometry(centred);
    }
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, Place place, const LabelLook& look)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(toPixels(place));
    if (look.font) label->setFont(*look.font);
    label->setAlignment(look.alignment | Qt::AlignTop);
    if (look.background.isValid()) setBackground(label, look.background);
    if (look.text.isValid()) setColour(label, QPalette::WindowText, look.text);
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, Place place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(toPixels(place));
    return button;
}

void setBackground(QWidget* widget, const QColor& colour)
{
    // A button fills with its Button role, a label or window with Window.
    setColour(widget, widget->backgroundRole(), colour);
    widget->setAutoFillBackground(true);
}

void setWindowColour(QWidget* control, const QColor& colour)
{
    if (control->palette().color(QPalette::Window) != colour) setColour(control, QPalette::Window, colour);
}

void setShown(QWidget* control, bool shown)
{
    if (control->isHidden() == shown) control->setVisible(shown);
}

void setWindowShown(QWidget* window, bool shown)
{
    if (window->isVisible() == shown) return;
    window->setVisible(shown);
    // The window that appears is the one the player deals with next: it takes the
    // keyboard, so its accelerators and its default button answer at once. Left to the
    // window manager, a window shown without a click of the player's (the results at the
    // end of the clock) may come up inactive.
    if (shown) window->activateWindow();
}

void setText(QLabel* label, const std::string& text)
{
    const QString wanted = QString::fromStdString(text);
    if (label->text() != wanted) label->setText(wanted);
}

void setValueText(QLabel* label, const QString& caption, const std::string& text, const QString& unit)
{
    // The time is written with a leading space in place of a sign; it is not heard.
    const QString value = QString::fromStdString(text).trimmed();
    setValueText(label, text, value.isEmpty() ? caption : caption + QStringLiteral(": ") + value + unit);
}

void setValueText(QLabel* label, const std::string& text, const QString& heard)
{
    setText(label, text);
    if (label->accessibleName() != heard) label->setAccessibleName(heard);
}
