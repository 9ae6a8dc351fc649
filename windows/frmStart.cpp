#include "frmStart.h"

frmStart::frmStart(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName("frmStart");
}

void frmStart::render(const GameState&)
{
}
