#include "frmGame.h"

frmGame::frmGame(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName("frmGame");
}

void frmGame::render(const GameState&)
{
}
