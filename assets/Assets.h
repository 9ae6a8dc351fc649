// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Where the game's pictures are among the program's resources (link zapzorro_assets).
/// Each target picture is drawn at its image's own pixel size; the boom pictures are
/// 113 x 113 pixels. Qt's image readers (with its SVG image plugin) read these paths.
inline constexpr const char* kRedPicture = ":/assets/red.svg";
inline constexpr const char* kBluePicture = ":/assets/blue.svg";
inline constexpr const char* kGreenPicture = ":/assets/green.svg";
inline constexpr const char* kOrangePicture = ":/assets/orange.svg";
inline constexpr const char* kYellowPicture = ":/assets/yellow.svg";

/// The burst shown where a target was hit: the light one on a coloured field, the dark
/// one when the chosen colour is white and the window flashes black.
inline constexpr const char* kLightBoomPicture = ":/assets/boom.svg";
inline constexpr const char* kDarkBoomPicture = ":/assets/boom-dark.svg";

/// The program's icon, as the desktop's menus show it.
inline constexpr const char* kIconPicture = ":/assets/zapzorro.svg";

/// The same icon for the windows' title bars, at each size the window system is given
/// (pixels): ":/assets/icon-<size>.argb" holds that size's premultiplied 32-bit ARGB
/// pixels, row after row, drawn from the icon for the install.
inline constexpr int kWindowIconSizes[] = {ZAPZORRO_WINDOW_ICON_SIZES};
inline constexpr const char* kWindowIconPixels = ":/assets/icon-%1.argb";
