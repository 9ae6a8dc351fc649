#include "frmChanges.h"

frmChanges::frmChanges(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName("frmChanges");
}

void frmChanges::render(const GameState&)
{
}
