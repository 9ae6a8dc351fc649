# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The X bell as the X server hears it: every Bell request of every client, recorded
through the RECORD extension, as long as the recording lasts.

    with XBell(display) as bell:
        ...
        expect(5, "no X bell", lambda: bell.rung)

The recording takes two connections of its own: the one it is delivered on is held by
its thread until the recording is stopped from the other."""

import threading

from Xlib import display
from Xlib.ext import record

BELL = 104  # the core request's opcode


class XBell:
    def __init__(self, name):
        self.name = name
        self.rung = 0
        self._control = None
        self._thread = None
        self._context = None

    def __enter__(self):
        self._control = display.Display(self.name)
        if not self._control.has_extension("RECORD"):
            self._control.close()
            raise RuntimeError(f"the X server on {self.name} has no RECORD extension")
        self._context = self._control.record_create_context(0, [record.AllClients], [{
            "core_requests": (BELL, BELL), "core_replies": (0, 0), "ext_requests": (0, 0, 0, 0),
            "ext_replies": (0, 0, 0, 0), "delivered_events": (0, 0), "device_events": (0, 0), "errors": (0, 0),
            "client_started": False, "client_died": False}])
        self._control.sync()  # the context is the server's before the other connection names it
        recording = display.Display(self.name)
        started = threading.Event()

        def heard(reply):
            if reply.category == record.StartOfData:
                started.set()
            elif reply.category == record.FromClient and reply.data[:1] == bytes((BELL,)):
                self.rung += 1

        def record_all():
            try:
                recording.record_enable_context(self._context, heard)
            finally:
                started.set()
                recording.close()

        self._thread = threading.Thread(target=record_all, daemon=True)
        self._thread.start()
        started.wait(5)
        return self

    def __exit__(self, *_):
        self._control.record_disable_context(self._context)
        self._control.sync()
        self._thread.join(5)
        self._control.record_free_context(self._context)
        self._control.close()
        return False
