// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Holds one keyboard on a wlroots compositor's seat, through the virtual-keyboard protocol,
// and types on it what its standard input asks, a line at a time, until that closes:
//
//   alt+b        Alt held, B pressed and released, Alt let go
//   space        one key, by its XKB name
//
// Every key of the session comes from this one keyboard. A keyboard per key, as a wtype
// run is, comes and goes on the seat, and each time it goes the seat has no keyboard for a
// moment: the compositor then sends its clients an empty keymap, which Qt 6.8 reports on
// standard error ("unknown keymap format: 0").
//
// The keymap is the US layout, made by xkbcommon, and the modifiers sent are the ones its
// own state computes from the keys held. As with the pointer, the protocol's few requests
// are written out rather than generated.

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SeatGlobals.h"

namespace {

// zwp_virtual_keyboard_v1 and its manager, with their requests in the protocol's order,
// since their index is their opcode.
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr};
extern const wl_interface kKeyboardInterface;
const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kKeyboardInterface};

const wl_message kKeyboardRequests[] = {
    {"keymap", "uhu", kNoTypes},
    {"key", "uuu", kNoTypes},
    {"modifiers", "uuuu", kNoTypes},
    {"destroy", "", kNoTypes},
};
const wl_interface kKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4, kKeyboardRequests, 0, nullptr};
constexpr std::uint32_t kKeymap = 0, kKey = 1, kModifiers = 2;

const wl_message kManagerRequests[] = {
    {"create_virtual_keyboard", "on", kCreateTypes},
};
const wl_interface kManagerInterface = {"zwp_virtual_keyboard_manager_v1", 1, 1, kManagerRequests, 0, nullptr};
constexpr std::uint32_t kCreateVirtualKeyboard = 0;

// The protocol's key numbers are evdev's: XKB's keycodes less 8.
constexpr std::uint32_t kEvdevOffset = 8;
constexpr std::uint32_t kReleased = 0, kPressed = 1;

class Keyboard {
public:
    Keyboard(wl_proxy* proxy, xkb_keymap* keymap) : proxy_(proxy), keymap_(keymap), state_(xkb_state_new(keymap)) {}
    ~Keyboard() { xkb_state_unref(state_); }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    /// The keycode whose first level gives the key called NAME ("b", "space", "Alt_L").
    xkb_keycode_t keycodeOf(const std::string& name) const
    {
        const xkb_keysym_t wanted = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
        if (wanted == XKB_KEY_NoSymbol) return XKB_KEYCODE_INVALID;
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_); code <= xkb_keymap_max_keycode(keymap_); ++code) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, 0, 0, &symbols);
            for (int i = 0; i < count; ++i)
                if (symbols[i] == wanted) return code;
        }
        return XKB_KEYCODE_INVALID;
    }

    void send(xkb_keycode_t code, bool down)
    {
        wl_proxy_marshal(proxy_, kKey, ++time_, code - kEvdevOffset, down ? kPressed : kReleased);
        xkb_state_update_key(state_, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        wl_proxy_marshal(proxy_, kModifiers, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                         xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                         xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                         xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
    }

private:
    wl_proxy* proxy_;
    xkb_keymap* keymap_;
    xkb_state* state_;
    std::uint32_t time_ = 0;
};

/// "alt+b": the modifiers' keys by the names people give them, then the key itself.
std::vector<std::string> keysOf(const std::string& line)
{
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t plus = line.find('+', start);
        std::string key = line.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (key == "alt") key = "Alt_L";
        else if (key == "ctrl") key = "Control_L";
        else if (key == "shift") key = "Shift_L";
        if (!key.empty()) keys.push_back(key);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return keys;
}

/// Presses the keys of LINE in order and lets them go in the reverse order; false when one
/// has no key on the keymap, and then nothing is typed.
bool type(Keyboard& keyboard, const std::string& line)
{
    std::vector<xkb_keycode_t> codes;
    for (const std::string& key : keysOf(line)) {
        const xkb_keycode_t code = keyboard.keycodeOf(key);
        if (code == XKB_KEYCODE_INVALID) return false;
        codes.push_back(code);
    }
    for (const xkb_keycode_t code : codes) keyboard.send(code, true);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) keyboard.send(*code, false);
    return true;
}

/// The keymap as the protocol hands it over: a file, its text with the closing NUL.
int keymapFile(xkb_keymap* keymap, std::uint32_t& size)
{
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    if (text == nullptr) return -1;
    size = static_cast<std::uint32_t>(std::strlen(text) + 1);
    const int file = memfd_create("zapzorro-keymap", MFD_CLOEXEC);
    bool written = file >= 0;
    for (std::uint32_t done = 0; written && done < size;) {
        const ssize_t put = write(file, text + done, size - done);
        written = put > 0;
        if (written) done += static_cast<std::uint32_t>(put);
    }
    std::free(text);
    if (!written && file >= 0) close(file);
    return written ? file : -1;
}

}  // namespace

int main()
{
    seat::Globals globals(kManagerInterface);
    wl_display* display = seat::connect(globals, "virtual_keyboard", "virtual keyboards");
    if (display == nullptr) return 1;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = context != nullptr ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS)
                                            : nullptr;
    std::uint32_t size = 0;
    const int file = keymap != nullptr ? keymapFile(keymap, size) : -1;
    if (file < 0) {
        std::fputs("virtual_keyboard: no US keymap (xkb-data)\n", stderr);
        return 1;
    }
    wl_proxy* proxy = wl_proxy_marshal_constructor(globals.manager, kCreateVirtualKeyboard, &kKeyboardInterface,
                                                   globals.seat, nullptr);
    if (proxy != nullptr) wl_proxy_marshal(proxy, kKeymap, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, file, size);
    close(file);
    if (proxy == nullptr || wl_display_roundtrip(display) < 0) {
        std::fputs("virtual_keyboard: the compositor refused the keyboard\n", stderr);
        return 1;
    }
    Keyboard keyboard(proxy, keymap);
    std::puts("ready");
    std::fflush(stdout);

    // A line at a time until standard input closes, or the compositor goes. Each line's keys
    // reach the compositor before the next is read.
    std::string pending;
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wl_display_get_fd(display), POLLIN, 0}};
    for (;;) {
        wl_display_flush(display);
        if (poll(watched, 2, -1) < 0) continue;
        if (watched[0].revents != 0) {
            char buffer[256];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                const std::string line = pending.substr(0, end);
                if (!type(keyboard, line)) std::fprintf(stderr, "virtual_keyboard: no key for \"%s\"\n", line.c_str());
                wl_display_roundtrip(display);
            }
        }
        if (watched[1].revents != 0 && wl_display_dispatch(display) < 0) return 0;
    }
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    wl_display_disconnect(display);
    return 0;
}
