// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "GameOnScreen.h"
#include "GameStateText.h"
#include "Twips.h"

/// A control's place in its container, in the layout's twips.
struct TwipsPlace {
    int left, top, width, height;
    QRect pixels() const { return {left / 15, top / 15, width / 15, height / 15}; }
};

inline std::string rgbText(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toStdString();
}

// Names rectangles and colours in test reports.
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << "," << rect.y() << " size " << rect.width() << "x" << rect.height();
}

/// Names each case of a table of controls after its control.
struct NamedAfterTheControl {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& tested) const
    {
        return tested.param.name;
    }
};

/// A press of a mouse button other than the left one, or a double click of it: the toolkit's
/// click, which every control and the field answer, is a single left click, and nothing else
/// spends a round, scores, or presses a button.
struct OtherButton {
    const char* name;
    Qt::MouseButton button;
    bool twice;  // a double click
};

inline void PrintTo(const OtherButton& other, std::ostream* out)
{
    *out << other.name;
}

inline const OtherButton kOtherButtons[] = {
    {"Right", Qt::RightButton, false},     {"Middle", Qt::MiddleButton, false}, {"Back", Qt::BackButton, false},
    {"Forward", Qt::ForwardButton, false}, {"RightTwice", Qt::RightButton, true}, {"MiddleTwice", Qt::MiddleButton, true}};

/// The other button pressed and released at a point of the widget, once or as a double click.
inline void clickWith(const OtherButton& other, QWidget* widget, QPoint point)
{
    QTest::mouseClick(widget, other.button, Qt::NoModifier, point);
    if (other.twice) {
        QTest::mouseDClick(widget, other.button, Qt::NoModifier, point);
        QTest::mouseRelease(widget, other.button, Qt::NoModifier, point);
    }
}

/// Names each case of a table of controls by the control and the button.
struct NamedAfterTheControlAndTheButton {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<std::tuple<Case, OtherButton>>& tested) const
    {
        return std::string(std::get<0>(tested.param).name) + "_" + std::get<1>(tested.param).name;
    }
};

/// The program on screen, walked through the start, results and colour windows as the
/// player walks them: by clicks, accelerators and option buttons.
class ScreenWalk : public GameOnScreen {
protected:
    /// Straight through the event path, for the parts of a walk that a test does not
    /// play by hand; it is the path every window's events take.
    template <class... Params, class... Args>
    void handle(void (GameState::*operation)(Params...), Args&&... args)
    {
        program.session().handle(operation, std::forward<Args>(args)...);
    }

    /// Alt+B on the start window, until the press has taken effect.
    void pressBegin()
    {
        const int clicks = state().beginClicks;
        const bool toReady = clicks == 1;
        ASSERT_TRUE(pressAlt(startWindow(), 'b', [&] { return toReady ? state().gameShown : state().beginClicks == clicks + 1; }))
            << "Alt+B did not press \"&Begin\"";
    }

    /// Alt+K, which reveals "&Alter Game Color", then Alt+A, which opens the colour window.
    void openColourWindow()
    {
        ASSERT_TRUE(pressAlt(startWindow(), 'k', [&] { return state().colorButtonShown; }))
            << "Alt+K did not press the hidden button";
        ASSERT_TRUE(pressAlt(startWindow(), 'a', [&] { return colourWindow() != nullptr && colourWindow()->isVisible(); }))
            << "Alt+A did not open the colour window";
    }

    /// A game from the Ready screen to its end through the event path: `hits` shots on
    /// the red target, then misses until the ammunition runs out.
    void playToTheEnd(int hits)
    {
        ASSERT_TRUE(state().gameShown);
        handle(&GameState::startClicked);
        for (int i = 0; i < hits; ++i) {
            handle(&GameState::targetTick, TargetKind::Red);  // back from the last hit
            handle(&GameState::targetClicked, TargetKind::Red);
        }
        // Each miss spends a round, so the game ends within the rounds it has left; a slip
        // that kept the game window showing would otherwise spin here for ever.
        for (int rounds = state().ammo; rounds > 0 && state().gameShown; --rounds) handle(&GameState::backgroundClicked);
        ASSERT_FALSE(state().gameShown) << "the game window still shows after the last round was spent";
        ASSERT_NE(resultWindow(), nullptr);
        ASSERT_TRUE(resultWindow()->isVisible());
    }

