# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A print server that asks every call for a sign-in, and the game on a terminal of its own.

The game is started from a pseudo-terminal that is its controlling terminal, as from a
terminal window, so that whatever asks on /dev/tty asks there. Something is typed on it
before the print, as a player at the terminal might; it must still be there, unread, when
the game has told its print, with the terminal as it was (echo on, lines as typed).
"""

import fcntl
import os
import pty
import socket
import subprocess
import termios
import threading

from .game import Game


class SignInServer:
    """Answers every call with 401 and a WWW-Authenticate of `scheme`, on a Unix socket for
    CUPS_SERVER, and notes every call that came with credentials."""

    def __init__(self, folder, scheme):
        self.socket = os.path.join(folder, "sign-in.sock")
        asked = f'{scheme} realm="CUPS"' if scheme == "Basic" else scheme
        self.answer = (f"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: {asked}\r\n"
                       "Content-Length: 0\r\nConnection: close\r\n\r\n").encode()
        self.calls = 0
        self.signed_in = 0
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(self.socket)
        self._listener.listen(8)
        self._listener.settimeout(0.1)
        self._over = threading.Event()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while not self._over.is_set():
            try:
                call, _ = self._listener.accept()
            except (TimeoutError, socket.timeout):
                continue
            except OSError:
                return
            threading.Thread(target=self._answer, args=(call,), daemon=True).start()

    def _answer(self, call):
        with call:
            call.settimeout(10)
            header = b""
            try:
                while b"\r\n\r\n" not in header:
                    more = call.recv(65536)
                    if not more:
                        return
                    header += more
                self.calls += 1
                if b"\nauthorization:" in header.split(b"\r\n\r\n")[0].lower():
                    self.signed_in += 1
                call.sendall(self.answer)
                call.shutdown(socket.SHUT_WR)
                # The rest of the call is read, so that it goes out whole, until it hangs up.
                while call.recv(65536):
                    pass
            except OSError:
                return

    def stop(self):
        self._over.set()
        self._listener.close()
        self._thread.join(5)


class GameOnTerminal(Game):
    """The program on a pseudo-terminal that is its controlling terminal: standard input,
    output and error on it. What it writes there is kept as the log; the play holds the
    terminal's other side, to type on it and to see its settings."""

    def __init__(self, command, env, log):
        self.log = log
        self.master, self.terminal = pty.openpty()
        # The terminal of a shell: lines as typed, echoed.
        settings = termios.tcgetattr(self.terminal)
        settings[3] |= termios.ECHO | termios.ICANON
        termios.tcsetattr(self.terminal, termios.TCSANOW, settings)
        self._written = b""
        self._lock = threading.Lock()
        terminal = self.terminal

        def own_terminal():
            # A session of its own (start_new_session) whose controlling terminal this is.
            fcntl.ioctl(terminal, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(command, env=env, stdin=terminal, stdout=terminal, stderr=terminal,
                                        start_new_session=True, preexec_fn=own_terminal)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while True:
            try:
                more = os.read(self.master, 4096)
            except OSError:
                return
            if not more:
                return
            with self._lock:
                self._written += more
            with open(self.log, "ab") as output:
                output.write(more)

    def printed(self):
        with self._lock:
            return self._written.decode(errors="replace")

    def type(self, text):
        os.write(self.master, text.encode())

    def unread(self):
        """How many bytes typed on the terminal are still there for a reader."""
        return int.from_bytes(fcntl.ioctl(self.terminal, termios.FIONREAD, b"\0\0\0\0"), "little")

    def echoing(self):
        lflag = termios.tcgetattr(self.terminal)[3]
        return bool(lflag & termios.ECHO) and bool(lflag & termios.ICANON)

    def stop(self):
        super().stop()
        for fd in (self.terminal, self.master):
            try:
                os.close(fd)
            except OSError:
                pass
