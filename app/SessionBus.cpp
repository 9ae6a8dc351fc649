// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

bool variableSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Where libdbus looks before it autolaunches: the user's bus of a systemd or elogind session,
// taken only when it is a socket of the user's own.
bool userBusWaiting()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime != '/') return false;
    struct stat status {};
    const std::string socket = std::string(runtime) + "/bus";
    return stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid();
}

}  // namespace

void leaveSessionBusUnstarted()
{
    if (variableSet("DBUS_SESSION_BUS_ADDRESS") || userBusWaiting()) return;
    // An address of a kind no D-Bus library connects to: the connection fails at once, with
    // no dbus-launch, and Qt carries on without a bus as where none is installed.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
