# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""An X11 desktop as the player meets it: its windows, their pixels, and XTest input.

Everything is read from the X server, as a window manager and the player see it: the
windows' titles, classes and places, the EWMH properties the window manager keeps, and
each window's own client area, never the rest of the screen, where a title bar or another
window may show any colour.
"""

import select
import time

from PIL import Image
from Xlib import X, XK, display, error
from Xlib.ext import xtest
from Xlib.protocol import event

from .desktop import Desktop
from .pixels import Picture
from .report import Failed, expect


class Shown:
    """One of the game's windows as it stands on the screen at one moment."""

    def __init__(self, desktop, window, title):
        self.desktop = desktop
        self.window = window
        self.id = window.id
        self.title = title
        geometry = window.get_geometry()
        origin = window.translate_coords(desktop.root, 0, 0)
        # translate_coords gives the root's origin in the window: the window's own place
        # on the screen is its negative.
        self.client = (-origin.x, -origin.y, geometry.width, geometry.height)
        left, right, top, bottom = desktop.cardinals(window, "_NET_FRAME_EXTENTS") or (0, 0, 0, 0)
        self.extents = (left, right, top, bottom)
        x, y, w, h = self.client
        self.frame = (x - left, y - top, w + left + right, h + top + bottom)

    def __repr__(self):
        return f"\"{self.title}\" (0x{self.id:x}, client area {self.client}, frame {self.frame})"


