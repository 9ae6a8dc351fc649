// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A click to its pixels on the X server, seen from outside: clicks into a window as the
// mouse does (XTest), then reads a part of the window back from the server until it
// changes, and prints how long that took, over many clicks. It knows nothing of the
// program it clicks, so the game and the Xlib floor are timed alike.
//
//   click_to_pixels --window NAME (--click X,Y | --click-colour RRGGBB) --watch X,Y,W,H
//                   [--clicks N] [--pause MS] [--alternate DX] [--as NAME]
//   click_to_pixels --window NAME --maximized
//
// Places are in pixels of the window's client area. --click-colour clicks the middle of
// what shows in that colour (a target), found afresh before each click. The time runs
// from the button's release (a click is taken on the release) to the first read that
// differs from the one before the release; --pause waits between clicks (a flash to end,
// a target to come back). --alternate moves every other click DX pixels across, so that
// two clicks in a row are never one double-click. --as names the line of figures.
// --maximized waits until the desktop has maximized the window and prints its client
// area's size, WIDTH HEIGHT, for the places to be worked out from.
//
// A click counts only when it landed where it was aimed: what is under the pointer just
// before the release must still be what was aimed at (that colour, or the same pixels as
// before the press). One that did not (a target that jumped away while the button was
// held) is let go off the window, where it is no click of it, and made again; the line
// says how many were.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "WindowProperty.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string window;
    bool maximized = false;
    std::optional<std::pair<int, int>> click;
    std::optional<unsigned long> clickColour;
    int watchX = 0, watchY = 0, watchWidth = 0, watchHeight = 0;
    int clicks = 50;
    int pauseMs = 100;
    int alternate = 0;
    std::string as;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// A window read while the window manager reframes or resizes it, or one that has gone,
