// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayOpening.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

#include "CommandLine.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Qt calls its message handler as a plain function. The application is made on the main
// thread, before any other thread of the game exists.
QList<HeldMessage> heldMessages;

/// Standard error as it was, while what is written to it is held; -1 when nothing is held.
/// Below Qt, the libraries a platform loads write to it themselves (libwayland says that
/// XDG_RUNTIME_DIR is not set before Qt falls back to X11), out of the message handler's
/// reach; held in memory, that goes out only once the display is open.
int realStandardError = -1;
int heldStandardError = -1;

void holdStandardError()
{
    std::fflush(stderr);
    heldStandardError = memfd_create("zapzorro-held-stderr", MFD_CLOEXEC);
    if (heldStandardError < 0) return;
    realStandardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (realStandardError < 0 || dup2(heldStandardError, STDERR_FILENO) < 0) {
        if (realStandardError >= 0) close(realStandardError);
        close(heldStandardError);
        realStandardError = heldStandardError = -1;
    }
}

/// Standard error back as it was; with `replay`, what was held goes out first.
void releaseStandardError(bool replay)
{
    if (realStandardError < 0) return;
    std::fflush(stderr);
    dup2(realStandardError, STDERR_FILENO);
    close(realStandardError);
    realStandardError = -1;
    if (replay && lseek(heldStandardError, 0, SEEK_SET) == 0) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(heldStandardError, buffer, sizeof buffer)) > 0)
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = write(STDERR_FILENO, buffer + done, static_cast<std::size_t>(got - done));
                if (put <= 0) break;
                done += put;
            }
    }
    close(heldStandardError);
    heldStandardError = -1;
}

/// What made Qt give up, in its own words. Each platform Qt tried and failed with says why
/// ("qt.qpa.xcb: could not connect to display :99"); the last of them is the one it tried
/// last. Next come its words on a plugin it could not find, and only then any other warning:
/// Qt 6.8 warns of a locale that is not UTF-8 ("Detected locale "C" ...") before it looks for
/// a platform at all, and that is never why it gave up. Its fatal message, advice on
/// reinstalling that does not apply, only when it said nothing else.
QString causeOfFailure(const QString& fatal)
{
    const auto fromPlatform = [](const HeldMessage& message) {
        return message.category.startsWith("qt.qpa.") && message.category != "qt.qpa.plugin";
    };
    for (auto message = heldMessages.crbegin(); message != heldMessages.crend(); ++message)
        if (fromPlatform(*message)) return message->text;
    const auto warning = [](const HeldMessage& message) {
        return message.type != QtInfoMsg && message.type != QtDebugMsg;
    };
    for (const HeldMessage& message : std::as_const(heldMessages))
        if (warning(message) && message.category == "qt.qpa.plugin") return message.text;
    for (const HeldMessage& message : std::as_const(heldMessages))
        if (warning(message)) return message.text;
    return fatal;
}

[[noreturn]] void leaveWith(const QString& cause)
{
    releaseStandardError(false);
    const QString line = escapedForTerminal(cause.section(QLatin1Char('\n'), 0, 0).trimmed());
    std::fprintf(stderr, "zapzorro: cannot show the game: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    // Leave at once: the application is half made, and nothing of the game exists yet to end.
    std::_Exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) leaveWith(causeOfFailure(text));
    heldMessages.append({type, QByteArray(context.category), text});
}

}  // namespace

DisplayOpening::DisplayOpening() : previous_(qInstallMessageHandler(holdMessage))
{
    holdStandardError();
}

DisplayOpening::~DisplayOpening()
{
    opened();
}

void DisplayOpening::opened()
{
    if (open_) return;
    // A platform can load without a screen (linuxfb with no framebuffer): Qt then aborts at
    // the first window.
    if (QGuiApplication::instance() != nullptr && QGuiApplication::screens().isEmpty())
        leaveWith(QStringLiteral("the %1 platform found no screen").arg(QGuiApplication::platformName()));
    open_ = true;
    releaseStandardError(true);
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previous_(message.type, context, message.text);
    }
    heldMessages.clear();
}