class StateWatch:
    """A window's _NET_WM_STATE and size read at each change of them, on a connection of
    its own: a state the window manager keeps only a moment, before the game asks it away
    again, is seen all the same."""

    def __init__(self, name, window_id):
        self.display = display.Display(name)
        self.window = self.display.create_resource_object("window", window_id)
        self.state_atom = self.display.intern_atom("_NET_WM_STATE")
        self.window.change_attributes(event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
        self.display.sync()

    def states(self):
        try:
            reply = self.window.get_full_property(self.state_atom, X.AnyPropertyType)
        except error.XError:
            return set()
        return {self.display.get_atom_name(value) for value in reply.value} if reply is not None else set()

    def size(self):
        geometry = self.window.get_geometry()
        return geometry.width, geometry.height

    def until(self, seconds, look):
        """Waits, for at most the given seconds, for a change of the state or the size
        after which look() holds; gives whether it came."""
        deadline = time.monotonic() + seconds
        while True:
            while self.display.pending_events():
                seen = self.display.next_event()
                changed = (seen.type == X.PropertyNotify and seen.atom == self.state_atom) or seen.type == X.ConfigureNotify
                if changed and look():
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([self.display.fileno()], [], [], left)

    def close(self):
        self.display.close()


class X11Desktop(Desktop):
    kind = "x11"

    def __init__(self, env):
        self.env = env
        self.wm = env.get("ZAPZORRO_WM", "openbox")
        self.scale = int(env.get("QT_SCALE_FACTOR", "1"))
        self.display = display.Display(env["DISPLAY"])
        self.root = self.display.screen().root
        if not self.display.has_extension("XTEST"):
            raise Failed("the X server has no XTEST: no input can be given")
        self.atoms = {}

    # --- Properties --------------------------------------------------------------------------
    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.display.intern_atom(name)
        return self.atoms[name]

    def cardinals(self, window, name):
        try:
            reply = window.get_full_property(self.atom(name), X.AnyPropertyType)
        except error.XError:
            return None
        return list(reply.value) if reply is not None else None

    def atom_names(self, window, name):
        values = self.cardinals(window, name) or []
        return {self.display.get_atom_name(value) for value in values}

    def title_of(self, window):
        try:
            reply = window.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
            if reply is not None:
                return reply.value.decode("utf-8", "replace")
            name = window.get_wm_name()
            return name.decode("latin-1") if isinstance(name, bytes) else name
        except error.XError:
            return None

    def wm_class(self, window):
        """WM_CLASS as xprop prints it: "instance", "class"."""
        instance, klass = window.get_wm_class() or ("", "")
        return f'"{instance}", "{klass}"'

    # --- The game's windows --------------------------------------------------------------------
    def _game_windows(self, window):
        try:
            for child in window.query_tree().children:
                attributes = child.get_attributes()
                if attributes.map_state == X.IsViewable:
                    # The game's own windows only, by their class: mutter 48 draws X11 title
                    # bars in a client of its own, whose frames carry the titles they frame.
                    if "zapzorro" in (child.get_wm_class() or ()):
                        yield child
                    else:
                        yield from self._game_windows(child)
        except error.XError:
            return  # a window that went while it was read

    def window(self, title):
        """The game's window shown with a title that starts so (Qt may add the program's
        name), or None."""
        for window in self._game_windows(self.root):
            shown = self.title_of(window)
            if shown is not None and shown.startswith(title):
                try:
                    return Shown(self, window, shown)
                except error.XError:
                    return None
        return None

    def active(self):
        if self.wm == "none":
            # No window manager names the active window: the X server's focus is the
            # program's own choice. Focus on the root (where a window that had it and hid
            # leaves it) gives the keys to the window under the pointer.
            try:
                focus = self.display.get_input_focus().focus
                if focus in (X.PointerRoot, X.NONE) or focus.id == self.root.id:
                    return self.root.query_pointer().child.id
                return focus.id
            except (AttributeError, error.XError):
                return 0
        values = self.cardinals(self.root, "_NET_ACTIVE_WINDOW")
        return values[0] if values else 0

    def has_keyboard(self, shown):
        return self.active() == shown.id

    def wait_active(self, shown):
        expect(5, lambda: f"{shown} shows but is not the active window (the active one is 0x{self.active():x})",
               self.has_keyboard, shown)

    def again(self, shown):
        """The same window as it stands now."""
        try:
            return Shown(self, shown.window, shown.title)
        except error.XError as failure:
            raise Failed(f"the window {shown} is gone: {failure}") from None

    def state_watch(self, shown):
        """A watch of the window's _NET_WM_STATE and size, to be closed once done with."""
        return StateWatch(self.env["DISPLAY"], shown.id)

    def picture(self, shown):
        """The client area as the X server shows it."""
        try:
            shown = self.again(shown)
            _, _, w, h = shown.client
            image = shown.window.get_image(0, 0, w, h, X.ZPixmap, 0xFFFFFFFF)
        except error.XError as failure:
            raise Failed(f"the window {shown} could not be read: {failure}") from None
        return Picture(Image.frombytes("RGB", (w, h), image.data, "raw", "BGRX"))

    def frame_picture(self, shown):
        """The window with the window manager's frame, read from the frame itself: a
        compositing window manager (mutter) draws the screen elsewhere than the root window."""
        try:
            frame = shown.window.query_tree().parent
            if frame.id == self.root.id:
                return self.picture(shown)
            geometry = frame.get_geometry()
            image = frame.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        except error.XError as failure:
            raise Failed(f"the frame of {shown} could not be read: {failure}") from None
        return Picture(Image.frombytes("RGB", (geometry.width, geometry.height), image.data, "raw", "BGRX"))

    def screenshot(self):
        geometry = self.root.get_geometry()
        image = self.root.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        return Picture(Image.frombytes("RGB", (geometry.width, geometry.height), image.data, "raw", "BGRX"))

    def screen_size(self):
        geometry = self.root.get_geometry()
        return geometry.width, geometry.height

    def work_area(self):
        area = self.cardinals(self.root, "_NET_WORKAREA")
        # A window manager that names no work area (KWin before its first panel) has the screen.
        return tuple(area[:4]) if area and len(area) >= 4 else (0, 0, *self.screen_size())

    # --- Input ---------------------------------------------------------------------------------
    def _sync(self):
        self.display.sync()

    def move_to(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=round(x), y=round(y))
        self._sync()

    def button(self, down, number=1):
        xtest.fake_input(self.display, X.ButtonPress if down else X.ButtonRelease, number)
        self._sync()

    def click_screen(self, x, y):
        self.move_to(x, y)
        # The move arrives before the press, whatever the client does meanwhile; the
        # button is held as briefly as a quick finger holds it.
        self.button(True)
        time.sleep(0.012)
        self.button(False)

    _MODIFIERS = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L", "super": "Super_L"}

    def _keycode(self, keysym):
        code = self.display.keysym_to_keycode(keysym)
        if not code:
            raise Failed(f"no key gives the keysym 0x{keysym:x}")
        return code

    def _tap(self, codes):
        # Held as briefly as a quick finger holds them.
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
        self._sync()
        time.sleep(0.012)
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self._sync()

    def press(self, keys):
        """A key with its modifiers, as "alt+b", "space" or "Return"."""
        *modifiers, key = keys.split("+")
        codes = [self._keycode(XK.string_to_keysym(self._MODIFIERS[m])) for m in modifiers]
        keysym = XK.string_to_keysym(key)
        if not keysym:
            raise Failed(f"no keysym named {key}")
        self._tap(codes + [self._keycode(keysym)])

    def press_modifier(self, modifier, down):
        code = self._keycode(XK.string_to_keysym(self._MODIFIERS[modifier]))
        xtest.fake_input(self.display, X.KeyPress if down else X.KeyRelease, code)
        self._sync()

    def type(self, text):
        for character in text:
            keysym = XK.string_to_keysym(character) or ord(character)
            code = self._keycode(keysym)
            shifted = self.display.keycode_to_keysym(code, 0) != keysym
            self._tap(([self._keycode(XK.XK_Shift_L)] if shifted else []) + [code])
            time.sleep(0.02)

    # --- What the window manager and other clients may do -----------------------------------
    def _message(self, window, name, data):
        message = event.ClientMessage(window=window, client_type=self.atom(name), data=(32, data + [0] * (5 - len(data))))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self._sync()

    def close_box(self, shown):
        """The window manager's close, as its close box gives it."""
        self._message(shown.window, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])

    def move_resize_by_wm(self, shown, x, y, w, h):
        """Asked of the window manager, as a pager or wmctrl asks it."""
        self._message(shown.window, "_NET_MOVERESIZE_WINDOW", [(0xF << 8) | (2 << 12), x, y, w, h])

    def change_state(self, shown, add, first, second=None):
        """As a pager or a task bar's menu asks the window manager."""
        self._message(shown.window, "_NET_WM_STATE",
                      [1 if add else 0, self.atom(first), self.atom(second) if second else 0, 2])

    def configure(self, shown, **change):
        """Asked of the X server directly, as any other client may."""
        shown.window.configure(**change)
        self._sync()

    def destroy(self, shown):
        """The window destroyed by another client, as a window manager that closes it by
        force does (XDestroyWindow)."""
        shown.window.destroy()
        self._sync()

    def kill_client(self, shown):
        """The window's owner cut off from the X server, as xkill does (XKillClient)."""
        shown.window.kill_client()
        self._sync()

    def supporting_wm(self):
        values = self.cardinals(self.root, "_NET_SUPPORTING_WM_CHECK")
        return values[0] if values else None

    def parent_of(self, shown):
        try:
            return shown.window.query_tree().parent.id
        except error.XError:
            return None

    def is_viewable(self, shown):
        try:
            return shown.window.get_attributes().map_state == X.IsViewable
        except error.XError:
            return False

    def icon_sizes(self, shown):
        """The sizes of the icons on the window (_NET_WM_ICON: width, height, pixels, ...)."""
        values = self.cardinals(shown.window, "_NET_WM_ICON") or []
        sizes, at = [], 0
        while at + 2 <= len(values):
            w, h = values[at], values[at + 1]
            sizes.append((w, h))
            at += 2 + w * h
        return sizes


