// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QObject>
#include <functional>

class QWidget;

/// A ring the player sees round the control that has the keyboard, on every colour the
/// game gives its windows and controls, whatever the style.
///
/// A style draws its own focus from the desktop's palette, not from the game's colours:
/// Fusion's is one pixel of the selection's blue, and only once the keyboard has moved
/// the focus, which all but vanishes on the results window's blue. This ring lies along
/// the control's own edge, over the style's, in two bands two pixels wide: the outer in
/// black or white, whichever stands out from the window around the control, the inner so
/// from the control's face (one band alone where both are the same). Each stands at least
/// 4.5:1 from the colour it borders. It shows whenever the control has the focus: a player
/// who comes to a window by the keyboard sees at once where Enter goes.
class FocusRing : public QObject {
    Q_OBJECT
public:
    /// The colours a ring stands out from, as the game gives them.
    struct Colours {
        QColor window;  // around the control
        QColor face;    // the control's own
    };
    using ColoursOf = std::function<Colours()>;

    /// Draws the ring on the control while it has the focus, from the colours as they are
    /// when it is drawn; the watcher is a child of the control. A second call for the same
    /// control only changes where its colours come from.
    static void keep(QWidget* control, ColoursOf colours);

    /// Each band's width, in the control's pixels.
    static constexpr int kBandWidth = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusRing(QWidget* control, ColoursOf colours);

    ColoursOf colours_;
};
