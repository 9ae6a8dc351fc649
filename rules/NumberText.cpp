// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NumberText.h"

#include <charconv>

std::string plainNumberText(int value)
{
    return std::to_string(value);
}

// GCC 12 at -O3 warns falsely that std::string copies its text onto itself here (GCC bug
// 105329); the warning is silenced for this function alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string spacedNumberText(int value)
{
    return value < 0 ? plainNumberText(value) : " " + plainNumberText(value);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

int numberFromText(const std::string& text)
{
    // Leading spaces are how spaced number text writes its sign.
    const auto start = text.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    int value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) return 0;
    return value;
}
