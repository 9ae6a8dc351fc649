// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "NumberText.h"

struct NumberCase {
    int value;
    const char *plain, *spaced;
};

class NumberTextTable : public testing::TestWithParam<NumberCase> {};

// The spaced form puts a space where a minus sign would stand, and both read back.
TEST_P(NumberTextTable, WritesAndReadsBack)
{
    const NumberCase c = GetParam();
    EXPECT_EQ(plainNumberText(c.value), c.plain);
    EXPECT_EQ(spacedNumberText(c.value), c.spaced);
    EXPECT_EQ(numberFromText(c.plain), c.value);
    EXPECT_EQ(numberFromText(c.spaced), c.value);
}

INSTANTIATE_TEST_SUITE_P(Table, NumberTextTable, testing::Values(
    NumberCase{0, "0", " 0"}, NumberCase{499, "499", " 499"}, NumberCase{100, "100", " 100"},
    NumberCase{-1, "-1", "-1"}, NumberCase{-3, "-3", "-3"}));

// The results read the labels; what is not a whole number there counts as 0.
TEST(NumberText, ALabelThatIsNoNumberReadsAsZero)
{
    for (const char* text : {"READY?", "", " ", "12a", "1.5"}) EXPECT_EQ(numberFromText(text), 0) << text;
}
