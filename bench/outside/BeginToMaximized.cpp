// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The press of a button to a window standing maximized and drawn, seen from outside as a
// player sees it: starts the program, waits for its window of one title to show and take
// the keyboard, presses the keys that lead to the button (XTest) and then the button's
// own, and reads the window of the other title back from the X server until it stands
// maximized and drawn: viewable, in the maximized state both ways (_NET_WM_STATE), its
// frame filling the work area (_NET_WORKAREA, or the screen where none is named) and its
// top rows drawn in more than one colour. It knows nothing of the program, so the game
// and a Qt program whose button calls showMaximized() are timed alike.
//
//   begin_to_maximized --from TITLE --to TITLE [--first KEY]... --press KEY
//                      [--runs N] [--as NAME] -- PROGRAM [ARGS...]
//
// KEY is an accelerator, as "alt+b". Each --first key is pressed 300 ms before the next
// one. The time runs from the press of --press to the first read that stands maximized
// and drawn; the line gives the median over the runs, with their range, and how many runs
// showed no maximized window within 10 s. Each run starts the program anew and ends it
// with SIGTERM.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Runs.h"
#include "WindowProperty.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string titleOf(Display* display, Window window)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

/// The viewable window of that title among the program's top-level windows: the root's
/// children, or the windows a frame of the window manager's holds.
Window findTitled(Display* display, Window under, const std::string& title, int depth = 0)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        if (titleOf(display, children[i]) == title) {
            found = children[i];
        } else if (depth < 3) {
            found = findTitled(display, children[i], title, depth + 1);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

struct Key {
    std::vector<KeyCode> codes;  // the modifiers, then the key
};

std::optional<Key> keyNamed(Display* display, const std::string& name)
{
    Key key;
    std::size_t from = 0;
    while (true) {
        const std::size_t plus = name.find('+', from);
        std::string part = name.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        if (plus != std::string::npos) {
            if (part == "alt") part = "Alt_L";
            else if (part == "ctrl") part = "Control_L";
            else if (part == "shift") part = "Shift_L";
        }
        const KeySym symbol = XStringToKeysym(part.c_str());
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0) return std::nullopt;
        key.codes.push_back(code);
        if (plus == std::string::npos) return key;
        from = plus + 1;
    }
}

void press(Display* display, const Key& key)
{
    for (const KeyCode code : key.codes) XTestFakeKeyEvent(display, code, True, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(12));
    for (auto code = key.codes.rbegin(); code != key.codes.rend(); ++code)
        XTestFakeKeyEvent(display, *code, False, CurrentTime);
    XSync(display, False);
}

/// Whether the window stands maximized and drawn now.
bool standsMaximized(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return false;
    const auto states = cardinals(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM);
    const Atom across = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    const Atom down = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    if (std::find(states.begin(), states.end(), across) == states.end() ||
        std::find(states.begin(), states.end(), down) == states.end())
        return false;
    // The frame from corner to corner of the work area.
    auto area = cardinals(display, root, XInternAtom(display, "_NET_WORKAREA", False));
    if (area.size() < 4) {
        area = {0, 0, static_cast<unsigned long>(DisplayWidth(display, DefaultScreen(display))),
                static_cast<unsigned long>(DisplayHeight(display, DefaultScreen(display)))};
    }
    const auto extents = cardinals(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False));
    if (extents.size() < 4) return false;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    const long left = x - static_cast<long>(extents[0]), top = y - static_cast<long>(extents[2]);
    const long width = attributes.width + static_cast<long>(extents[0] + extents[1]);
    const long height = attributes.height + static_cast<long>(extents[2] + extents[3]);
    if (left != static_cast<long>(area[0]) || top != static_cast<long>(area[1]) ||
        width != static_cast<long>(area[2]) || height != static_cast<long>(area[3]))
        return false;
    // Drawn: its top rows in more than one colour (the game's info bar beside the field,
    // the Qt program's label on its background).
    const int rows = std::min(attributes.height, 60);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(rows), AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr) return false;
    bool drawn = false;
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int row = 0; row < rows && !drawn; row += 3)
        for (int column = 0; column < attributes.width && !drawn; column += 3)
            drawn = XGetPixel(image, column, row) != first;
    XDestroyImage(image);
    return drawn;
}

