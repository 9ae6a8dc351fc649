// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <array>

#include "Session.h"

class QFrame;
class QLabel;
class QPushButton;
class PictureBox;

/// The play field: the info bar, the five targets, the two boom pictures and the
/// "Click to Begin" button, over the background colour of the rules.
///
/// The rules place everything in twips on a fixed field. This window draws that
/// scene (the info bar and every place a target can reach) scaled uniformly to fit
/// its client area (PlayFieldScene), so a large screen shows a large field and a small
/// one still shows all of it. Geometry comes from the state and the window's size
/// alone; the window keeps no game state. It stands where a maximized window stands,
/// and stays there (MaximizedPlace).
class frmGame : public QWidget, public View {
    Q_OBJECT
public:
    explicit frmGame(Session& session, QWidget* parent = nullptr);
    void render(const GameState& state) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void layOut(const GameState& state);
    PictureBox* targetBox(TargetKind kind) const { return targets_[static_cast<std::size_t>(kind)]; }

    Session& session_;
    PictureBox* picBoom_;
    PictureBox* picBoom2_;
    std::array<PictureBox*, 5> targets_{};
    QFrame* fraInfo_;
    std::array<QLabel*, 4> captions_{};  // Label1 to Label4
    QLabel* lblHit_;
    QLabel* lblTotal_;
    QLabel* lblTime_;
    QLabel* lblAmmo_;
    QPushButton* cmdClick_;
    bool backgroundPressed_ = false;
};
