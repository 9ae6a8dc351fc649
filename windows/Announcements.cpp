// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcements.h"

#include <QAccessible>
#include <QFileInfo>
#include <QWidget>
#include <QtGlobal>
#include <utility>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QVariant>
#endif

#include "SystemColours.h"

namespace {

/// One kind of news: what it is about, and what is said when that changes (nothing
/// when empty).
struct News {
    std::string subject;
    QString text;
    QWidget* window;
};

QString settingsNews(const GameState& state)
{
    return QStringLiteral("%1 Select Difficultly: %2. Set Ammo Level: %3 Rounds.")
        .arg(QString::fromStdString(state.titleText), QString::fromLatin1(difficultySpec(state.difficulty).name))
        .arg(static_cast<int>(state.ammoLevel));
}

QString pageNews(const GameState& state)
{
    switch (state.pageOutcome) {
    case PageOutcome::Printed: return QStringLiteral("Results printed.");
    case PageOutcome::Saved:
        return QStringLiteral("Results saved as %1.").arg(QFileInfo(QString::fromStdString(state.pageFile)).fileName());
    default: return {};
    }
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

constexpr char kNotice[] = "zapzorroNotice";
constexpr char kNoticeText[] = "zapzorroNoticeText";

/// A window's news before Qt could announce: an object kept with the window, heard as a
/// notification, named with the news. Orca speaks a notification as it shows, whatever
/// has the focus. It is in no window's list of controls, so neither Tab nor a review of
/// the window meets it; and it stands directly under the program, since Orca says a
/// notification's window first, a dialog with all its labels, and the colour window's
/// preview would be heard twice.
class NoticeAccessible : public QAccessibleObject {
public:
    explicit NoticeAccessible(QObject* notice) : QAccessibleObject(notice) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? object()->property(kNoticeText).toString() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* noticeOf(QWidget* window)
{
    auto* notice = window->findChild<QObject*>(QString::fromLatin1(kNotice), Qt::FindDirectChildrenOnly);
    if (notice == nullptr) {
        notice = new QObject(window);
        notice->setObjectName(QString::fromLatin1(kNotice));
        // Qt's cache owns the interface from here, and deletes it with the object.
        QAccessible::registerAccessibleInterface(new NoticeAccessible(notice));
    }
    return QAccessible::queryAccessibleInterface(notice);
}

#endif

}  // namespace

Announcements::Announcements(Windows windows) : windows_(std::move(windows)) {}

void Announcements::announce(QWidget* window, const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window, text);
    QAccessible::updateAccessibility(&event);
#else
    QAccessibleInterface* notice = noticeOf(window);
    if (notice == nullptr) return;
    notice->object()->setProperty(kNoticeText, text);
    QAccessibleEvent event(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}

void Announcements::render(const GameState& state)
{
    const auto window = [](const std::function<QWidget*()>& which) { return which ? which() : nullptr; };
    const std::array<News, kKinds> news{{
        {state.settingsShown ? "shown" : "", state.settingsShown ? settingsNews(state) : QString(), window(windows_.start)},
        // Opening the window chooses nothing: only a change of the colour is news.
        {std::to_string(state.backColor),
         state.colorShown ? QStringLiteral("Preview: ") + paletteName(state.backColor) : QString(),
         window(windows_.colour)},
        {state.printing ? "printing" : "", state.printing ? QStringLiteral("Printing\u2026") : QString(),
         window(windows_.results)},
        {state.pageOutcome == PageOutcome::None ? std::string() : std::to_string(static_cast<int>(state.pageOutcome)) + state.pageFile,
         pageNews(state), window(windows_.results)},
    }};
    for (std::size_t kind = 0; kind < news.size(); ++kind) {
        const News& item = news[kind];
        const bool changed = item.subject != subjects_[kind];
        subjects_[kind] = item.subject;
        // News from a window the player does not see would be about nothing there.
        if (changed && !item.text.isEmpty() && item.window != nullptr && item.window->isVisible())
            announce(item.window, item.text);
    }
}
