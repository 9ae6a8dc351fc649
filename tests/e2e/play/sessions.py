# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The desktops the suite plays on, each of its own and gone with it.

    with sessions.X11(wm="openbox", size=(1280, 1024)) as x:
        subprocess.run([game], env=x.env)

X11 is Xvfb with a window manager (openbox, mutter or kwin) and a session bus; Sway is
sway on its headless backend with a bar and a pointer and a keyboard on its seat;
SoundServer is PulseAudio with one sink, recorded; AccessibilityBus is a session bus
with the accessibility bus and its registry on it, inside an X11 session. Each gives in
`env` the whole environment for the programs played in it: a copy of the environment it
was started in (`env=`, os.environ when none is given), which is never changed itself,
so sessions nest by handing on their env.

Each session lives in a folder of its own under /tmp, the homes and runtime folders of
what runs in it included, and marks the environment of all it starts with its folder
(`mark`, "NAME=VALUE"). When the session ends, whatever carries the mark ends too,
whoever started it (a service a bus started, a window manager's helper): the mark is
handed on, where a parent is not. A session whose owner is killed outright (SIGKILL, or
ctest's timeout, which kills the whole tree) is ended all the same: its servers are
started under setpriv --pdeathsig, so the kernel ends them with the owner, and a
watcher that is no child of it (so outside the tree killed) then ends what carries the
mark and removes the folder and the socket of a killed X server. Sessions are to be
started from the main thread: the kernel's parent-death signal follows the thread that
started a child.

A program a session needs that is not installed raises Skip, which a test reports as
skipped (exit 77); a server that does not come up raises Failed, with its log.
"""

import array
import json
import os
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

_ENDED_BY = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)
_MARK_PREFIX = "ZAPZORRO_SESSION_"


class Skip(Exception):
    """A program the session needs is not installed (the reason says which)."""


class Failed(RuntimeError):
    """A server of the session did not come up; the message carries its log."""


# --- What carries a mark, and its end ---------------------------------------------------


def _running(pid):
    """A process killed outright stays a zombie until whoever adopted it reaps it: it has
    ended all the same."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            return stat.read().rsplit(b")", 1)[1].split()[0] not in (b"Z", b"X")
    except (OSError, IndexError):
        return False


def _marked(mark):
    """The processes whose environment holds MARK ("NAME=VALUE"), this one aside."""
    entry = mark.encode()
    mine = os.getpid()
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) == mine:
            continue
        try:
            environment = Path(f"/proc/{name}/environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if entry in environment and _running(name):
            found.append(int(name))
    return found


def _signal(pid, number):
    try:
        os.kill(pid, number)
    except OSError:
        pass


def _end_marked(mark, spared=(), grace=5):
    """Asks what carries the mark to end, then makes it. Each round looks again, so that a
    number freed and taken by another process is never signalled."""
    asked = set()
    deadline = time.monotonic() + grace
    while found := [pid for pid in _marked(mark) if pid not in spared]:
        late = time.monotonic() > deadline
        for pid in found:
            if late:
                _signal(pid, signal.SIGKILL)
            elif pid not in asked:
                _signal(pid, signal.SIGTERM)
                asked.add(pid)
        if time.monotonic() > deadline + 5:
            return  # stuck in the kernel: nothing more can be done from here
        time.sleep(0.05)


def _remove_stale_display(number, server):
    """An X server killed outright leaves its socket, where no one answers once it has
    ended; another server may have taken the number since, and answers there. (A process
    being ended outright shows no environment, no mark, some time before its sockets
    close.)"""
    deadline = time.monotonic() + 5
    while _running(server) and time.monotonic() < deadline:
        time.sleep(0.02)
    path = f"/tmp/.X11-unix/X{number}"
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        try:
            probe.connect(path)
        except ConnectionRefusedError:
            Path(path).unlink(missing_ok=True)
            Path(f"/tmp/.X{number}-lock").unlink(missing_ok=True)
        except OSError:
            pass


def _tidy(mark, folder, display=None):
    _end_marked(mark)
    if display is not None:
        _remove_stale_display(*display)
    shutil.rmtree(folder, ignore_errors=True)


def _watch(owner, mark, folder):
    """The watcher's life: it waits for its session's owner to end on a pipe that only the
    owner can write to, and tidies unless the owner said it did."""
    if os.fork():
        os._exit(0)  # the watcher is no child of the owner: a kill of the owner's tree misses it
    display = None
    with open(owner, "rb") as pipe:
        for line in pipe:
            word, *values = line.split()
            if word == b"done":
                return
            if word == b"display":
                display = (int(values[0]), int(values[1]))
    _tidy(mark, Path(folder), display)


# --- The sessions --------------------------------------------------------------------


def _homes(folder):
    """A home with XDG folders, a runtime folder and TMPDIR, so that nothing of the user's
    is read or written."""
    for name in (".config", ".cache", ".local/share", ".local/state", "runtime", "tmp"):
        (folder / name).mkdir(parents=True)
    (folder / "runtime").chmod(0o700)
    return {
        "HOME": str(folder),
        "XDG_CONFIG_HOME": str(folder / ".config"),
        "XDG_CACHE_HOME": str(folder / ".cache"),
        "XDG_DATA_HOME": str(folder / ".local/share"),
        "XDG_STATE_HOME": str(folder / ".local/state"),
        "XDG_RUNTIME_DIR": str(folder / "runtime"),
        "TMPDIR": str(folder / "tmp"),
    }


def _with_locale(env):
    """A desktop session always names a locale; run with none (as a build daemon runs), the
    session has the one every system has. (Python, started with none, names C.UTF-8 for
    LC_CTYPE itself.)"""
    if not (env.get("LC_ALL") or env.get("LANG")) and env.get("LC_CTYPE", "C.UTF-8") in ("", "C.UTF-8"):
        env["LANG"] = "C.UTF-8"
    return env


def _first_line(fd, seconds):
    """The first line written to a pipe (a server's display number, a bus's address), or
    None once the writer has gone or the time is up."""
    deadline = time.monotonic() + seconds
    data = b""
    try:
        while b"\n" not in data:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                return None
            chunk = os.read(fd, 4096)
            if not chunk:
                return None
            data += chunk
    finally:
        os.close(fd)
    return data.split(b"\n", 1)[0].decode().strip()


class _Session:
    """What every session shares: its folder, its mark, its watcher and its children."""

    _name = ""  # of the folder and the mark

    def __init__(self, env):
        self._base = dict(os.environ if env is None else env)
        self.env = None
        self.folder = None
        self.mark = None
        self._children = []
        self._watcher = None
        self._display = None  # an X server's display number and process

    def _needs(self, *programs):
        for program in programs:
            if not shutil.which(program, path=self._base.get("PATH", os.defpath)):
                raise Skip(f"{program} is not installed (scripts/test installs it)")

    def _marks(self):
        """The marks of this session and of those it runs in, and the suite's own: carried
        even into the clean environment of a server."""
        name, folder = self.mark.split("=", 1)
        kept = {key: value for key, value in self._base.items()
                if key == "ZAPZORRO_SUITE" or key.startswith(_MARK_PREFIX)}
        return {**kept, name: folder}

    def __enter__(self):
        self._check()
        self.folder = Path(tempfile.mkdtemp(prefix=f"zapzorro-{self._name.lower()}.", dir="/tmp"))
        self.mark = f"{_MARK_PREFIX}{self._name.upper()}={self.folder}"
        try:
            self._start_watcher()
            self._start()
        except BaseException:
            self._close()
            raise
        return self

    def __exit__(self, *_):
        self._close()
        return False

    def _start_watcher(self):
        owner, self._watcher = os.pipe()  # neither end is handed to the session's programs
        env = {key: value for key, value in self._base.items() if not key.startswith(_MARK_PREFIX)}
        try:
            subprocess.run([sys.executable or "/usr/bin/python3", "-I", os.path.abspath(__file__), "--watch",
                            str(owner), self.mark, str(self.folder)],
                           env=env, cwd="/", pass_fds=(owner,), stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                           check=True)
        finally:
            os.close(owner)

    def _tell_watcher(self, line):
        os.write(self._watcher, f"{line}\n".encode())

    def _start_child(self, command, env, log, stdin=subprocess.DEVNULL, stdout=None, pass_fds=(), user=()):
        """A server of the session: the kernel ends it when this process ends, however it
        ends. In a session of its own, so that a terminal's ^C reaches the command played,
        which ends before its servers do."""
        with open(self.folder / log, "ab") as output:
            child = subprocess.Popen(["setpriv", *user, "--pdeathsig", "KILL", "--", *command], env=env,
                                     stdin=stdin, stdout=output if stdout is None else stdout, stderr=output,
                                     pass_fds=pass_fds, start_new_session=True)
        self._children.append(child)
        return child

    def _start_telling(self, command, env, log, seconds, failure):
        """A server that writes a line (its display number, its address) to the pipe put
        for {fd} in its command once it serves: the server and the line."""
        reading, written = os.pipe()
        try:
            child = self._start_child([part.replace("{fd}", str(written)) for part in command], env, log,
                                      pass_fds=(written,))
        finally:
            os.close(written)
        told = _first_line(reading, seconds)
        if not told:
            self._fail(failure, log)
        return child, told

    def _start_bus(self, env, path):
        return self._start_telling(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address=unix:path={path}",
                                    "--print-address={fd}"], env, "bus.log", 20, "the session bus did not start")[1]

    def _until(self, ready, child, deadline, failure, *logs):
        while not ready():
            if child.poll() is not None or time.monotonic() > deadline:
                self._fail(failure, *logs)
            time.sleep(0.05)

    def _fail(self, failure, *logs):
        told = "".join((self.folder / log).read_text(errors="replace") for log in logs if (self.folder / log).exists())
        raise Failed(f"{failure}:\n{told}")

    def _query(self, *command):
        done = subprocess.run(command, env=self.env, stdin=subprocess.DEVNULL, capture_output=True, check=False)
        return done.stdout.decode(errors="replace") if done.returncode == 0 else None

    def _close(self):
        # Not cut short by a second signal: what is half ended is left to no one.
        blocked = signal.pthread_sigmask(signal.SIG_BLOCK, _ENDED_BY)
        try:
            if self.mark is not None:
                # The programs played first, while their servers still serve; the servers
                # last started first; then whatever they started.
                _end_marked(self.mark, spared={child.pid for child in self._children})
            for child in reversed(self._children):
                _end(child)
            self._children.clear()
            self._release()
            if self.folder is not None:
                _tidy(self.mark, self.folder, self._display)
            if self._watcher is not None:
                self._tell_watcher("done")
                os.close(self._watcher)
                self._watcher = None
        finally:
            signal.pthread_sigmask(signal.SIG_SETMASK, blocked)

    def _check(self):
        raise NotImplementedError

    def _start(self):
        raise NotImplementedError

    def _release(self):
        pass


