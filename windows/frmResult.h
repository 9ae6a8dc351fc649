#pragma once

#include <QWidget>

#include "Session.h"

class frmResult : public QWidget, public View {
    Q_OBJECT
public:
    explicit frmResult(Session& session, QWidget* parent = nullptr);
    void render(const GameState& state) override;

private:
    Session& session_;
};
