// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleTree.h"

#include <QAccessibleWidget>
#include <QList>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

constexpr char kRole[] = "zapzorroAccessibleRole";
constexpr char kUnheard[] = "zapzorroKeptFromReaders";
constexpr char kCurrentText[] = "zapzorroTextKeptCurrent";

bool unheard(const QAccessibleInterface* control)
{
    return control != nullptr && control->object() != nullptr && control->object()->property(kUnheard).toBool();
}

/// A widget heard with its given role, whose children are Qt's less those kept from
/// readers. The filter is asked on every call, so it holds whenever the mark was set.
class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(heardChildren().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> children = heardChildren();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return static_cast<int>(heardChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* found = QAccessibleWidget::childAt(x, y);
        return unheard(found) ? nullptr : found;
    }

private:
    QList<QAccessibleInterface*> heardChildren() const
    {
        QList<QAccessibleInterface*> children;
        for (int index = 0; index < QAccessibleWidget::childCount(); ++index) {
            QAccessibleInterface* child = QAccessibleWidget::child(index);
            if (child != nullptr && !unheard(child)) children.append(child);
        }
        return children;
    }
};

/// A label whose text a reader reads afresh at every question: its name, as text. Orca
/// reviews a window from a picture of it taken when the review begins, and keeps a
/// label's name in it as it was then, but asks an object with text for its text at
/// every move; a label that changes ten times a second would be read seconds late.
class CurrentTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CurrentTextAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        const QString whole = current();
        if (endOffset < 0 || endOffset > whole.size()) endOffset = static_cast<int>(whole.size());
        if (startOffset < 0 || startOffset > endOffset) return {};
        return whole.mid(startOffset, endOffset - startOffset);
    }
    QString text(QAccessible::Text kind) const override { return QAccessibleWidget::text(kind); }
    int characterCount() const override { return static_cast<int>(current().size()); }

    // The characters share the label's width evenly: enough for a reader to lay the
    // label's text on its line in a review.
    QRect characterRect(int offset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset >= count) return {};
        const QRect whole = rect();
        const int left = whole.left() + whole.width() * offset / count;
        const int right = whole.left() + whole.width() * (offset + 1) / count;
        return QRect(left, whole.top(), std::max(1, right - left), whole.height());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QRect whole = rect();
        if (!whole.contains(point) || whole.width() <= 0) return -1;
        return std::min(characterCount() - 1, (point.x() - whole.left()) * characterCount() / whole.width());
    }

    // Read-only text, with neither a caret nor a selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString current() const { return QAccessibleWidget::text(QAccessible::Name); }
};

/// Qt may have made the control's interface already, with the role of its class (a
/// caption set while it was built asks for it); the next question makes it anew.
void remake(QWidget* control)
{
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
    if (made != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    if (object->property(kCurrentText).toBool()) return new CurrentTextAccessible(static_cast<QWidget*>(object));
    const QVariant role = object->property(kRole);
    if (!role.isValid()) return nullptr;
    return new RoleAccessible(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

void offer()
{
    static const bool offered = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)offered;
}

}  // namespace

void AccessibleTree::setRole(QWidget* control, QAccessible::Role role)
{
    offer();
    control->setProperty(kRole, static_cast<int>(role));
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
    if (made != nullptr && made->role() != role) remake(control);
}

void AccessibleTree::keepTextCurrent(QWidget* label)
{
    offer();
    label->setProperty(kCurrentText, true);
    remake(label);
}

void AccessibleTree::keepFromReaders(QWidget* control)
{
    control->setProperty(kUnheard, true);
}
