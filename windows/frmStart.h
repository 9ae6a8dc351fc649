#pragma once

#include <QWidget>

#include "Session.h"

class frmStart : public QWidget, public View {
    Q_OBJECT
public:
    explicit frmStart(Session& session, QWidget* parent = nullptr);
    void render(const GameState& state) override;

private:
    Session& session_;
};
