// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include "Session.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

/// The first window: the title, "&Begin", the two settings frames after the first
/// press, and the colour button that the hidden "&K" reveals.
///
/// "&K" stands beyond the right edge of the client area, so it can be neither seen
/// nor clicked; only its accelerator, Alt+K, presses it.
class frmStart : public QWidget, public View {
    Q_OBJECT
public:
    explicit frmStart(Session& session, QWidget* parent = nullptr);
    void render(const GameState& state) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Session& session_;
    QLabel* lblTitle_;
    QGroupBox* fraDiff_;
    QGroupBox* fraAmmo_;
    QButtonGroup* difficulties_;
    QButtonGroup* ammoLevels_;
    QPushButton* cmdBegin_;
    QPushButton* cmdColor_;
};