def _end(child, grace=5):
    if child.poll() is None:
        child.terminate()
        try:
            child.wait(grace)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


class X11(_Session):
    """Xvfb on a free display, with a window manager (which maximizes windows and gives
    them their title bars and close boxes) and a session bus. `env` has DISPLAY,
    QT_QPA_PLATFORM=xcb (Qt programs draw there even when the suite draws all else
    offscreen), the bus in DBUS_SESSION_BUS_ADDRESS, a HOME, XDG folders and TMPDIR of
    its own, ZAPZORRO_WM (the window manager's name as given) and ZAPZORRO_WM_PID.
    `server_pid` is Xvfb's process, for a play that kills the display under the game."""

    _name = "x"
    WINDOW_MANAGERS = {
        "openbox": ["openbox", "--sm-disable"],
        "mutter": ["mutter", "--x11", "--replace", "--sm-disable"],  # GNOME's, on X11
        "kwin": ["kwin_x11", "--replace"],  # KDE Plasma's
        "none": None,  # a bare X server, as a kiosk or a bare startx has it
        # The suite's own, which gives the keyboard to no window unless a client asks.
        "focusless": [sys.executable or "/usr/bin/python3", "-B", str(Path(__file__).with_name("focusless_wm.py"))],
    }

    def __init__(self, wm="openbox", size=(1280, 1024), env=None):
        if wm not in self.WINDOW_MANAGERS:
            raise ValueError(f"no window manager {wm!r}: one of {', '.join(self.WINDOW_MANAGERS)}")
        super().__init__(env)
        self.wm = wm
        self.size = tuple(size)
        self.display = None
        self.wm_pid = None
        self.server_pid = None

    def _check(self):
        wm = self.WINDOW_MANAGERS[self.wm]
        self._needs("Xvfb", *(wm[:1] if wm else ()), "dbus-daemon", "xprop", "setpriv")

    def _start(self):
        env = dict(self._base)
        # Nothing of a desktop session this may run in: its Wayland display, its bus, its
        # desktop's name (which picks a Qt platform theme).
        for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
                     "DESKTOP_SESSION", "SESSION_MANAGER", "XDG_SESSION_DESKTOP"):
            env.pop(name, None)
        env = _with_locale({**env, **self._marks()})
        # A home of its own for each: the servers' and the programs played.
        servers_home = _homes(self.folder / "wm-home")
        home = _homes(self.folder / "home")

        # Xvfb picks a free display itself and writes its number once it takes connections.
        server, shown = self._start_telling(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp",
             "-noreset"], {**env, **servers_home}, "xvfb.log", 20, "Xvfb did not start")
        self.display = f":{shown}"
        self._tell_watcher(f"display {shown} {server.pid}")
        self._display = (int(shown), server.pid)
        self.server_pid = server.pid
        env["DISPLAY"] = self.display

        # The services the bus starts get the home of the programs played, as in a desktop
        # session.
        env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus({**env, **home}, self.folder / "bus")

        self.env = env
        self._servers_home = servers_home
        if self.WINDOW_MANAGERS[self.wm] is not None:
            self.start_wm(self.wm)
        self.env = {**env, **home, "QT_QPA_PLATFORM": "xcb", "ZAPZORRO_WM": self.wm,
                    "ZAPZORRO_WM_PID": str(self.wm_pid or "")}

    def start_wm(self, wm):
        """A window manager on the screen, one of WINDOW_MANAGERS; on a bare X server, one
        that starts while programs already show (their windows it takes over), ended with
        the session. It manages the screen once it has named itself on the root window."""
        if not self.WINDOW_MANAGERS.get(wm):
            raise ValueError(f"no window manager {wm!r}")
        self._needs(self.WINDOW_MANAGERS[wm][0])
        env = {key: value for key, value in self.env.items() if key not in ("ZAPZORRO_WM", "ZAPZORRO_WM_PID")}
        started = self._start_child(self.WINDOW_MANAGERS[wm], {**env, **self._servers_home}, "wm.log")
        self._until(self._managed, started, time.monotonic() + 30, f"{wm} did not start", "wm.log")
        self.wm_pid = started.pid
        return started

    def _managed(self):
        check = self._query("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
        if not check or "window id" not in check:
            return False
        named = self._query("xprop", "-id", check.split()[-1], "_NET_WM_NAME")
        return named is not None and '= "' in named


class Sway(_Session):
    """sway on its headless backend: one output drawn in memory, a bar along its top, and
    on its seat a pointer and a keyboard, held by the programs POINTER and KEYBOARD (a
    headless seat has none, and without a pointer no click reaches a window). KEYBOARD
    types what is written to the pipe named in ZAPZORRO_KEYBOARD, a line a key ("alt+b",
    "space"): every key of the session comes from it, so the seat never goes without a
    keyboard between two keys.

    `env` has WAYLAND_DISPLAY (the socket's full path), SWAYSOCK for swaymsg, a runtime
    folder and a home of its own, QT_QPA_PLATFORM=wayland and ZAPZORRO_KEYBOARD; DISPLAY
    is removed, so that nothing reaches an X server by mistake. sway refuses to run as
    root; run as root (as CI runs the suite), it runs as the user nobody, and the
    programs played, still root, reach its socket all the same. `pid` is sway's process,
    for a play that kills the compositor under the game.

    With `xwayland`, sway starts its Xwayland with it, and `env` has its DISPLAY as well,
    with QT_QPA_PLATFORM=xcb: the programs played are X clients under a Wayland
    compositor, as on a desktop whose program has no Wayland platform. Xwayland lets in
    only its own user's programs; run as root, the compositor's user lets root in too."""

    _name = "wayland"

    def __init__(self, pointer, keyboard, size=(1280, 1024), scale=None, xwayland=False, env=None):
        for program in (pointer, keyboard):
            if not os.access(program, os.X_OK):
                raise ValueError(f"{program} is no program")
        super().__init__(env)
        self.pointer = str(pointer)
        self.keyboard = str(keyboard)
        self.size = tuple(size)
        self.scale = 1 if scale is None else scale
        self.xwayland = xwayland
        self._pipes = []
        self.pid = None

    def _check(self):
        self._needs("sway", "swaymsg", "swaybar", "grim", "setpriv", *(("Xwayland", "xprop") if self.xwayland else ()))

    def _start(self):
        # The compositor's folders belong to the user it runs as: its runtime folder
        # (sockets) and a home.
        self.folder.chmod(0o755)
        compositor_run, compositor_home, run = (self.folder / name for name in ("sway", "home", "run"))
        for folder in (compositor_run, compositor_home, run):
            folder.mkdir(mode=0o700)
        user = ()
        if os.geteuid() == 0:
            user = ("--reuid=65534", "--regid=65534", "--clear-groups")
            for folder in (compositor_run, compositor_home):
                os.chown(folder, 65534, 65534)
        # Windows get sway's title bars (its server-side decorations); the bar takes the
        # top of the output, so the area left for windows is smaller than the output. The
        # pointer is drawn into the output's pictures: it hides once still, so that a
        # picture of a window taken after a click shows the window alone.
        config = self.folder / "config"
        config.write_text(f"""output HEADLESS-1 mode {self.size[0]}x{self.size[1]} position 0 0 scale {self.scale}
xwayland {"force" if self.xwayland else "disable"}
default_border normal
focus_follows_mouse no
seat * hide_cursor 100
bar {{
  position top
  mode dock
}}
""")
        config.chmod(0o644)
        sway = self._start_child(
            ["sway", "--config", str(config)],
            {"PATH": self._base.get("PATH", os.defpath), "HOME": str(compositor_home),
             "XDG_RUNTIME_DIR": str(compositor_run), "XDG_CONFIG_HOME": str(compositor_home / ".config"),
             "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman", **self._marks()},
            "sway.log", user=user)
        self.pid = sway.pid
        deadline = time.monotonic() + 20

        def sockets():
            return next(compositor_run.glob("sway-ipc.*.sock"), None) and (compositor_run / "wayland-1").is_socket()

        self._until(sockets, sway, deadline, "sway did not start (no sockets)", "sway.log")
        # The programs played have a home of their own too, so that what runs in the
        # session (the desktop's bell and its sound cache, a sound server's client cookie)
        # writes nothing of the user's.
        home = self.folder / "command-home"
        for name in (".config", ".cache", ".local/share", ".local/state"):
            (home / name).mkdir(parents=True)
        env = _with_locale({**self._base, **self._marks()})
        env.pop("DISPLAY", None)
        env.update({
            "SWAYSOCK": str(next(compositor_run.glob("sway-ipc.*.sock"))),
            "WAYLAND_DISPLAY": str(compositor_run / "wayland-1"),
            "XDG_RUNTIME_DIR": str(run),
            "QT_QPA_PLATFORM": "wayland",
            "HOME": str(home),
            "XDG_CONFIG_HOME": str(home / ".config"),
            "XDG_CACHE_HOME": str(home / ".cache"),
            "XDG_DATA_HOME": str(home / ".local/share"),
            "XDG_STATE_HOME": str(home / ".local/state"),
        })
        self.env = env
        self._until(lambda: any(output.get("active") for output in self._json("get_outputs")),
                    sway, deadline, "sway did not start (no output)", "sway.log")
        if self.xwayland:
            self._start_xwayland(sway, user, compositor_home, deadline)

        # The seat's pointer and keyboard live as long as the session: they read pipes held
        # open here (the pointer's is never written to, the keyboard's by the programs played).
        for name, program in (("hold", self.pointer), ("keys", self.keyboard)):
            os.mkfifo(self.folder / name, 0o600)
            self._pipes.append(os.open(self.folder / name, os.O_RDWR))
            self._start_child([program], env, f"{name}.log", stdin=self._pipes[-1])
        env["ZAPZORRO_KEYBOARD"] = str(self.folder / "keys")

        def seat():
            types = {device.get("type") for device in self._json("get_inputs")}
            return {"pointer", "keyboard"} <= types

        self._until(seat, sway, deadline, "sway did not start (no pointer or keyboard on the seat)",
                    "sway.log", "hold.log", "keys.log")
        # The bar has docked once the area left for windows is smaller than the output.
        self._until(lambda: any(space["rect"]["y"] > 0 for space in self._json("get_workspaces")),
                    sway, deadline, "sway did not start (no bar)", "sway.log")

    def _start_xwayland(self, sway, user, compositor_home, deadline):
        # sway takes a free display number, and marks it taken by a lock file that names
        # sway's own process (padded, and ended by a NUL).
        def taken():
            for lock in Path("/tmp").glob(".X*-lock"):
                try:
                    owner = lock.read_bytes().strip(b" \n\0")
                except OSError:
                    continue
                if owner == str(sway.pid).encode():
                    return int(lock.name[2:-5])
            return None

        self._until(lambda: taken() is not None, sway, deadline, "sway did not start Xwayland (no display)",
                    "sway.log")
        number = taken()
        # sway leaves its X socket behind when it ends, as a server killed outright does.
        self._tell_watcher(f"display {number} {sway.pid}")
        self._display = (number, sway.pid)
        display = f":{number}"
        if user:
            letting_in = self._start_child(
                ["/usr/bin/python3", "-I", "-c", _LET_ROOT_IN, display], {"HOME": str(compositor_home)},
                "xwayland-access.log", user=user)
            self._until(lambda: letting_in.poll() == 0, letting_in, deadline,
                        "Xwayland did not let root in", "xwayland-access.log", "sway.log")
        self.env.update({"DISPLAY": display, "QT_QPA_PLATFORM": "xcb"})
        self._until(lambda: self._query("xprop", "-root", "-len", "0") is not None, sway, deadline,
                    "Xwayland did not start", "sway.log")

    def _json(self, kind):
        told = self._query("swaymsg", "-r", "-t", kind)
        try:
            return json.loads(told) if told else []
        except ValueError:
            return []

    def _release(self):
        for pipe in self._pipes:
            os.close(pipe)
        self._pipes.clear()


# Run as Xwayland's own user: lets root's programs in too, as `xhost +si:localuser:root`
# does, once the server takes connections.
_LET_ROOT_IN = """
import sys, time
from Xlib import X, display, error
for _ in range(200):
    try:
        server = display.Display(sys.argv[1])
        break
    except error.DisplayError:
        time.sleep(0.05)
else:
    sys.exit("Xwayland took no connection")
server.change_hosts(X.HostInsert, 5, b"localuser\\0root")  # FamilyServerInterpreted
server.sync()
"""


def level(recording, from_byte=0, to_byte=None):
    """The loudest sample, 0 to 1, of a part of a recording of raw 16-bit mono samples
    (from a byte to another, or to the end): a size read at a moment marks a part."""
    start = from_byte // 2 * 2
    with open(recording, "rb") as heard:
        heard.seek(start)
        data = heard.read(-1 if to_byte is None else max(to_byte // 2 * 2 - start, 0))
    samples = array.array("h", data[:len(data) // 2 * 2])
    if sys.byteorder == "big":
        samples.byteswap()
    return max(max(samples, default=0), -min(samples, default=0)) / 32768


class SoundServer(_Session):
    """PulseAudio with one sink that plays into nothing, whose every sound is recorded from
    the moment the session has started. `env` has PULSE_SERVER and SOUND_RECORDING (the
    path of `recording`): raw 16-bit mono samples at 8000 Hz, growing as it goes; `pid` is
    the server's process, for a play that stops it as a server that no longer answers. Its
    socket, its settings and its cookie lie in a folder of its own: it neither reaches nor
    is reached by the user's own sound server. (Run as root it warns that it is not meant
    for that, and runs all the same.)"""

    _name = "sound"

    def __init__(self, env=None):
        super().__init__(env)
        self.recording = None
        self.pid = None

    def _check(self):
        self._needs("pulseaudio", "pactl", "parec", "setpriv")

    def level(self, from_byte=0, to_byte=None):
        return level(self.recording, from_byte, to_byte)

    def _start(self):
        home, run = self.folder / "home", self.folder / "run"
        for folder in (home, run):
            folder.mkdir(mode=0o700)
        settings = self.folder / "server.pa"
        settings.write_text(f"""load-module module-native-protocol-unix socket={run}/native auth-anonymous=1
load-module module-null-sink sink_name=zapzorro_heard rate=8000 channels=1
set-default-sink zapzorro_heard
""")
        self.env = {**self._base, **self._marks(), "PULSE_SERVER": f"unix:{run}/native"}
        server = self._start_child(
            ["pulseaudio", "-n", f"--file={settings}", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm=yes", "--log-target=stderr"],
            {"PATH": self._base.get("PATH", os.defpath), "HOME": str(home), "XDG_RUNTIME_DIR": str(run),
             **self._marks()}, "server.log")
        self.pid = server.pid
        deadline = time.monotonic() + 20
        self._until(lambda: self._query("pactl", "info") is not None, server, deadline,
                    "PulseAudio did not start", "server.log")
        self.recording = self.folder / "heard.raw"
        with open(self.recording, "wb") as recording:
            recorder = self._start_child(
                ["parec", "--raw", "--format=s16le", "--rate=8000", "--channels=1", "--latency-msec=20",
                 "--device=zapzorro_heard.monitor"], self.env, "recorder.log", stdout=recording)
        # Recording once the first samples have come.
        self._until(lambda: self.recording.stat().st_size > 0, recorder, deadline, "parec did not record",
                    "recorder.log")
        self.env["SOUND_RECORDING"] = str(self.recording)


class AccessibilityBus(_Session):
    """A session bus of its own and, on it, the accessibility bus with its registry, as a
    screen reader finds them; inside an X11 session, since the accessibility bus tells its
    address on the X display too. `env` has DBUS_SESSION_BUS_ADDRESS and
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, so that a Qt program serves its accessible tree at
    once."""

    _name = "a11y"
    LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")

    def __init__(self, env=None):
        super().__init__(env)
        if not self._base.get("DISPLAY"):
            raise ValueError("the accessibility bus runs inside an X session")
        self._launcher = next((path for path in self.LAUNCHERS if os.access(path, os.X_OK)), None)

    def _check(self):
        self._needs("dbus-daemon", "dbus-send", "setpriv")
        if self._launcher is None:
            raise Skip("at-spi2-core is not installed (scripts/test installs it)")

    def _start(self):
        # The buses keep their sockets and the registry its files under a home and a
        # runtime folder of their own; nothing of the user's session is seen or touched.
        home, run = self.folder / "home", self.folder / "run"
        for folder in (home, run):
            folder.mkdir(mode=0o700)
        env = {**self._base, **self._marks(), "HOME": str(home), "XDG_RUNTIME_DIR": str(run),
               "XDG_CONFIG_HOME": str(home / ".config"), "XDG_CACHE_HOME": str(home / ".cache"),
               "XDG_DATA_HOME": str(home / ".local/share")}
        env.pop("AT_SPI_BUS_ADDRESS", None)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus(env, run / "bus")
        self.env = env
        # Started here rather than by the session bus on the first question, so that it is
        # this session's to end; it starts the accessibility bus and, through it, the registry.
        launcher = self._start_child([self._launcher, "--launch-immediately"], env, "launcher.log")

        def serving():
            told = self._query("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                               "org.a11y.Bus.GetAddress")
            return told is not None and "unix" in told

        self._until(serving, launcher, time.monotonic() + 20, "the accessibility bus did not start", "launcher.log")
        self.env = {**env, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


# --- The command-line front-ends -----------------------------------------------------


class _Ended(Exception):
    def __init__(self, number):
        super().__init__(signal.Signals(number).name)
        self.number = number


def run(session, command):
    """Runs COMMAND in SESSION (not yet entered) and ends both: a front-end's whole life.
    Returns the command's exit status (128 + N for one ended by signal N), 77 when the
    session is skipped, 1 when it did not start. INT, TERM or HUP end the command and the
    session at once, and then this process by the same signal."""
    ended = []

    def end(number, _frame):
        if not ended:
            ended.append(number)
            raise _Ended(number)

    for number in _ENDED_BY:
        signal.signal(number, end)
    try:
        with session:
            # Ended by the kernel should this process be killed outright.
            played = subprocess.Popen(["setpriv", "--pdeathsig", "TERM", "--", *command], env=session.env,
                                      stdin=subprocess.DEVNULL)
            try:
                status = played.wait()
            finally:
                _end(played)
        return 128 - status if status < 0 else status
    except Skip as skip:
        print(f"SKIPPED: {skip}", file=sys.stderr)
        return 77
    except Failed as failure:
        print(failure, file=sys.stderr)
        return 1
    except _Ended as signalled:
        signal.signal(signalled.number, signal.SIG_DFL)
        signal.pthread_sigmask(signal.SIG_UNBLOCK, [signalled.number])
        os.kill(os.getpid(), signalled.number)
        return 128 + signalled.number


if __name__ == "__main__" and sys.argv[1:2] == ["--watch"]:
    _watch(int(sys.argv[2]), sys.argv[3], sys.argv[4])
