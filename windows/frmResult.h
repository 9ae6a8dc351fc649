// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include "Session.h"

class QLabel;
class QPushButton;

/// The outcome of a game: hits, misses, success, rank and score code, with
/// "Print Results", "Retry" and "Quit", and "Yes" and "No" under "ARE YOU SURE?".
class frmResult : public QWidget, public View {
    Q_OBJECT
public:
    explicit frmResult(Session& session, QWidget* parent = nullptr);
    void render(const GameState& state) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Session& session_;
    QLabel* lblHita_;
    QLabel* lblMiss_;
    QLabel* lblper_;
    QLabel* lblRank_;
    QLabel* lblCode_;
    QLabel* lblCode2_;
    QLabel* lblSure_;
    QPushButton* cmdCmd_;
    QPushButton* cmdRetry_;
    QPushButton* cmdYes_;
    QPushButton* cmdPrint_;
    QPushButton* cmdQuit_;
    QPushButton* cmdNo_;
};
