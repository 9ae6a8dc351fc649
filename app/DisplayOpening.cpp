// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayOpening.h"

#include <QByteArray>
#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt calls its message handler as a plain function. The application is made on the main
// thread, before any other thread of the game exists.
QList<HeldMessage> heldMessages;

/// What made Qt give up, in its own words. Each platform Qt tried and failed with says why
/// ("qt.qpa.xcb: could not connect to display :99"); the last of them is the one it tried
/// last. Next come its words on a plugin it could not find; its fatal message, advice on
/// reinstalling that does not apply, only when it said nothing else.
QString causeOfFailure(const QString& fatal)
{
    const auto fromPlatform = [](const HeldMessage& message) {
        return message.category.startsWith("qt.qpa.") && message.category != "qt.qpa.plugin";
    };
    for (auto message = heldMessages.crbegin(); message != heldMessages.crend(); ++message)
        if (fromPlatform(*message)) return message->text;
    for (const HeldMessage& message : std::as_const(heldMessages))
        if (message.type != QtInfoMsg && message.type != QtDebugMsg) return message.text;
    return fatal;
}

[[noreturn]] void giveUp(const QString& fatal)
{
    const QString cause = causeOfFailure(fatal);
    std::fprintf(stderr, "zapzorro: cannot show the game: %s\n",
                 cause.section(QLatin1Char('\n'), 0, 0).trimmed().toLocal8Bit().constData());
    std::fflush(stderr);
    // Leave at once: the application is half made, and nothing of the game exists yet to end.
    std::_Exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) giveUp(text);
    heldMessages.append({type, QByteArray(context.category), text});
}

}  // namespace

DisplayOpening::DisplayOpening() : previous_(qInstallMessageHandler(holdMessage)) {}

DisplayOpening::~DisplayOpening()
{
    opened();
}

void DisplayOpening::opened()
{
    if (open_) return;
    open_ = true;
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previous_(message.type, context, message.text);
    }
    heldMessages.clear();
}
