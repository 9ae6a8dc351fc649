// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyboardFocus.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <climits>

#include "Controls.h"

namespace {

/// The key alone: the keypad's Enter and arrows come with the keypad's modifier.
bool plain(const QKeyEvent* key)
{
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

/// Sees the keys the focused control let go by, on their way up to the window.
class DesktopKeys : public QObject {
public:
    DesktopKeys(QWidget* window, QAbstractButton* escape) : QObject(window), window_(window), escape_(escape)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!plain(key)) return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* button = qobject_cast<QPushButton*>(window_->focusWidget());
            if (button == nullptr || !KeyboardFocus::usable(button)) return false;
            if (!key->isAutoRepeat()) button->click();
            return true;
        }
        if (key->key() == Qt::Key_Escape && escape_ != nullptr && KeyboardFocus::usable(escape_)) {
            if (!key->isAutoRepeat()) escape_->click();
            return true;
        }
        return false;
    }

private:
    QWidget* window_;
    QPointer<QAbstractButton> escape_;
};

/// Sees the arrow keys before the button does: a push button takes them for Tab and
/// Shift+Tab, which run along the rows, not down the columns.
class GridArrows : public QObject {
public:
    explicit GridArrows(const std::vector<QAbstractButton*>& buttons) : QObject(buttons.front()->window())
    {
        for (QAbstractButton* button : buttons) {
            buttons_.emplace_back(button);
            button->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!plain(key)) return false;
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            break;
        default:
            return false;
        }
        auto* from = static_cast<QWidget*>(watched);
        if (QWidget* to = neighbour(from, static_cast<Qt::Key>(key->key())))
            to->setFocus(key->key() == Qt::Key_Left || key->key() == Qt::Key_Up ? Qt::BacktabFocusReason
                                                                                   : Qt::TabFocusReason);
        return true;
    }

private:
    static QRect placeOf(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint()), widget->size()); }

    /// The nearest button the player can use in the direction of the key, in the same
    /// row (for Left and Right) or column (for Up and Down); none at the edge.
    QWidget* neighbour(const QWidget* from, Qt::Key key) const
    {
        const QRect here = placeOf(from);
        const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
        const int sign = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
        QWidget* nearest = nullptr;
        int nearestDistance = INT_MAX;
        for (const QPointer<QAbstractButton>& button : buttons_) {
            if (button == nullptr || button == from || !KeyboardFocus::usable(button)) continue;
            const QRect there = placeOf(button);
            const bool inLine = across ? there.top() <= here.bottom() && here.top() <= there.bottom()
                                       : there.left() <= here.right() && here.left() <= there.right();
            const int distance = sign * (across ? there.center().x() - here.center().x()
                                                : there.center().y() - here.center().y());
            if (inLine && distance > 0 && distance < nearestDistance) {
                nearest = button;
                nearestDistance = distance;
            }
        }
        return nearest;
    }

    std::vector<QPointer<QAbstractButton>> buttons_;
};

}  // namespace

bool KeyboardFocus::usable(const QWidget* control)
{
    return control != nullptr && control->isVisibleTo(control->window()) && control->isEnabled() &&
           control->focusPolicy() != Qt::NoFocus;
}

void KeyboardFocus::apply(QWidget* window, std::initializer_list<Wanted> controls,
                          const std::function<std::vector<QWidget*>(QWidget* focused)>& preferred)
{
    // Usable once the controls are as wanted: shown and enabled now, and neither the
    // control nor a frame around it about to go.
    const auto usableAfter = [&controls](const QWidget* control) {
        if (!usable(control)) return false;
        for (const Wanted& wanted : controls)
            if ((wanted.control == control || wanted.control->isAncestorOf(control)) &&
                !(wanted.shown && wanted.enabled))
                return false;
        return true;
    };

    for (const Wanted& wanted : controls) {
        if (wanted.shown) setShown(wanted.control, true);
        if (wanted.enabled) wanted.control->setEnabled(true);
    }

    QWidget* const focused = window->focusWidget();
    bool moved = usableAfter(focused);
    if (!moved) {
        for (QWidget* control : preferred(focused)) {
            if (!usableAfter(control)) continue;
            // Asked of a hidden window too: the control then becomes the window's
            // focus, which Qt gives the keyboard when the window is next activated.
            control->setFocus(Qt::OtherFocusReason);
            moved = true;
            break;
        }
    }

    for (const Wanted& wanted : controls) {
        setShown(wanted.control, wanted.shown);
        wanted.control->setEnabled(wanted.enabled);
    }
    // Nowhere to go: a focus left on a control that went is taken off it, so that
    // nothing hidden or disabled is said to have the focus.
    if (!moved && window->focusWidget() != nullptr && !usable(window->focusWidget())) window->focusWidget()->clearFocus();
}

void KeyboardFocus::answerDesktopKeys(QWidget* window, QAbstractButton* escape)
{
    new DesktopKeys(window, escape);
}

void KeyboardFocus::moveByArrows(const std::vector<QAbstractButton*>& buttons)
{
    if (!buttons.empty()) new GridArrows(buttons);
}
