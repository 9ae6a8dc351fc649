// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

/// What a program holding a virtual input device on a wlroots compositor binds from its
/// registry: the seat the device goes on, and the manager that makes such devices. The
/// first of each that the compositor announces is the one kept; one withdrawn later
/// changes nothing here.
namespace seat {

struct Globals {
    explicit Globals(const wl_interface& kind) : managerInterface(&kind) {}

    const wl_interface* managerInterface;
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

inline void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, globals->managerInterface->name) == 0 && globals->manager == nullptr)
        globals->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, globals->managerInterface, 1));
}

inline void withdrawn(void*, wl_registry*, std::uint32_t) {}

inline const wl_registry_listener kRegistryListener = {announced, withdrawn};

/// Connects to the Wayland display and binds the seat and the manager into GLOBALS, which
/// the registry goes on reporting to for as long as the connection lasts. Null when there
/// is no display, or no seat or no manager on it, with the reason on standard error under
/// PROGRAM's name (DEVICES says what the manager would have made: "virtual pointers").
inline wl_display* connect(Globals& globals, const char* program, const char* devices)
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot connect to the Wayland display\n", program);
        return nullptr;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.seat == nullptr || globals.manager == nullptr) {
        std::fprintf(stderr, "%s: the compositor offers no seat or no %s\n", program, devices);
        return nullptr;
    }
    return display;
}

}  // namespace seat
