// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

/// One colour as red, green and blue bytes.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

/// Index into the 16-colour palette: the colours of the PC text modes, in their Windows values.
using PaletteIndex = int;

inline constexpr PaletteIndex kBlack = 0;
inline constexpr PaletteIndex kGreen = 2;
inline constexpr PaletteIndex kWhite = 15;
inline constexpr int kPaletteSize = 16;

inline constexpr std::array<Rgb, kPaletteSize> kPalette{{
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x00, 0x80},  //  1 blue
    {0x00, 0x80, 0x00},  //  2 green
    {0x00, 0x80, 0x80},  //  3 cyan
    {0x80, 0x00, 0x00},  //  4 red
    {0x80, 0x00, 0x80},  //  5 magenta
    {0x80, 0x80, 0x00},  //  6 yellow (olive)
    {0xC0, 0xC0, 0xC0},  //  7 light grey
    {0x80, 0x80, 0x80},  //  8 grey
    {0x00, 0x00, 0xFF},  //  9 light blue
    {0x00, 0xFF, 0x00},  // 10 light green
    {0x00, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x00, 0x00},  // 12 light red
    {0xFF, 0x00, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x00},  // 14 light yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

/// A colour the rules hand to a window: either a palette entry, or the desktop's
/// menu-text colour, which only the window toolkit can resolve.
struct GameColour {
    bool isMenuText = true;
    PaletteIndex index = kBlack;

    static constexpr GameColour menuText() { return {true, kBlack}; }
    static constexpr GameColour palette(PaletteIndex i) { return {false, i}; }
    friend constexpr bool operator==(GameColour, GameColour) = default;
};
