// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Holds a pointer on a wlroots compositor's seat for as long as its standard input stays
// open, through the compositor's virtual-pointer protocol, and writes "ready" once the
// compositor has it.
//
// A headless compositor has no mouse, and a seat without one offers its clients no
// pointer at all: the clicks the end-to-end play sends through the compositor
// (swaymsg seat - cursor ...) would reach no window. Debian has no tool that keeps such
// a pointer, and the protocol's two requests needed here are few enough to write out
// rather than generate.

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>

#include "SeatGlobals.h"

namespace {

// zwlr_virtual_pointer_v1 and its manager, as far as creating and destroying go: the
// requests are listed in the protocol's order, since their index is their opcode. (libwayland
// takes the types as a mutable array, though it never writes to it.)
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
extern const wl_interface kPointerInterface;
const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kPointerInterface};

const wl_message kPointerRequests[] = {
    {"motion", "uff", kNoTypes},         {"motion_absolute", "uuuuu", kNoTypes}, {"button", "uuu", kNoTypes},
    {"axis", "uuf", kNoTypes},           {"frame", "", kNoTypes},                {"axis_source", "u", kNoTypes},
    {"axis_stop", "uu", kNoTypes},       {"axis_discrete", "uufi", kNoTypes},    {"destroy", "", kNoTypes},
};
const wl_interface kPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, kPointerRequests, 0, nullptr};

const wl_message kManagerRequests[] = {
    {"create_virtual_pointer", "?on", kCreateTypes},
    {"destroy", "", kNoTypes},
};
const wl_interface kManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0, nullptr};
constexpr std::uint32_t kCreateVirtualPointer = 0;

}  // namespace

int main()
{
    seat::Globals globals(kManagerInterface);
    wl_display* display = seat::connect(globals, "virtual_pointer", "virtual pointers");
    if (display == nullptr) return 1;
    wl_proxy* pointer = wl_proxy_marshal_constructor(globals.manager, kCreateVirtualPointer, &kPointerInterface,
                                                     globals.seat, nullptr);
    if (pointer == nullptr || wl_display_roundtrip(display) < 0) {
        std::fputs("virtual_pointer: the compositor refused the pointer\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);

    // Until standard input closes, or the compositor goes.
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wl_display_get_fd(display), POLLIN, 0}};
    for (;;) {
        wl_display_flush(display);
        if (poll(watched, 2, -1) < 0) continue;
        if (watched[0].revents != 0) {
            char buffer[64];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) break;
        }
        if (watched[1].revents != 0 && wl_display_dispatch(display) < 0) return 0;
    }
    wl_display_disconnect(display);
    return 0;
}
