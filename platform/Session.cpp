// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    for (View* view : views_) view->render(state_);
    timers_.sync(state_);
}

void Session::tick(GameTimers::Timer which)
{
    // By way of handle(), a tick takes the same path as a click: dropped while another event is
    // being handled, otherwise followed by refresh() and handled().
    handle(&GameTimers::tick, which);
}
