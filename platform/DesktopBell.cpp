// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesktopBell.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLibrary>
#include <cstdint>

namespace {

// libcanberra's C interface, as far as the bell needs it (canberra.h).
struct CanberraContext;
using ContextCreate = int (*)(CanberraContext**);
using ContextChangeProps = int (*)(CanberraContext*, ...);
using ContextPlay = int (*)(CanberraContext*, std::uint32_t, ...);
constexpr int kCanberraSuccess = 0;

struct Bell {
    CanberraContext* context = nullptr;
    ContextPlay play = nullptr;
};

Bell load()
{
    // Never unloaded: the sound plays on in the library's own thread after the call returns.
    QLibrary library(QStringLiteral("canberra"), 0);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    const auto create = reinterpret_cast<ContextCreate>(library.resolve("ca_context_create"));
    const auto changeProps = reinterpret_cast<ContextChangeProps>(library.resolve("ca_context_change_props"));
    const auto play = reinterpret_cast<ContextPlay>(library.resolve("ca_context_play"));
    Bell bell;
    if (create == nullptr || changeProps == nullptr || play == nullptr) return bell;
    if (create(&bell.context) != kCanberraSuccess) return {};
    // The sound server lists the sound under the game, by the name that ties its windows to
    // the menu entry and its icon.
    const QByteArray id = QGuiApplication::desktopFileName().toUtf8();
    changeProps(bell.context, "application.name", "ZAPZORRO", "application.id", id.constData(),
                "application.icon_name", id.constData(), nullptr);
    bell.play = play;
    return bell;
}

}  // namespace

void DesktopBell::ring()
{
    static const Bell bell = load();
    if (bell.play == nullptr) return;
    // The sound theme's own bell, the sound the desktop makes for any program's alert.
    bell.play(bell.context, 0, "event.id", "bell", "event.description", "ARE YOU SURE?", nullptr);
}
