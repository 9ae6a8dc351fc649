// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for "a click to its pixels on the X server": the least an X program does to
// show what the game shows on a click, with plain Xlib and no toolkit. A window the size
// of the screen, black, that on each release of the button either fills itself white and
// black in turn (--fill, the hit's flash) or writes the number of clicks in a small label
// (--label, a shot's counter). The label's place is given in pixels of the client area,
// so that it can be the game's own; by default it lies near the top left corner.
// click_to_pixels times it from outside, as it times the game.
//
//   xlib_floor --fill | --label [X,Y,W,H]

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char* argv[])
{
    const bool fill = argc == 2 && std::strcmp(argv[1], "--fill") == 0;
    const bool label = (argc == 2 || argc == 3) && std::strcmp(argv[1], "--label") == 0;
    // By default the label's place in the window is the reference widget's of the window
    // benchmark.
    int labelX = 8, labelY = 32, labelWidth = 185, labelHeight = 33;
    if ((!fill && !label) || (label && argc == 3 &&
                              (std::sscanf(argv[2], "%d,%d,%d,%d", &labelX, &labelY, &labelWidth, &labelHeight) != 4 ||
                               labelWidth <= 0 || labelHeight <= 0))) {
        std::fprintf(stderr, "usage: %s --fill | --label [X,Y,W,H]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    const int screen = DefaultScreen(display);
    const unsigned width = static_cast<unsigned>(DisplayWidth(display, screen));
    const unsigned height = static_cast<unsigned>(DisplayHeight(display, screen));
    const unsigned long black = BlackPixel(display, screen), white = WhitePixel(display, screen);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, black, black);
    XStoreName(display, window, "Xlib floor");
    XSelectInput(display, window, ExposureMask | ButtonReleaseMask | StructureNotifyMask);
    // Maximized, as the play field is.
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom maximized[] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                              XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(maximized), 2);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);

    int clicks = 0;
    unsigned windowWidth = width, windowHeight = height;
    const auto drawLabel = [&] {
        XSetForeground(display, gc, white);
        XFillRectangle(display, window, gc, labelX, labelY, static_cast<unsigned>(labelWidth),
                       static_cast<unsigned>(labelHeight));
        XSetForeground(display, gc, black);
        const std::string text = std::to_string(clicks);
        XDrawString(display, window, gc, labelX + 4, labelY + labelHeight - 10, text.c_str(),
                    static_cast<int>(text.size()));
    };
    const auto draw = [&] {
        if (fill) {
            XSetForeground(display, gc, clicks % 2 == 1 ? white : black);
            XFillRectangle(display, window, gc, 0, 0, windowWidth, windowHeight);
        } else {
            XSetForeground(display, gc, black);
            XFillRectangle(display, window, gc, 0, 0, windowWidth, windowHeight);
            drawLabel();
        }
        XFlush(display);
    };
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case ConfigureNotify:
            windowWidth = static_cast<unsigned>(event.xconfigure.width);
            windowHeight = static_cast<unsigned>(event.xconfigure.height);
            break;
        case Expose:
            if (event.xexpose.count == 0) draw();
            break;
        case ButtonRelease:
            ++clicks;
            if (fill) {
                draw();
            } else {
                // Only the label changes, as only the counter does on a shot.
                drawLabel();
                XFlush(display);
            }
            break;
        default: break;
        }
    }
}
