#include <gtest/gtest.h>

#include "GameState.h"
#include "RecordingDesktop.h"

TEST(LifeCycle, ProgramStartsOnTheTitleScreen)
{
    RecordingDesktop desktop;
    GameState state(desktop);
    state.startProgram();
    EXPECT_TRUE(state.startShown);
    EXPECT_EQ(state.titleText, "ZAPZORRO!");
}
