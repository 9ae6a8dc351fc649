#include "frmResult.h"

frmResult::frmResult(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName("frmResult");
}

void frmResult::render(const GameState&)
{
}
