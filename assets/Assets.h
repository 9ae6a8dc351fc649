// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Where the game's pictures are among the program's resources (link zapzorro_assets).
/// Each target picture is drawn at its image's own pixel size; the boom pictures are
/// 113 x 113 pixels. QPixmap, QIcon and QSvgRenderer all read these paths.
inline constexpr const char* kRedPicture = ":/assets/red.svg";
inline constexpr const char* kBluePicture = ":/assets/blue.svg";
inline constexpr const char* kGreenPicture = ":/assets/green.svg";
inline constexpr const char* kOrangePicture = ":/assets/orange.svg";
inline constexpr const char* kYellowPicture = ":/assets/yellow.svg";

/// The burst shown where a target was hit: the light one on a coloured field, the dark
/// one when the chosen colour is white and the window flashes black.
inline constexpr const char* kLightBoomPicture = ":/assets/boom.svg";
inline constexpr const char* kDarkBoomPicture = ":/assets/boom-dark.svg";

/// The program's icon, for its windows as for the desktop's menus.
inline constexpr const char* kIconPicture = ":/assets/zapzorro.svg";
