// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

/// Without a display asked for (QT_QPA_PLATFORM unset or plain "offscreen"), gives Qt's
/// offscreen plugin one screen of 1920x1080 at 96 dpi, the size of a common desktop, in
/// place of its default 800x800: a file it reads as the QApplication is made, named in
/// QT_QPA_PLATFORM, which programs started from here inherit too. The file goes when
/// this does. Make one before the QApplication.
class OffscreenScreen {
public:
    OffscreenScreen()
    {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        if ((platform != nullptr && std::strcmp(platform, "offscreen") != 0) ||
            (platform == nullptr && std::getenv("DISPLAY") != nullptr))
            return;
        char path[] = "/tmp/zapzorro-screen-XXXXXX";
        const int file = mkstemp(path);
        if (file < 0) return;
        static const char kConfig[] =
            R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        const bool written = write(file, kConfig, sizeof kConfig - 1) == static_cast<ssize_t>(sizeof kConfig - 1);
        close(file);
        if (!written) {
            unlink(path);
            return;
        }
        path_ = path;
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path_).c_str(), 1);
    }
    ~OffscreenScreen()
    {
        if (!path_.empty()) unlink(path_.c_str());
    }
    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;

private:
    std::string path_;
};
