// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <array>

#include "Session.h"

class QFrame;
class QLabel;
class QPushButton;
class PlayField;

/// The play field: the info bar, the five targets, the two boom pictures and the
/// "Click to Begin" button, over the background colour of the rules.
///
/// The background, the targets and the boom pictures are one canvas (PlayField),
/// painted from the state; the info bar with its labels and "Click to Begin" are
/// widgets over it.
///
/// The rules place everything in twips on a fixed field. This window draws that
/// scene (the info bar and every place a target can reach) scaled uniformly to fit
/// its client area (PlayFieldScene), so a large screen shows a large field and a small
/// one still shows all of it. Geometry comes from the state and the window's size
/// alone; the window keeps no game state. It is maximized the desktop's way, and asks
/// to be again whenever it is not (MaximizedPlace).
class frmGame : public QWidget, public View {
    Q_OBJECT
public:
    explicit frmGame(Session& session, QWidget* parent = nullptr);
    void render(const GameState& state) override;

    /// The canvas of the background, the targets and the boom pictures.
    const PlayField& playField() const { return *field_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layOut();

    Session& session_;
    PlayField* field_;
    QFrame* fraInfo_;
    std::array<QLabel*, 4> captions_{};  // Label1 to Label4
    QLabel* lblHit_;
    QLabel* lblTotal_;
    QLabel* lblTime_;
    QLabel* lblAmmo_;
    QPushButton* cmdClick_;
};
