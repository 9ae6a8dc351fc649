// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

/// Keeps a top-level window where a maximized window stands, its frame filling the
/// screen's available area, and lets the player neither move it nor restore it to a
/// smaller size.
///
/// Window managers keep a window maximized only while it may be moved and resized
/// (openbox drops the state of any window that may not), so the window is not left to
/// the window manager's maximize: it takes the size and place itself, a fixed size, and
/// on X11 its Motif hints offer only to minimize and to close it. A window manager that
/// moves or resizes it all the same sees it go back at once; one that insists on its
/// own place after a few tries is left to have it, rather than argued with forever.
class MaximizedPlace : public QObject {
    Q_OBJECT
public:
    /// Sets the window's flags and hints and watches it; the watcher is a child of it.
    static void keep(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MaximizedPlace(QWidget* window);
    void fit();
    void fitSoon();  // once the events now queued have been handled
    void followScreen();

    QWidget* window_;
    int tries_ = 0;  // corrections in a row that the window manager undid
    bool fitPending_ = false;
};