class Frames:
    """Every frame of the program's windows as the X server shows them, from a connection
    of the player's own, read on a thread of its own: each window made on the screen is
    watched from its creation (the root's CreateNotify), its size followed through its
    ConfigureNotify, and a frame counted at each MapNotify and Expose, at the size the
    window then had. The player marks a moment (mark()) and later asks for the sizes shown
    since (shown_since()); a frame at any other size than the one the window ends at is one
    the player saw."""

    def __init__(self, name):
        import threading
        self.display = display.Display(name)
        self.root = self.display.screen().root
        self._lock = threading.Lock()
        self._count = 0
        self._sizes = {}   # window id: its size as last configured
        self._mapped = set()
        self._seen = []    # (count, window id, size, what)
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()
        self._stop = False
        self._asked = []   # threading.Event()s set once all sent before them has been read
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _follow(self, window_id):
        window = self.display.create_resource_object("window", window_id)
        try:
            # A window that goes at once (Qt makes and drops some) is no error of the game's.
            window.change_attributes(event_mask=X.StructureNotifyMask | X.ExposureMask,
                                     onerror=error.CatchError(error.BadWindow))
            geometry = window.get_geometry()
            attributes = window.get_attributes()
        except error.XError:
            return
        with self._lock:
            self._sizes[window_id] = (geometry.width, geometry.height)
            # Mapped before the player could watch it: the frame it showed is counted.
            if attributes.map_state == X.IsViewable and window_id not in self._mapped:
                self._mapped.add(window_id)
                self._note(window_id, "already shown")

    def _note(self, window_id, what):
        self._count += 1
        self._seen.append((self._count, window_id, self._sizes.get(window_id), what))

    def _run(self):
        import select
        while not self._stop:
            try:
                if self._asked and not self.display.pending_events():
                    # A round trip of this connection: every event the server sent before
                    # it is here once it is answered.
                    with self._lock:
                        asked, self._asked = self._asked, []
                    self.display.sync()
                    while self.display.pending_events():
                        self._handle(self.display.next_event())
                    for done in asked:
                        done.set()
                    continue
                if not self.display.pending_events():
                    select.select([self.display.fileno()], [], [], 0.02)
                    if not self.display.pending_events():
                        continue
                self._handle(self.display.next_event())
            except (error.ConnectionClosedError, OSError):
                return

    def _handle(self, happened):
        kind = happened.type
        if kind == X.CreateNotify and happened.parent.id == self.root.id:
            self._follow(happened.window.id)
            return
        window = getattr(happened, "window", None)
        with self._lock:
            if window is None or window.id not in self._sizes:
                return
            if kind == X.ConfigureNotify:
                self._sizes[window.id] = (happened.width, happened.height)
            elif kind == X.MapNotify:
                self._mapped.add(window.id)
                self._note(window.id, "mapped")
            elif kind in (X.UnmapNotify, X.DestroyNotify):
                self._mapped.discard(window.id)
            elif kind == X.Expose:
                self._note(window.id, "exposed")

    def _caught_up(self):
        import threading
        done = threading.Event()
        with self._lock:
            self._asked.append(done)
        if not done.wait(5):
            raise Failed("the player's watch of the windows' frames does not answer")

    def mark(self):
        self._caught_up()
        with self._lock:
            return self._count

    def shown_since(self, mark, window_id):
        """The sizes the window showed since the mark, in their order, each with how it
        showed (mapped, exposed)."""
        self._caught_up()
        with self._lock:
            return [(size, what) for count, shown, size, what in self._seen if count > mark and shown == window_id]

    def close(self):
        self._stop = True
        self._thread.join(2)
        try:
            self.display.close()
        except Exception:
            pass
