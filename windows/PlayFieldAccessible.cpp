// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlayFieldAccessible.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

/// One picture of the play field, as a screen reader sees it: a graphic with a name
/// and a place, invisible while the rules hide it.
class FieldPictureAccessible : public QAccessibleInterface {
public:
    FieldPictureAccessible(PlayField* field, int index) : field_(field), index_(index) {}

    bool isValid() const override { return !field_.isNull(); }
    // The picture is painted and has no QObject of its own, so events about it must be built from
    // this interface, as pictureChanged does.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return field_ ? field_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(field_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text which) const override
    {
        return which == QAccessible::Name ? PlayField::heardAs(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // The place is kept in the field's pixels and only its corner is mapped: with the field at
        // (100, 50) on the screen, a picture at (20, 30) is reported at (120, 80), its size
        // unchanged. A hidden picture still reports its place.
        if (!field_) return {};
        const QRect place = field_->shownAt(index_).rect;
        return {field_->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // A picture counts as showing only while the field itself does, so hiding the window hides
        // all of them without a change to their own flags.
        const bool shows = field_ && field_->isVisible() && field_->shownAt(index_).visible;
        state.invisible = !shows;
        state.offscreen = !shows;
        return state;
    }

private:
    // Clears itself when the field is destroyed, which turns isValid false and lets the methods
    // that need the field check for it first.
    QPointer<PlayField> field_;
    int index_;
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    // Qt asks with the name of each class up the object's inheritance chain; nullptr passes the
    // question on, so other widgets keep their usual interfaces.
    if (className != QLatin1String("PlayField")) return nullptr;
    auto* field = qobject_cast<PlayField*>(object);
    return field != nullptr ? new PlayFieldAccessible(field) : nullptr;
}

}  // namespace

PlayFieldAccessible::PlayFieldAccessible(PlayField* field) : QAccessibleWidget(field, QAccessible::Canvas) {}

PlayFieldAccessible::~PlayFieldAccessible()
{
    // An id of 0 marks a picture never asked for, which has nothing to delete.
    for (QAccessible::Id id : pictures_)
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

void PlayFieldAccessible::offer()
{
    static const bool offered = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)offered;
}

void PlayFieldAccessible::pictureChanged(PlayField* field, int index, QAccessible::Event change)
{
    QAccessibleInterface* fieldInterface = QAccessible::queryAccessibleInterface(field);
    // child makes the picture's interface if needed and gives nullptr for an index outside the
    // stack, which ends the call without an event.
    QAccessibleInterface* picture = fieldInterface != nullptr ? fieldInterface->child(index) : nullptr;
    if (picture == nullptr) return;
    QAccessibleEvent event(picture, change);
    QAccessible::updateAccessibility(&event);
}

// Read from the field at each asking, never from the widget's accessible description:
// setting that would tell a reader of a change at every tick of the clock.
QString PlayFieldAccessible::text(QAccessible::Text which) const
{
    if (which == QAccessible::Description) return field()->descriptionHeard();
    return QAccessibleWidget::text(which);
}

int PlayFieldAccessible::childCount() const
{
    return PlayField::kPictureCount;
}

QAccessibleInterface* PlayFieldAccessible::child(int index) const
{
    if (index < 0 || index >= PlayField::kPictureCount) return nullptr;
    QAccessible::Id& id = pictures_[static_cast<std::size_t>(index)];
    // An id the registry no longer knows falls through to a new interface. Otherwise the same
    // pointer comes back each time, which indexOfChild relies on to compare.
    if (QAccessibleInterface* made = id != 0 ? QAccessible::accessibleInterface(id) : nullptr) return made;
    id = QAccessible::registerAccessibleInterface(new FieldPictureAccessible(field(), index));
    return QAccessible::accessibleInterface(id);
}

int PlayFieldAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (int index = 0; index < PlayField::kPictureCount; ++index) {
        const QAccessible::Id id = pictures_[static_cast<std::size_t>(index)];
        // Only interfaces already made can match, so the search creates none.
        if (id != 0 && QAccessible::accessibleInterface(id) == child) return index;
    }
    return -1;
}

// The topmost picture showing at a point of the screen, as a click there would find it.
QAccessibleInterface* PlayFieldAccessible::childAt(int x, int y) const
{
    const int index = field()->topmostAt(field()->mapFromGlobal(QPoint(x, y)));
    // Where Red (2) and Blue (3) overlap, this is Blue; on the open field the index is -1 and
    // there is no child.
    return index >= 0 ? child(index) : nullptr;
}