    /// The other button on the control, in its middle: nothing of the game changes, no
    /// window shows or goes, and nothing is printed, beeped or ended.
    void otherButtonChangesNothing(QWidget* window, const char* name, const OtherButton& other)
    {
        QWidget* widget = control(window, name);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << name << " cannot be clicked";
        const std::string before = describe(state());
        const std::vector<std::string> asked = desktop.calls;
        clickWith(other, widget, widget->rect().center());
        EXPECT_EQ(describe(state()), before);
        EXPECT_EQ(desktop.calls, asked);
    }

    QString text(QWidget* window, const char* name)
    {
        QWidget* widget = control(window, name);
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
        if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
        return {};
    }

    /// Shown within its window (the window itself may be hidden).
    bool shows(QWidget* window, const char* name)
    {
        QWidget* widget = control(window, name);
        return widget != nullptr && widget->isVisibleTo(window);
    }

    bool enabled(QWidget* window, const char* name)
    {
        QWidget* widget = control(window, name);
        return widget != nullptr && widget->isEnabled();
    }

    /// The colour drawn at a point of the window's client area, as a grab shows it.
    static QColor pixel(QWidget* window, QPoint point)
    {
        const QImage image = window->grab().toImage();
        return image.pixelColor((QPointF(point) * image.devicePixelRatio()).toPoint());
    }

    /// The colour drawn at a point of a control, in the control's own coordinates.
    QColor pixelOf(QWidget* window, const char* name, QPoint point)
    {
        QWidget* widget = control(window, name);
        return widget != nullptr ? pixel(window, widget->mapTo(window, point)) : QColor();
    }

    QColor middleOf(QWidget* window, const char* name)
    {
        QWidget* widget = control(window, name);
        return widget != nullptr ? pixelOf(window, name, widget->rect().center()) : QColor();
    }
};

/// A small window of the game: its caption, a client area of the layout's size, centred
/// on the screen, with no maximize button, and a minimize button where it has one.
inline testing::AssertionResult isSmallWindow(QWidget* window, const char* caption, QSize client, bool minimize)
{
    if (window == nullptr) return testing::AssertionFailure() << "no window";
    if (window->windowTitle() != QString::fromLatin1(caption))
        return testing::AssertionFailure() << "caption " << window->windowTitle().toStdString();
    if (window->size() != client || window->minimumSize() != client || window->maximumSize() != client)
        return testing::AssertionFailure() << "client area " << window->width() << "x" << window->height()
                                           << ", not fixed at " << client.width() << "x" << client.height();
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowMaximizeButtonHint)) return testing::AssertionFailure() << "a maximize button";
    if (flags.testFlag(Qt::WindowMinimizeButtonHint) != minimize)
        return testing::AssertionFailure() << (minimize ? "no minimize button" : "a minimize button");
    if (!flags.testFlag(Qt::WindowCloseButtonHint)) return testing::AssertionFailure() << "no close box";
    if (window->isModal() || window->windowModality() != Qt::NonModal) return testing::AssertionFailure() << "modal";
    const QPoint screenMiddle = window->screen()->availableGeometry().center();
    const QPoint middle = window->frameGeometry().center();
    if ((middle - screenMiddle).manhattanLength() > 2)
        return testing::AssertionFailure() << "middle at " << middle.x() << "," << middle.y() << ", the screen's at "
                                           << screenMiddle.x() << "," << screenMiddle.y();
    return testing::AssertionSuccess();
}
