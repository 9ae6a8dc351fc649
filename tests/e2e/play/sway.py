# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A Wayland desktop, sway, as the player meets it: the compositor's window tree, its
pictures of each window's own rectangle, and the seat's pointer and keyboard.

A Wayland client can neither place itself nor read where it stands: what the game's
windows are and where, and which has the keyboard, is read from the compositor."""

import io
import subprocess

import i3ipc
from PIL import Image

from .desktop import Desktop
from .pixels import Picture
from .report import Failed, expect


class Shown:
    """One of the game's windows as sway holds it at one moment."""

    def __init__(self, node, floating):
        rect, window, deco = node["rect"], node["window_rect"], node["deco_rect"]
        self.id = node["id"]
        self.title = node["name"]
        self.focused = node["focused"]
        self.floating = floating
        self.app_id = node.get("app_id")
        self.pid = node.get("pid")
        self.shell = node.get("shell")  # "xdg_shell" for a Wayland client, "xwayland" for an X one
        self.client = (rect["x"] + window["x"], rect["y"] + window["y"], window["width"], window["height"])
        self.frame = (rect["x"], rect["y"] - deco["height"], rect["width"], rect["height"] + deco["height"])

    def __repr__(self):
        return f"\"{self.title}\" (client area {self.client}, frame {self.frame}{', floating' if self.floating else ''})"


class SwayDesktop(Desktop):
    kind = "wayland"
    wm = "sway"

    def __init__(self, env):
        self.env = env
        self.scale = 1
        self.sway = i3ipc.Connection(socket_path=env["SWAYSOCK"])
        self.keyboard = env["ZAPZORRO_KEYBOARD"]

    def _windows(self):
        found = []

        def walk(node, floating):
            if node.get("pid") is not None and node.get("visible"):
                found.append(Shown(node, floating))
            for child in node.get("nodes", []):
                walk(child, False)
            for child in node.get("floating_nodes", []):
                walk(child, True)

        walk(self.sway.get_tree().ipc_data, False)
        return found

    def window(self, title):
        return next((shown for shown in self._windows() if shown.title.startswith(title)), None)

    def again(self, shown):
        now = next((w for w in self._windows() if w.id == shown.id), None)
        if now is None:
            raise Failed(f"the window {shown} is gone")
        return now

    def has_keyboard(self, shown):
        now = self.window(shown.title)
        return now is not None and now.focused

    def wait_active(self, shown):
        expect(5, f"{shown} shows but does not have the keyboard", self.has_keyboard, shown)

    def _grim(self, *geometry):
        try:
            png = subprocess.run(["grim", *geometry, "-"], env=self.env, check=True, capture_output=True,
                                 timeout=10).stdout
        except (OSError, subprocess.SubprocessError) as failure:
            raise Failed(f"grim took no picture: {failure}") from None
        return Picture(Image.open(io.BytesIO(png)))

    def picture(self, shown):
        x, y, w, h = self.again(shown).client
        return self._grim("-g", f"{x},{y} {w}x{h}")

    def screenshot(self):
        return self._grim()

    def work_area(self):
        """The area the bar leaves for windows."""
        workspace = next(w for w in self.sway.get_workspaces() if w.visible)
        r = workspace.rect
        return (r.x, r.y, r.width, r.height)

    # --- Input, as the seat gives it -----------------------------------------------------------
    def _command(self, command):
        for reply in self.sway.command(command):
            if not reply.success:
                raise Failed(f"sway refused \"{command}\": {reply.error}")

    def click_screen(self, x, y):
        self._command(f"seat - cursor set {round(x)} {round(y)}")
        self._command("seat - cursor press button1")
        self._command("seat - cursor release button1")

    def press(self, keys):
        # Every key goes to the seat's one keyboard, which the session holds: a line a key.
        with open(self.keyboard, "w") as keyboard:
            keyboard.write(keys + "\n")

    def close_box(self, shown):
        self._command(f"[con_id={shown.id}] kill")

    def command(self, shown, command):
        self._command(f"[con_id={shown.id}] {command}")


class Frames:
    """The sizes sway shows a window at, from the compositor's own window tree, read on a
    thread of its own and a connection of its own from start() to stop() (every few
    milliseconds, and at once on each of sway's window events): for each shown window of
    the title, the area sway gives it (window_rect), each time it changes. sway shows a
    window anew only once the program has drawn it at the size given (its transactions),
    so the area given is the size seen; the tree's "geometry" is the size the program first
    drew at, before it was given any, and never shown as such."""

    def __init__(self, env, title):
        self.env = env
        self.title = title
        self.seen = []
        self._stop = None
        self._threads = []

    def start(self):
        import threading
        self._stop = threading.Event()
        woken = threading.Event()
        watch = i3ipc.Connection(socket_path=self.env["SWAYSOCK"])
        events = i3ipc.Connection(socket_path=self.env["SWAYSOCK"])
        events.on(i3ipc.Event.WINDOW, lambda *_: woken.set())

        def read():
            last = {}
            while not self._stop.is_set():
                for node in watch.get_tree().descendants():
                    if not (node.name or "").startswith(self.title) or node.pid is None:
                        continue
                    rect = node.ipc_data["window_rect"]
                    now = (rect["width"], rect["height"])
                    if last.get(node.id) != now and node.ipc_data.get("visible"):
                        last[node.id] = now
                        self.seen.append(now)
                woken.wait(0.005)
                woken.clear()

        self._threads = [threading.Thread(target=read, daemon=True),
                         threading.Thread(target=events.main, daemon=True)]
        for thread in self._threads:
            thread.start()
        self._events = events

    def stop(self):
        self._stop.set()
        self._events.main_quit()
        for thread in self._threads:
            thread.join(2)
        return self.seen