// answers with an error (BadMatch for a part beyond its edges, BadWindow, BadDrawable). The
// read is then taken as failed, and the click it belongs to is made again once the window
// is maximized and still.
int lastError = Success;
int onXError(Display*, XErrorEvent* error)
{
    lastError = error->error_code;
    return 0;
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

/// The client area's size if the desktop holds the window maximized now: both maximized
/// states set, and the window with its frame as large as the work area. The states alone
/// do not tell: openbox sets them on a window it cannot maximize, and the game then asks
/// again, so that the window shows at its normal size a while before it is made large.
std::optional<Size> maximizedSize(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    lastError = Success;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || lastError != Success ||
        attributes.map_state != IsViewable)
        return std::nullopt;
    const auto states =
        cardinals(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM);
    for (const char* name : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"})
        if (std::find(states.begin(), states.end(), XInternAtom(display, name, False)) == states.end())
            return std::nullopt;
    // The work area of the current desktop; the whole screen without one.
    unsigned long areaWidth = static_cast<unsigned long>(DisplayWidth(display, DefaultScreen(display)));
    unsigned long areaHeight = static_cast<unsigned long>(DisplayHeight(display, DefaultScreen(display)));
    const auto areas = cardinals(display, root, XInternAtom(display, "_NET_WORKAREA", False), XA_CARDINAL);
    const auto current = cardinals(display, root, XInternAtom(display, "_NET_CURRENT_DESKTOP", False), XA_CARDINAL);
    const std::size_t desktop = current.empty() ? 0 : current.front();
    if (areas.size() >= 4 * (desktop + 1)) {
        areaWidth = areas[4 * desktop + 2];
        areaHeight = areas[4 * desktop + 3];
    }
    // Left, right, top and bottom: what the window manager's frame adds around the client.
    auto frame = cardinals(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL);
    frame.resize(4, 0);
    const auto width = static_cast<unsigned long>(attributes.width) + frame[0] + frame[1];
    const auto height = static_cast<unsigned long>(attributes.height) + frame[2] + frame[3];
    if (width != areaWidth || height != areaHeight) return std::nullopt;
    return Size{attributes.width, attributes.height};
}

/// The client area's size once the window is maximized and has kept that size a few reads
/// in a row, a window manager's reframing being over; none if it is not within the bound.
std::optional<Size> waitMaximized(Display* display, Window window, std::chrono::seconds bound)
{
    constexpr int kSteadyReads = 3;
    std::optional<Size> last;
    int steady = 0;
    for (const auto deadline = Clock::now() + bound; Clock::now() < deadline;) {
        const std::optional<Size> now = maximizedSize(display, window);
        steady = (now && now == last) ? steady + 1 : (now ? 1 : 0);
        last = now;
        if (steady >= kSteadyReads) return now;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

/// The bytes of a part of the window as the server has them now; none if it cannot be read.
std::optional<std::vector<char>> read(Display* display, Window window, int x, int y, int width, int height)
{
    lastError = Success;
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr || lastError != Success) {
        if (image != nullptr) XDestroyImage(image);
        return std::nullopt;
    }
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
}

/// Whether every pixel of a part of the window shows the colour; false if it cannot be read.
bool allOfColour(Display* display, Window window, int x, int y, int width, int height, unsigned long colour)
{
    lastError = Success;
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool all = lastError == Success;
    for (int row = 0; all && row < height; ++row)
        for (int column = 0; all && column < width; ++column)
            all = (XGetPixel(image, column, row) & 0xFFFFFF) == colour;
    XDestroyImage(image);
    return all;
}

// The pixels around the aim that must still be what was aimed at when the button is let go.
constexpr int kAimRadius = 1;

/// The middle of what shows in the colour, if anything does and that middle is of it
/// (not another target over it).
std::optional<std::pair<int, int>> findColour(Display* display, Window window, Size size, unsigned long colour)
{
    lastError = Success;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(size.width),
                              static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    if (lastError != Success) {
        XDestroyImage(image);
        return std::nullopt;
    }
    // Every pixel of a whole window: read straight from the image where its pixels are
    // 32-bit words, as XGetPixel on each is slow enough for a target to jump meanwhile.
    const bool words = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    const auto pixel = [&](int x, int y) -> unsigned long {
        if (!words) return XGetPixel(image, x, y) & 0xFFFFFF;
        std::uint32_t value = 0;
        std::memcpy(&value, image->data + y * image->bytes_per_line + x * 4, sizeof value);
        return value & 0xFFFFFF;
    };
    int left = size.width, right = -1, top = size.height, bottom = -1;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            if (pixel(x, y) != colour) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    std::optional<std::pair<int, int>> found;
    if (right - left >= 2 * kAimRadius + 2 && bottom - top >= 2 * kAimRadius + 2) {
        const int x = (left + right) / 2, y = (top + bottom) / 2;
        bool whole = true;
        for (int dy = -kAimRadius; dy <= kAimRadius; ++dy)
            for (int dx = -kAimRadius; dx <= kAimRadius; ++dx) whole = whole && pixel(x + dx, y + dy) == colour;
        if (whole) found = std::pair{x, y};
    }
    XDestroyImage(image);
    return found;
}

bool parse(int argc, char* argv[], Options& options)
{
    for (int i = 1; i < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--maximized") {
            options.maximized = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) return false;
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
    if (options.window.empty()) return false;
    if (options.maximized) return true;
    return (options.click || options.clickColour) && options.watchWidth > 0 && options.watchHeight > 0;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

bool inside(Size size, int x, int y, int width, int height)
{
    return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= size.width && y + height <= size.height;
}

/// A place on the screen off the window, where a button let go is no click of it: above
/// the client area (the title bar) or beside it; none if the window covers the screen.
std::optional<std::pair<int, int>> offWindow(Display* display, Window window, Size size)
{
    const Window root = DefaultRootWindow(display);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    if (y > 0) return std::pair{x + size.width / 2, y - 1};
    if (y + size.height < screenHeight) return std::pair{x + size.width / 2, y + size.height};
    if (x > 0) return std::pair{x - 1, y + size.height / 2};
    if (x + size.width < screenWidth) return std::pair{x + size.width, y + size.height / 2};
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --window NAME (--click X,Y | --click-colour RRGGBB) --watch X,Y,W,H"
                     " [--clicks N] [--pause MS] [--alternate DX] [--as NAME]\n"
                     "       %s --window NAME --maximized\n",
                     argv[0], argv[0]);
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
    const int screen = DefaultScreen(display);
    Window window = 0;
    for (const auto deadline = Clock::now() + std::chrono::seconds(10); window == 0 && Clock::now() < deadline;) {
        window = findNamed(display, root, options.window);
        if (window == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (window == 0) {
        std::fprintf(stderr, "%s: no window \"%s\" showed\n", argv[0], options.window.c_str());
        return 1;
    }
    const std::optional<Size> size = waitMaximized(display, window, std::chrono::seconds(10));
    if (!size) {
        std::fprintf(stderr, "%s: the window \"%s\" was not maximized within 10 s\n", argv[0], options.window.c_str());
        return 1;
    }
    if (options.maximized) {
        std::printf("%d %d\n", size->width, size->height);
        return 0;
    }
    const auto watch = [&] {
        return read(display, window, options.watchX, options.watchY, options.watchWidth, options.watchHeight);
    };
    if (!inside(*size, options.watchX, options.watchY, options.watchWidth, options.watchHeight) ||
        (options.click &&
         (!inside(*size, options.click->first - kAimRadius, options.click->second - kAimRadius, 2 * kAimRadius + 1,
                  2 * kAimRadius + 1) ||
          !inside(*size, options.click->first + options.alternate - kAimRadius, options.click->second - kAimRadius,
                  2 * kAimRadius + 1, 2 * kAimRadius + 1)))) {
        std::fprintf(stderr, "%s: the places asked for lie beyond the window's %dx%d\n", argv[0], size->width,
                     size->height);
        return 2;
    }
    // Drawn as well as maximized: the watched pixels have stopped changing (a window that
    // keeps changing them is clicked all the same after a while).
    auto last = watch();
    for (const auto deadline = Clock::now() + std::chrono::seconds(5); Clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto now = watch();
        if (now && now == last) break;
        last = std::move(now);
    }

    std::vector<double> latencies;
    int unchanged = 0, retried = 0;
    // After a failed read: the window is being reframed, or has gone.
    const auto recover = [&] {
        const std::optional<Size> now = waitMaximized(display, window, std::chrono::seconds(10));
        if (now == size) return true;
        std::fprintf(stderr, "%s: the window \"%s\" %s; the figures are those of the clicks before\n", argv[0],
                     options.window.c_str(), now ? "changed its size" : "is no longer maximized, or has gone");
        return false;
    };
    const auto pause = [&] { std::this_thread::sleep_for(std::chrono::milliseconds(options.pauseMs)); };
    bool going = true;
    for (int round = 0; going && round < options.clicks;) {
        std::pair<int, int> at{0, 0};
        if (options.click) {
            at = *options.click;
            if (round % 2 == 1) at.first += options.alternate;
        } else {
            std::optional<std::pair<int, int>> found;
            for (const auto deadline = Clock::now() + std::chrono::seconds(5); !found && Clock::now() < deadline;) {
                found = findColour(display, window, *size, *options.clickColour);
                if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (!found) {
                if (lastError != Success) {
                    going = recover();
                    continue;
                }
                std::fprintf(stderr, "%s: nothing of colour %06lx showed within 5 s\n", argv[0],
                             *options.clickColour);
                break;
            }
            at = *found;
        }
        const int aimX = at.first - kAimRadius, aimY = at.second - kAimRadius, aimSide = 2 * kAimRadius + 1;
        const auto aimed = read(display, window, aimX, aimY, aimSide, aimSide);
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, root, at.first, at.second, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, screen, rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        // What the pointer's arrival and the press draw is drawn before the clock starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const auto before = watch();
        // Still what was aimed at, just before the release: a target that jumped while the
        // button was held takes the release off it, which is no click on it.
        const bool landed = aimed && before &&
                            (options.clickColour
                                 ? allOfColour(display, window, aimX, aimY, aimSide, aimSide, *options.clickColour)
                                 : read(display, window, aimX, aimY, aimSide, aimSide) == aimed);
        if (!landed) {
            const bool failed = lastError != Success || !aimed || !before;
            if (const auto away = offWindow(display, window, *size))
                XTestFakeMotionEvent(display, screen, away->first, away->second, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XSync(display, False);
            if (failed) going = recover();
            if (going) ++retried;
            pause();
            continue;
        }
        const auto released = Clock::now();
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        bool changed = false, failed = false;
        for (const auto deadline = released + std::chrono::seconds(2); !changed && !failed && Clock::now() < deadline;) {
            const auto now = watch();
            failed = !now;
            changed = now && now != before;
        }
        const auto seen = Clock::now();
        if (failed) {
            // The window went from under the read: this click's time is not known.
            going = recover();
            if (going) ++retried;
            pause();
            continue;
        }
        if (changed) {
            latencies.push_back(std::chrono::duration<double, std::milli>(seen - released).count());
        } else {
            ++unchanged;
        }
        ++round;
        pause();
    }
    if (latencies.empty()) {
        std::fprintf(stderr, "%s: no click changed the watched pixels\n", argv[0]);
        return 1;
    }
    // A click that landed and changed nothing within the bound has no time to count: it is
    // dropped from the figures, and the line says how many were, beside those made again.
    std::printf("%-28s median %7.3f ms  (10%% %7.3f, 90%% %7.3f) over %zu clicks, dropped %d of %zu, retried %d\n",
                (options.as.empty() ? options.window : options.as).c_str(), percentile(latencies, 0.5),
                percentile(latencies, 0.1), percentile(latencies, 0.9), latencies.size(), unchanged,
                latencies.size() + static_cast<std::size_t>(unchanged), retried);
    return 0;
}
