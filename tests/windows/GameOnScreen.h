// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "Program.h"
#include "RecordingDesktop.h"
#include "frmChanges.h"
#include "frmGame.h"
#include "frmResult.h"
#include "frmStart.h"

/// The whole program on an offscreen display, with a desktop that records the
/// beep, the print and the quit instead of doing them.
class GameOnScreen : public testing::Test {
protected:
    void SetUp() override { program.start(); }

    /// The control of that object name in the window; fails the test when there is none.
    template <class Control = QWidget>
    Control* control(QWidget* window, const char* name)
    {
        if (window == nullptr) {
            ADD_FAILURE() << "no window to look for " << name << " in";
            return nullptr;
        }
        auto* found = window->findChild<Control*>(QString::fromLatin1(name));
        if (found == nullptr) ADD_FAILURE() << "no control named " << name << " in " << window->objectName().toStdString();
        return found;
    }

    /// A single left click in the middle of the widget, as the player makes it.
    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    /// Alt and a letter on the window. A mnemonic clicks its button through an animated
    /// click about 100 ms later, so this waits (with a deadline) until `done` holds.
    template <class Done>
    bool pressAlt(QWidget* window, char letter, Done&& done)
    {
        if (window == nullptr) return false;
        // A mnemonic only fires in the active window, and activation arrives as an event.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) return false;
        QTest::keyClick(window, letter, Qt::AltModifier);
        return QTest::qWaitFor(std::forward<Done>(done), 2000);
    }

    frmStart* startWindow() { return program.startWindow(); }
    frmGame* gameWindow() { return program.gameWindow(); }
    frmResult* resultWindow() { return program.resultWindow(); }
    frmChanges* colourWindow() { return program.colourWindow(); }
    const GameState& state() { return program.state(); }

    RecordingDesktop desktop;
    Program program{desktop};
};
