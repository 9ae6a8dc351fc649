// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Targets and their movement: five squares, each jumping on its own timer.

#include "GameState.h"

namespace {

using enum TargetKind;

// A row per kind, in TargetSpec's columns; the intervals go Easy, Medium, Hard. Red is the
// largest and fastest; its first interval is its Hard value.
constexpr auto kSpecs = std::to_array<TargetSpec>({
    {Red,    "picRed",    "tmrRed",    {700, 500, 300},    300,  true,  3360.0f, 1440.0f, 1050, 1020, 66, 64, +1},
    {Blue,   "picBlue",   "tmrBlue",   {1100, 900, 700},   1100, true,  3240.0f, 5400.0f, 630,  675,  38, 41, +1},
    {Green,  "picGreen",  "tmrGreen",  {2000, 1700, 1300}, 2000, true,  5400.0f, 4440.0f, 495,  480,  29, 28, +1},
    {Orange, "picOrange", "tmrOrange", {900, 700, 500},    900,  false, 5280.0f, 3000.0f, 690,  735,  42, 45, -1},
    {Yellow, "picYellow", "tmrYellow", {1300, 1100, 900},  1300, false, 600.0f,  4320.0f, 435,  510,  25, 30, -1},
});

// A row per kind, each in the place its kind's value gives it, with an interval for every
// difficulty: one left out would be 0, and a timer of 0 ms would tick without end.
constexpr bool eachRowInItsPlace()
{
    if (kSpecs.size() != kTargetCount) return false;
    for (std::size_t i = 0; i < kTargetCount; ++i) {
        if (kSpecs[i].kind != kTargetKinds[i] || indexOf(kTargetKinds[i]) != i) return false;
        for (int interval : kSpecs[i].intervals)
            if (interval <= 0) return false;
    }
    return true;
}
static_assert(eachRowInItsPlace());

}  // namespace

const TargetSpec& targetSpec(TargetKind kind)
{
    return kSpecs[indexOf(kind)];
}

void GameState::targetTick(TargetKind kind)
{
    if (programEnded || !timer(kind).enabled) return;
    // The interval set now times the next tick; this one came after the last one set.
    timer(kind).interval = targetSpec(kind).intervalOn(difficulty);
    // A target hidden by a hit comes back here.
    target(kind).visible = true;
    placeTarget(kind);
}

// A fresh random place in the field, the left edge drawn before the top; products are
// formed in single precision. A top edge within the info bar's band is drawn once more.
void GameState::placeTarget(TargetKind kind)
{
    Picture& picture = target(kind);
    picture.left = random_.next() * kFieldWidth;
    picture.top = random_.next() * kFieldHeight;
    // The second draw is not tested again, so a target can still land under the
    // info bar; nor is the right edge bounded, so part of a target can lie beyond it.
    if (picture.top <= kBandHeight) picture.top = random_.next() * kFieldHeight;
}
