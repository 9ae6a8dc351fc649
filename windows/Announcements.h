// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <functional>
#include <string>

#include "Session.h"

class QWidget;

/// What a screen reader is told of a change that moves no focus: the settings appearing,
/// play starting, a colour chosen, a page printing and where it went. A reader speaks
/// what the focus lands on, and the name of the focused control when it changes; these
/// changes happen beside the focus, and would pass unheard.
///
/// Rendered after the windows, from the state alone. Each kind of news has a subject, a
/// fact of the state (the settings show, a game is on, the colour chosen, a page is on its
/// way), and is told once when its subject changes, never again on a later render; the
/// subjects the last render found are all this keeps. The results are not news here:
/// they come with the focus, as the description of "Retry".
class Announcements : public View {
public:
    /// The windows, by what they show, for the news to be told from the window it
    /// happens in; null while a window is not built.
    struct Windows {
        std::function<QWidget*()> start, game, results, colour;
    };

    explicit Announcements(Windows windows);

    void render(const GameState& state) override;

    /// Tells a screen reader `text`, from `window`: on Qt 6.8 and later as an
    /// announcement, before that as a notification that shows, which is what Orca speaks
    /// of an object other than the focused one.
    static void announce(QWidget* window, const QString& text);

private:
    static constexpr int kKinds = 4;

    Windows windows_;
    std::array<std::string, kKinds> subjects_{};
};
