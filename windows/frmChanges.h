#pragma once

#include <QWidget>

#include "Session.h"

class frmChanges : public QWidget, public View {
    Q_OBJECT
public:
    explicit frmChanges(Session& session, QWidget* parent = nullptr);
    void render(const GameState& state) override;

private:
    Session& session_;
};
