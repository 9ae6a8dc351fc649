#pragma once

#include <QWidget>

#include "Session.h"

class frmGame : public QWidget, public View {
    Q_OBJECT
public:
    explicit frmGame(Session& session, QWidget* parent = nullptr);
    void render(const GameState& state) override;

private:
    Session& session_;
};
