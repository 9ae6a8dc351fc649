// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QTimer>

class QWidget;

/// Keeps a top-level window maximized the desktop's way: the window asks to be maximized
/// (the xdg-shell maximized state on Wayland, _NET_WM_STATE_MAXIMIZED_* on X11), takes
/// whatever size the desktop gives it, and asks again whenever it is no longer maximized
/// (the player dragged it, the desktop restored or tiled it).
///
/// The desktop knows its panels, its title bars and its scale; the window does not, so it
/// never places itself, and its size is the desktop's. Only before it shows does it take
/// the size it will likely have maximized (the screen's available area less the frame the
/// desktop gave the program's other windows), for a window manager that maps a window at
/// the window's own size and maximizes it only then (KWin). Asking again waits until a move
/// or resize has ended (one drag sends many moves), and a desktop that keeps refusing wins
/// after a few asks in a row: the window is then laid out to the size it has. On X11 each
/// showing offers the window manager the move and resize, so that one that maximizes only a
/// window it may move shows it maximized from its first frame; once maximized the offer is
/// withdrawn, as long as the window manager keeps a window maximized that may not be moved
/// (mutter does, openbox does not; KWin ignores the hint); otherwise it is offered for good,
/// and the window asks to be maximized again after each move. With no window manager at
/// all, the window covers the screen's available area itself.
class MaximizedPlace : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    ~MaximizedPlace() override;

    /// Sets the window's flags and hints and watches it; the watcher is a child of it.
    static void keep(QWidget* window);

    /// How many times in a row the window asks again before the desktop's refusal stands.
    static constexpr int kMostAsks = 5;
    /// How long a move or resize must have been still before the window asks again (ms).
    static constexpr int kSettledMs = 300;
    /// How long the window must have stayed still, maximized or in any state, for the
    /// desktop's asks to be given back (ms): a desktop that maximizes and restores it
    /// at once still runs out, and one that tiled it (sway answers an ask with the tile)
    /// has them again for the player's next restore.
    static constexpr int kSteadyMs = 3000;
    /// How long after an ask the window looks whether the desktop maximized it (ms).
    static constexpr int kLookMs = 500;
    /// How many looks a window manager that has not answered an ask is given (X11).
    static constexpr int kMostLooks = 8;

signals:
    /// The window has asked to be maximized again after the desktop took the state away.
    void askedAgain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit MaximizedPlace(QWidget* window);
    void askAgainSoon();
    void noteChange();
    void askAgain();
    void lookWhetherMaximized();
    void withdrawOfferOnceMaximized();
    void offerMoveForGood();
    void takeMaximizedSizeBeforeShowing();
    bool isMaximized() const;
    bool grown() const;
    bool wantsAsking() const;
    static QSize normalSize();

    QWidget* window_;
    QTimer settled_;             // a move or resize has been still this long
    QElapsedTimer stillFor_;      // since the window's state, place or size last changed
    QTimer looked_;              // an ask has had time to be answered
    int asks_ = 0;               // asks since the window last stayed maximized
    int looks_ = 0;              // looks since the last ask
    bool mayMove_ = false;       // on X11: the window manager maximizes it only so
    bool offered_ = false;       // on X11: the move offered at the showing, until maximized
    bool withdrawn_ = false;     // on X11: the offer just withdrawn, the answer not yet seen
    QSize withdrawnAt_;          // on X11: the window's size when the offer was withdrawn
};
