#include "Session.h"

Session::Session(GameState& state, QObject* parent) : QObject(parent), state_(state), timers_(this)
{
    connect(&timers_, &TimerBank::ticked, this, &Session::tick);
}

void Session::addView(View* view)
{
    views_.push_back(view);
}

void Session::refresh()
{
    // By index: a view may create a window, and so add a view, while it renders.
    for (std::size_t i = 0; i < views_.size(); ++i) views_[i]->render(state_);
    timers_.sync(state_);
}

void Session::tick(TimerBank::Timer which)
{
    switch (which) {
    case TimerBank::Time: handle(&GameState::clockTick); break;
    case TimerBank::Boom: handle(&GameState::flashTick); break;
    default: handle(&GameState::targetTick, static_cast<TargetKind>(which - TimerBank::Red)); break;
    }
}
