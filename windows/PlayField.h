// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>
#include <array>
#include <optional>
#include <string_view>

#include "FieldPicture.h"
#include "Session.h"

/// The play field, one canvas: the background colour of the rules (or the hit's flash)
/// with the two boom pictures and the five targets painted over it, in one paint pass,
/// from what the state last rendered holds.
///
/// The pictures are stacked as they always were: the boom pictures at the bottom, so
/// that a target that comes back under a fading burst can still be shot, then the
/// targets, red to yellow. The info bar and "Click to Begin" are widgets of their own
/// over the field. A press and a release are hit-tested against the geometry that is
/// painted: a click on the topmost target at the point is that target's, a click where
/// no picture is is the background's, and a click on a boom picture is nothing.
///
/// A render marks for painting only the rectangles of the pictures that moved, showed
/// or hid; a change of colour (the flash and its end) marks the whole field, once.
/// Nothing here asks the display server anything.
class PlayField : public QWidget {
    Q_OBJECT
public:
    /// A picture as the field draws it: where it stands, in the field's pixels, and
    /// whether it shows. A hidden picture keeps the place the rules give it.
    struct Shown {
        QRect rect;
        bool visible = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    /// The pictures, from the bottom of the stack up.
    static constexpr int kPictureCount = 7;

    PlayField(Session& session, QWidget* parent);

    void render(const GameState& state);

    /// The picture of that name (picBoom, picBoom2, picRed, picBlue, picGreen,
    /// picOrange, picYellow) as the field draws it now; nothing for any other name.
    std::optional<Shown> picture(std::string_view name) const;

    /// The name of the topmost picture shown at the point (in the field's pixels), or
    /// nullptr where the open field is.
    const char* pictureAt(QPoint point) const;

    /// The colour the field shows around its pictures.
    QColor background() const { return background_; }

    /// The targets' sunken border in pixels, two at the layout's own size.
    int borderWidth() const { return border_; }

    /// What a screen reader says of the field besides its name: during play the time and
    /// the rounds left, as the last render left them; nothing before. It changes at every
    /// tick of the clock, so no reader is told of a change: it is read when asked for.
    void setDescriptionHeard(const QString& description) { description_ = description; }
    const QString& descriptionHeard() const { return description_; }

    // The pictures by their place in the stack, 0 the bottom, for the screen readers.
    static const char* nameOf(int index);
    static QString heardAs(int index);
    Shown shownAt(int index) const { return shown_[static_cast<std::size_t>(index)]; }
    int topmostAt(QPoint point) const;  // -1 where no picture shows

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void tellScreenReaders(int index, const Shown& was, const Shown& now);

    // What a left press is on, until its release.
    static constexpr int kNothingPressed = -2;
    static constexpr int kOpenFieldPressed = -1;

    Session& session_;
    std::array<Shown, kPictureCount> shown_{};
    std::array<FieldPicture, kPictureCount> art_;
    QColor background_;
    QString description_;
    int border_ = 2;
    int pressed_ = kNothingPressed;
};
