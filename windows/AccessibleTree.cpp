// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleTree.h"

#include <QAccessibleWidget>
#include <QList>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kRole[] = "zapzorroAccessibleRole";
constexpr char kUnheard[] = "zapzorroKeptFromReaders";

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

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    if (object == nullptr || !object->isWidgetType()) return nullptr;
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
    // Qt may have made the control's interface already, with the role of its class (a
    // caption set while it was built asks for it); the next question makes it anew.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
    if (made != nullptr && made->role() != role) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void AccessibleTree::keepFromReaders(QWidget* control)
{
    control->setProperty(kUnheard, true);
}
