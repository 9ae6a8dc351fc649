// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include <QPoint>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

#include "CentredPlace.h"
#include "FocusRing.h"
#include "SystemColours.h"
#include "Twips.h"
#include "WholeRepaint.h"
#include "X11Connection.h"

namespace {

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

}  // namespace

namespace {

/// The client area of a shown window as the window system has it now. On X11 asked of the
/// X server: what Qt last heard may be out of date (a window manager that refused a move
/// of a maximized window answers with a place of its own that Qt takes for the new one).
QRect clientAreaNow(QWidget* window)
{
    xcb_connection_t* connection = X11Connection::get();
    if (connection == nullptr || window->windowHandle() == nullptr) return window->geometry();
    const auto native = static_cast<xcb_window_t>(window->winId());
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, native, X11Connection::rootOf(connection), 0, 0), nullptr);
    if (reply == nullptr) return window->geometry();
    // The X server counts in device pixels, the widgets in device-independent ones.
    const qreal ratio = window->devicePixelRatioF();
    const QRect area(qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio), window->width(), window->height());
    std::free(reply);
    return area;
}

// Set on the small windows: where the client area stood when the window last hid.
constexpr const char* kPlaceWhenHidden = "zapzorroPlaceWhenHidden";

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

    // Until the window first shows, its client area stands in the middle of the screen:
    // the window manager has not framed it yet (CentredPlace centres the frame then).
    // setGeometry, unlike move, places the client area, not the frame.
    window->setGeometry(CentredPlace::clientCentred(window));
    window->setProperty(kPlaceWhenHidden, QPoint());
}

void setTransientFor(QWidget* window, QWidget* parent)
{
    // Each is a top-level window of its own (the program owns them all), so the parent
    // is its native window's, not the widget's.
    window->winId();
    parent->winId();
    window->windowHandle()->setTransientParent(parent->windowHandle());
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
    const QWidget* ground = label->autoFillBackground() ? label : parent;
    keepTextReadable(label, ground->palette().color(ground->backgroundRole()));
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, Place place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(toPixels(place));
    // The window around a button is its parent's background; its face, the style's button.
    FocusRing::keep(button, [button] {
        const QWidget* around = button->parentWidget();
        return FocusRing::Colours{around->palette().color(around->backgroundRole()),
                                  button->palette().color(QPalette::Button)};
    });
    return button;
}

void setBackground(QWidget* widget, const QColor& colour)
{
    // A button fills with its Button role, a label or window with Window.
    setColour(widget, widget->backgroundRole(), colour);
    widget->setAutoFillBackground(true);
}

void keepTextReadable(QWidget* widget, const QColor& background)
{
    const QColor given = widget->palette().color(QPalette::WindowText);
    const QColor readable = textColourOn(background, given);
    if (readable != given) setColour(widget, QPalette::WindowText, readable);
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
    // A small window shows again where it stood when it hid, where the player left it. The
    // place is taken from the window system as the window hides: a window manager that
    // lets go of a hidden window may leave Qt a place a title bar's height off (mutter
    // puts the client where its frame stood), and the window would climb at each showing.
    const QVariant place = window->property(kPlaceWhenHidden);
    if (place.isValid()) {
        if (!shown && window->windowHandle() != nullptr) {
            window->setProperty(kPlaceWhenHidden, clientAreaNow(window).topLeft());
        } else if (shown && !place.toPoint().isNull()) {
            window->setGeometry(QRect(place.toPoint(), window->size()));
        } else if (shown) {
            // The first showing: centred by the frame the window manager will give it.
            CentredPlace::placeBeforeFirstShowing(window);
        }
    }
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
