// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <Qt>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

/// Where a control stands in its container, in twips as the layout gives it.
struct Place {
    int left, top, width, height;
};

/// The place in device-independent pixels, 15 twips to the pixel.
QRect toPixels(Place place);

/// How a label draws its text. Labels keep their text at the top, as the game's
/// labels always did, whatever their height.
struct LabelLook {
    std::optional<QFont> font;                 // none: the toolkit's default font
    Qt::Alignment alignment = Qt::AlignLeft;  // across the label
    QColor background;                         // invalid: the container's background
    QColor text;                               // invalid: the toolkit's label text colour
};

/// A top-level window of the game: its name, caption, background, the buttons of its
/// title bar, and a client area fixed at the layout's size (twips), drawn whole at every
/// showing. Build each window right before it first shows: it opens centred on the screen,
/// by its frame where the window manager names it (CentredPlace); afterwards it shows again
/// wherever it stood when it hid.
void setUpWindow(QWidget* window, const char* name, const QString& caption, int width, int height,
                 const QColor& background, bool minimizeButton);

/// The window belongs to the parent it was opened from: the desktop keeps it over the
/// parent, and a compositor that places windows itself (Wayland) centres it there.
void setTransientFor(QWidget* window, QWidget* parent);

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, Place place, const LabelLook& look);
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, Place place);

/// Fills the widget's background with the colour.
void setBackground(QWidget* widget, const QColor& colour);

/// Where the desktop asks for high contrast, the widget writes its text in black or white,
/// whichever reads on the background the game gives it, when the colour it has does not
/// (the theme's white on the results' cyan, a high-contrast theme's white on the frames'
/// peach). Elsewhere the game's colours stand as they are.
void keepTextReadable(QWidget* widget, const QColor& background);

/// The colour of the window around a control, which the style draws the control's edges
/// from. Only a change is passed on: each new palette has the style draw the control
/// anew, and keep that picture.
void setWindowColour(QWidget* control, const QColor& colour);

/// Shows or hides a control. Only a change is passed on, so a render that changes
/// nothing leaves the toolkit alone.
void setShown(QWidget* control, bool shown);

/// Shows or hides a window, only when that changes: showing a window that is already
/// visible must change nothing in it (no raise, no new place). A window shown becomes
/// the active window.
void setWindowShown(QWidget* window, bool shown);

void setText(QLabel* label, const std::string& text);

/// A value label's text, and the name a screen reader hears for it: its caption with the
/// value ("Hits scored: 12", "Success: -18%"), or the caption alone while it shows nothing.
void setValueText(QLabel* label, const QString& caption, const std::string& text, const QString& unit = {});

/// A value label's text, and the name a screen reader hears for it in words of its own
/// ("Time remaining: 49.1 seconds" for "491").
void setValueText(QLabel* label, const std::string& text, const QString& heard);
