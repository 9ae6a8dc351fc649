// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include "Session.h"

class QLabel;

/// The colour window: sixteen colour buttons choose the game window's background,
/// the preview shows the choice, and "OK" closes the window.
class frmChanges : public QWidget, public View {
    Q_OBJECT
public:
    explicit frmChanges(Session& session, QWidget* parent = nullptr);
    void render(const GameState& state) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Session& session_;
    QLabel* lblPre_;
};
