// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A click to its pixels on the X server, seen from outside: clicks into a window as the
// mouse does (XTest), then reads a part of the window back from the server until it
// changes, and prints how long that took, over many clicks. It knows nothing of the
// program it clicks, so the game and the Xlib floor are timed alike.
//
//   click_to_pixels --window NAME (--click X,Y | --click-colour RRGGBB) --watch X,Y,W,H
//                   [--clicks N] [--pause MS] [--alternate DX] [--as NAME]
//
// Places are in pixels of the window's client area. --click-colour clicks the middle of
// what shows in that colour (a target), found afresh before each click. The time runs
// from the button's release (a click is taken on the release) to the first read that
// differs from the one before the press; --pause waits between clicks (a flash to end, a
// target to come back). --alternate moves every other click DX pixels across, so that two
// clicks in a row are never one double-click. --as names the line of figures.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string window;
    std::optional<std::pair<int, int>> click;
    std::optional<unsigned long> clickColour;
    int watchX = 0, watchY = 0, watchWidth = 0, watchHeight = 0;
    int clicks = 50;
    int pauseMs = 100;
    int alternate = 0;
    std::string as;
};

// A window that goes while it is read (the game ended, say) is an X error; it ends the
// run with a word instead of Xlib's abort.
int onXError(Display* display, XErrorEvent* error)
{
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "click_to_pixels: the window could not be read (%s); did it go?\n", text);
    std::exit(1);
}

Window findNamed(Display* display, Window under, const std::string& name)
{
    char* found = nullptr;
    if (XFetchName(display, under, &found) != 0 && found != nullptr) {
        const bool same = name == found;
        XFree(found);
        XWindowAttributes attributes;
        if (same && XGetWindowAttributes(display, under, &attributes) != 0 && attributes.map_state == IsViewable)
            return under;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    Window result = 0;
    for (unsigned i = 0; i < count && result == 0; ++i) result = findNamed(display, children[i], name);
    if (children != nullptr) XFree(children);
    return result;
}

/// The bytes of a part of the window as the server has them now.
std::vector<char> read(Display* display, Window window, int x, int y, int width, int height)
{
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
}

/// The middle of what shows in the colour, if anything does.
std::optional<std::pair<int, int>> findColour(Display* display, Window window, unsigned long colour)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    int left = attributes.width, right = -1, top = attributes.height, bottom = -1;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            if ((XGetPixel(image, x, y) & 0xFFFFFF) != colour) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    XDestroyImage(image);
    if (right - left < 2 || bottom - top < 2) return std::nullopt;
    return std::pair{(left + right) / 2, (top + bottom) / 2};
}

bool parse(int argc, char* argv[], Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--window") {
            options.window = value;
        } else if (arg == "--click") {
            int x = 0, y = 0;
            if (std::sscanf(value, "%d,%d", &x, &y) != 2) return false;
            options.click = std::pair{x, y};
        } else if (arg == "--click-colour") {
            options.clickColour = std::strtoul(value, nullptr, 16);
        } else if (arg == "--watch") {
            if (std::sscanf(value, "%d,%d,%d,%d", &options.watchX, &options.watchY, &options.watchWidth,
                            &options.watchHeight) != 4)
                return false;
        } else if (arg == "--clicks") {
            options.clicks = std::max(1, std::atoi(value));
        } else if (arg == "--pause") {
            options.pauseMs = std::max(0, std::atoi(value));
        } else if (arg == "--alternate") {
            options.alternate = std::atoi(value);
        } else if (arg == "--as") {
            options.as = value;
        } else {
            return false;
        }
    }
    return (argc % 2 == 1) && !options.window.empty() && (options.click || options.clickColour) &&
           options.watchWidth > 0 && options.watchHeight > 0;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --window NAME (--click X,Y | --click-colour RRGGBB) --watch X,Y,W,H"
                     " [--clicks N] [--pause MS] [--alternate DX] [--as NAME]\n",
                     argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    XSetErrorHandler(onXError);
    int event = 0, error = 0, major = 0, minor = 0;
    if (XTestQueryExtension(display, &event, &error, &major, &minor) == 0) {
        std::fprintf(stderr, "%s: the X server has no XTest\n", argv[0]);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    Window window = 0;
    for (const auto deadline = Clock::now() + std::chrono::seconds(10); window == 0 && Clock::now() < deadline;) {
        window = findNamed(display, root, options.window);
        if (window == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (window == 0) {
        std::fprintf(stderr, "%s: no window \"%s\" showed\n", argv[0], options.window.c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // mapped, maximized and drawn

    std::vector<double> latencies;
    int unchanged = 0;
    for (int round = 0; round < options.clicks; ++round) {
        std::pair<int, int> at{0, 0};
        if (options.click) {
            at = *options.click;
            if (round % 2 == 1) at.first += options.alternate;
        } else {
            std::optional<std::pair<int, int>> found;
            for (const auto deadline = Clock::now() + std::chrono::seconds(5); !found && Clock::now() < deadline;) {
                found = findColour(display, window, *options.clickColour);
                if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (!found) {
                std::fprintf(stderr, "%s: nothing of colour %06lx showed\n", argv[0], *options.clickColour);
                return 1;
            }
            at = *found;
        }
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, root, at.first, at.second, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        // What the pointer's arrival and the press draw is drawn before the clock starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const std::vector<char> before =
            read(display, window, options.watchX, options.watchY, options.watchWidth, options.watchHeight);
        const auto released = Clock::now();
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        bool changed = false;
        for (const auto deadline = released + std::chrono::seconds(2); Clock::now() < deadline;) {
            if (read(display, window, options.watchX, options.watchY, options.watchWidth, options.watchHeight) !=
                before) {
                changed = true;
                break;
            }
        }
        const auto seen = Clock::now();
        if (changed) {
            latencies.push_back(std::chrono::duration<double, std::milli>(seen - released).count());
        } else {
            ++unchanged;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(options.pauseMs));
    }
    if (latencies.empty()) {
        std::fprintf(stderr, "%s: no click changed the watched pixels\n", argv[0]);
        return 1;
    }
    // A click that changed nothing within the bound (a target that jumped away before it came)
    // has no time to count: it is dropped from the figures, and the line says how many were.
    std::printf("%-28s median %7.3f ms  (10%% %7.3f, 90%% %7.3f) over %zu clicks, dropped %d of %d\n",
                (options.as.empty() ? options.window : options.as).c_str(),
                percentile(latencies, 0.5), percentile(latencies, 0.1), percentile(latencies, 0.9), latencies.size(),
                unchanged, options.clicks);
    return 0;
}