struct Options {
    std::string from, to, as;
    std::vector<std::string> first;
    std::string press;
    int runs = 10;
    char* const* command = nullptr;
};

/// One run: the time in ms from the press to the window standing maximized and drawn.
std::optional<double> runOnce(Display* display, const Options& options, const std::vector<Key>& first,
                              const Key& begin)
{
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execvp(options.command[0], options.command);
        _exit(127);
    }
    if (child < 0) return std::nullopt;
    const Window root = DefaultRootWindow(display);
    std::optional<double> took;
    const auto started = Clock::now();
    Window start = 0;
    while (start == 0 && msSince(started) < 10000) {
        start = findTitled(display, root, options.from);
        if (start == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (start != 0) {
        // The window has the keyboard (a window manager gives it on showing; with none,
        // the program takes it), and has settled, before its keys are pressed.
        const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        while (msSince(started) < 10000) {
            const auto now = cardinals(display, root, active);
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            if ((!now.empty() && now.front() == start) || focus == start) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (const Key& key : first) {
            press(display, key);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        xFailed = false;
        const auto pressed = Clock::now();
        press(display, begin);
        while (msSince(pressed) < 10000) {
            const Window shown = findTitled(display, root, options.to);
            xFailed = false;
            if (shown != 0 && standsMaximized(display, shown) && !xFailed) {
                took = msSince(pressed);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    endRun(child);
    return took;
}

}  // namespace

int main(int argc, char* argv[])
{
    Options options;
    int at = 1;
    for (; at + 1 < argc && std::strcmp(argv[at], "--") != 0; at += 2) {
        const std::string name = argv[at];
        if (name == "--from") options.from = argv[at + 1];
        else if (name == "--to") options.to = argv[at + 1];
        else if (name == "--first") options.first.emplace_back(argv[at + 1]);
        else if (name == "--press") options.press = argv[at + 1];
        else if (name == "--runs") options.runs = std::atoi(argv[at + 1]);
        else if (name == "--as") options.as = argv[at + 1];
        else break;
    }
    if (at >= argc - 1 || std::strcmp(argv[at], "--") != 0 || options.from.empty() || options.to.empty() ||
        options.press.empty() || options.runs < 1) {
        std::fprintf(stderr,
                     "usage: %s --from TITLE --to TITLE [--first KEY]... --press KEY [--runs N] [--as NAME] -- "
                     "PROGRAM [ARGS...]\n",
                     argv[0]);
        return 2;
    }
    options.command = argv + at + 1;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (XTestQueryExtension(display, &event, &error, &major, &minor) == 0) {
        std::fprintf(stderr, "%s: the X server has no XTest\n", argv[0]);
        return 1;
    }
    XSetErrorHandler(noteXError);
    std::vector<Key> first;
    for (const std::string& name : options.first) {
        const auto key = keyNamed(display, name);
        if (!key) {
            std::fprintf(stderr, "%s: no key %s\n", argv[0], name.c_str());
            return 2;
        }
        first.push_back(*key);
    }
    const auto begin = keyNamed(display, options.press);
    if (!begin) {
        std::fprintf(stderr, "%s: no key %s\n", argv[0], options.press.c_str());
        return 2;
    }

    // One run first, not counted, so that every counted one finds its files in the cache.
    runOnce(display, options, first, *begin);
    std::vector<double> times;
    int missing = 0;
    for (int i = 0; i < options.runs; ++i) {
        if (const auto took = runOnce(display, options, first, *begin)) {
            times.push_back(*took);
        } else {
            ++missing;
        }
    }
    if (times.empty()) {
        std::fprintf(stderr, "%s: %s never showed \"%s\" maximized\n", argv[0], options.command[0],
                     options.to.c_str());
        return 1;
    }
    std::printf("%-16s maximized and drawn %7.1f ms (%.1f to %.1f), %zu runs, %d without\n",
                (options.as.empty() ? options.command[0] : options.as.c_str()), median(times),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()),
                times.size(), missing);
    return 0;
}
