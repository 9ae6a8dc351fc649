// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

/// Has a window drawn whole, from what it shows now, every time it is shown and every
/// time its size changes.
///
/// Qt keeps a hidden window's last picture and, while the window is hidden, records
/// none of the changes made to it (an update of a hidden widget is dropped). Showing
/// the window repaints only the rectangle it has at that moment; a window the window
/// manager then resizes (openbox gives an unmapped window back the size it had before
/// it was maximized) would show the old picture everywhere else. So everything is
/// marked for drawing once the window shows, and again at each new size.
class WholeRepaint : public QObject {
    Q_OBJECT
public:
    /// Watches the window; the watcher is a child of it.
    static void keep(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WholeRepaint(QWidget* window);
};
