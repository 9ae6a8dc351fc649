# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A window manager that gives the keyboard to no window by itself, as weston's is seen
to do: it maps each window where the window asks, frames none, and sets the input focus
only when a client asks for a window to be made active (_NET_ACTIVE_WINDOW), never when a
window maps, is clicked or goes. A window that goes with the keyboard leaves it to the X
server, which hands it to no window of the game.

    /usr/bin/python3 focusless_wm.py        (with DISPLAY set; ends with its X server)
"""

import sys

from Xlib import X, Xatom, display, error

NAME = b"focusless"

# The parts of a ConfigureRequest, by their bit in its value mask.
_CONFIGURED = ((X.CWX, "x"), (X.CWY, "y"), (X.CWWidth, "width"), (X.CWHeight, "height"),
               (X.CWBorderWidth, "border_width"), (X.CWSibling, "sibling"), (X.CWStackMode, "stack_mode"))


def manage(connection):
    root = connection.screen().root
    taken = error.CatchError(error.BadAccess)
    root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask, onerror=taken)
    connection.sync()
    if taken.get_error():
        sys.exit("another window manager manages the screen")

    atom = connection.intern_atom
    active = atom("_NET_ACTIVE_WINDOW")
    # Named as EWMH asks, so that clients (Qt) know a window manager runs and ask it for
    # the activation rather than setting the focus themselves.
    check = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
    for window in (root, check):
        window.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
    check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, NAME)
    root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32, [active, atom("_NET_SUPPORTING_WM_CHECK")])
    root.change_property(active, Xatom.WINDOW, 32, [X.NONE])
    connection.sync()

    gone = error.CatchError()  # a window may go before its request is answered
    while True:
        event = connection.next_event()
        if event.type == X.MapRequest:
            event.window.map(onerror=gone)
        elif event.type == X.ConfigureRequest:
            asked = {name: getattr(event, name) for bit, name in _CONFIGURED if event.value_mask & bit}
            event.window.configure(onerror=gone, **asked)
        elif event.type == X.ClientMessage and event.client_type == active:
            event.window.set_input_focus(X.RevertToParent, X.CurrentTime, onerror=gone)
            root.change_property(active, Xatom.WINDOW, 32, [event.window.id])
        elif event.type == X.UnmapNotify and root.get_full_property(active, Xatom.WINDOW) is not None:
            shown = root.get_full_property(active, Xatom.WINDOW).value
            if list(shown) == [event.window.id]:
                root.change_property(active, Xatom.WINDOW, 32, [X.NONE])
        connection.flush()


if __name__ == "__main__":
    try:
        manage(display.Display())
    except error.ConnectionClosedError:
        pass  # the X server has ended
