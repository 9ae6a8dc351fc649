# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the game as a player does, on a desktop of its own, and checks every screen.

    python3 -m play --desktop openbox|mutter|kwin|none|focusless|sway --layout WINDOW_LAYOUT [options] ZAPZORRO

The desktop is started here: Xvfb with the window manager named (none: a bare X server,
where one game is played and then openbox starts under the game window), or sway on its
headless backend with a sound server that hears the bell. WINDOW_LAYOUT is the program that prints
where the game's windows put their controls (tests/support/WindowLayout.cpp); every place
clicked or looked at comes from it, at the size the desktop gave the game window.

The play: the start window; the colour window (Alt+K, Alt+A, "OK"); Alt+B, "60 Rounds",
Alt+B; the Ready screen, with no target, which the desktop gives its size and keeps so
whatever the player or the desktop tries; "Click to Begin", a hit on the red target (the
white flash), the rest of the rounds spent; the results window, empty until "Click for
Results"; "Retry"; cyan chosen while the game window is hidden and a second game on a cyan
field; (--save-pdf: its results saved as a PDF file, where there is no printer); "Quit",
"ARE YOU SURE?", "Yes"; then a second run, ended by the start window's close box. On each
window the control with the keyboard shows it by a ring that stands 3:1 from the window
and from its face, two pixels or more ("&Begin", the first colour, "Click to Begin", "Retry").
--file-size-limit BYTES starts the first run as after `ulimit -f` with a limit smaller than
the page, and saves its results into a folder of the play's own: the save fails, the game
lives on, tells it and keeps the results, and the folder stays empty.
--ready-only plays only to the first Ready screen and ends by the game window's close box.
--bell-stuck (sway) plays three games to "Quit" with the sound server stopped there, each
ended in its own way, and checks that the game draws on and ends at once.
--xwayland (sway) plays the game as an X client, through sway's Xwayland, one game to
"Quit", where the desktop's bell is to be heard all the same, and "Yes".
--sign-in SCHEME plays one game from a terminal of its own and prints it to a print server of
its own that asks for a sign-in by SCHEME (Basic, Negotiate): nothing is asked or read on the
terminal, and the PDF file is offered within the print's time (game.py, sign_in.py).
--window-destroyed (X11) starts the game three times and ends it from outside: its start
window destroyed by another client, its game window so at the Ready screen, and its
connection cut off by its start window as xkill does; --display-lost kills the X server or
sway under the game window at the Ready screen. Each time the program is to end at once
with a status other than 0 and a line on standard error, leaving nothing running.
--walk OUT goes through the four windows under strace instead, and writes down what the
desktop saw of each and what the game opened (walk.py). --reader plays one whole game as a
screen reader meets it, on an accessibility bus of its own (reader.py). --panel EDGE (X11)
first puts a panel of the play's own along that edge of the screen, reserving a strip there
(panel.py): the window manager leaves it out of the work area, and the game window fills
the rest, beside it. --desktop focusless plays by keys alone under the suite's own window
manager, which gives the keyboard to no window by itself, and checks that each window
shown, and the one returned to, takes it (activation.py).
With --reader and --orca SPEECH, Orca listens too and what it says is written to SPEECH,
to be read, not checked.

With --screens DIR, a picture of each window is saved there, and the screen as it was when
a check failed. The exit status is 0 when every check held, 1 when one failed, 77 when
something the desktop needs is not installed.
"""

import argparse
import os
import signal
import sys
import tempfile

from . import sessions
from .report import Failed, step, warn

X11_DESKTOPS = ("openbox", "mutter", "kwin", "none", "focusless")


def arguments():
    parser = argparse.ArgumentParser(prog="python3 -m play", description=__doc__.split("\n\n")[0])
    parser.add_argument("--desktop", choices=(*X11_DESKTOPS, "sway"), required=True)
    parser.add_argument("--layout", required=True, metavar="WINDOW_LAYOUT")
    parser.add_argument("--size", default="1280x1024", metavar="WIDTHxHEIGHT")
    parser.add_argument("--scale", type=int, default=1, help="QT_SCALE_FACTOR for the game (X11)")
    parser.add_argument("--pointer", help="the seat's virtual pointer (sway)")
    parser.add_argument("--keyboard", help="the seat's virtual keyboard (sway)")
    parser.add_argument("--desktop-entry", help="the menu entry whose name the app id must be (sway)")
    parser.add_argument("--ready-only", action="store_true")
    parser.add_argument("--bell-stuck", action="store_true", help="stop the sound server at the bell (sway)")
    parser.add_argument("--xwayland", action="store_true", help="one game through sway's Xwayland (sway)")
    parser.add_argument("--window-destroyed", action="store_true",
                        help="the game's windows destroyed by another client (X11)")
    parser.add_argument("--display-lost", action="store_true", help="the display killed under the game")
    parser.add_argument("--save-pdf", metavar="FILE")
    parser.add_argument("--file-size-limit", type=int, metavar="BYTES",
                        help="the PDF saved under this file-size limit, which the page exceeds")
    parser.add_argument("--sign-in", metavar="SCHEME", help="print to a server that asks for this sign-in")
    parser.add_argument("--walk", metavar="OUT")
    parser.add_argument("--reader", action="store_true", help="play as a screen reader meets the game (X11)")
    parser.add_argument("--panel", choices=("top", "bottom", "left", "right"),
                        help="a panel of the play's own reserves a strip along this edge (X11)")
    parser.add_argument("--orca", metavar="SPEECH", help="with --reader: Orca listens, its speech written to SPEECH")
    parser.add_argument("--screens", metavar="DIR")
    parser.add_argument("game", metavar="ZAPZORRO")
    return parser.parse_args()


class Ended(Exception):
    """A signal to end the play: the sessions are ended on the way out."""


def on_signal(number, _frame):
    raise Ended(f"ended by signal {number}")


def play(options, desktop, hooks, env, work, sound=None, lose_display=None):
    from .game import Play
    from .layout import Layout

    layout = Layout(options.layout, options.scale)
    if options.walk:
        from .walk import walk
        try:
            walk(desktop, layout, env, options.game, options.walk)
        except Failed:
            failed_screen(desktop, options.screens)
            raise
        return
    save_pdf = options.save_pdf
    if options.file_size_limit:
        save_pdf = os.path.join(work, "pdf", "results.pdf")
        os.mkdir(os.path.dirname(save_pdf))
    if save_pdf:
        # No print server, whatever the machine has set up: the game finds no printer.
        env = {**env, "CUPS_SERVER": os.path.join(work, "no-print-server")}
    the_play = Play(desktop, hooks, layout, os.path.abspath(options.game), env, work, options.screens, sound)
    try:
        if desktop.kind == "x11" and desktop.wm == "none":
            the_play.bare_x_server()
        elif options.ready_only:
            the_play.ready_only()
        elif options.window_destroyed:
            if desktop.kind != "x11":
                raise Failed("--window-destroyed needs an X11 desktop: no other client destroys a window on Wayland")
            the_play.window_destroyed()
        elif options.display_lost:
            the_play.display_lost(lose_display)
        elif options.bell_stuck:
            if sound is None:
                raise Failed("--bell-stuck needs the sound server of --desktop sway")
            the_play.bell_stuck()
        elif options.xwayland:
            if sound is None:
                raise Failed("--xwayland needs --desktop sway")
            the_play.one_game(shell="xwayland")
        elif options.sign_in:
            the_play.sign_in_print(options.sign_in)
        else:
            the_play.two_games(save_pdf, options.file_size_limit)
    except Failed:
        failed_screen(desktop, options.screens)
        if the_play.game is not None:
            if not the_play.game.running():
                warn(f"the program had ended, with status {the_play.game.process.returncode}")
            warn("what the program printed:\n" + the_play.game.printed()[-4000:])
        raise
    finally:
        the_play.stop()


def failed_screen(desktop, screens):
    try:
        # Read first: once the display is gone (--display-lost) there is no screen, and
        # no empty file is left for it.
        screen = desktop.screenshot()
        if screens:
            path = os.path.join(screens, "failed.png")
        else:
            handle, path = tempfile.mkstemp(prefix="zapzorro-failed.", suffix=".png")
            os.close(handle)
        screen.save(path)
        warn(f"the screen then: {path}")
    except Exception as failure:  # the screen is a help, not a check
        warn(f"the screen could not be read: {failure}")


def main():
    options = arguments()
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, on_signal)
    if options.screens:
        os.makedirs(options.screens, exist_ok=True)
    width, height = (int(v) for v in options.size.split("x"))
    desktop = None
    try:
        with tempfile.TemporaryDirectory(prefix="zapzorro-play.") as work:
            if options.desktop == "sway":
                from .desktops import Bell, SwayHooks
                from .sway import SwayDesktop
                if not (options.pointer and options.keyboard):
                    raise SystemExit("--desktop sway needs --pointer and --keyboard")
                with sessions.Sway(pointer=options.pointer, keyboard=options.keyboard, size=(width, height),
                                   xwayland=options.xwayland) as wayland, \
                        sessions.SoundServer(wayland.env) as sound:
                    desktop = SwayDesktop(sound.env)
                    through = f", its Xwayland on {sound.env['DISPLAY']}" if options.xwayland else ""
                    step(f"sway on {sound.env['WAYLAND_DISPLAY']}{through}, a sound server that records")
                    play(options, desktop, SwayHooks(desktop, options.desktop_entry), sound.env, work,
                         Bell(sound, options.game), lambda: os.kill(wayland.pid, signal.SIGKILL))
            else:
                from .desktops import BareX11Hooks, X11Hooks
                from .x11 import X11Desktop
                with sessions.X11(wm=options.desktop, size=(width, height)) as x:
                    if options.reader:
                        with sessions.AccessibilityBus(x.env) as bus:
                            # The reader's library finds the bus in this process's own
                            # environment, when it is first imported.
                            os.environ.update(bus.env)
                            from .reader import walk
                            walk(X11Desktop(bus.env), bus.env, os.path.abspath(options.game), options.orca)
                        return 0
                    if options.desktop == "focusless":
                        # A window manager that gives the keyboard to no window by itself:
                        # only the keyboard's way through the windows is played there.
                        from .activation import walk
                        from .x11 import X11Desktop
                        walk(X11Desktop(x.env), x.env, os.path.abspath(options.game))
                        return 0
                    env = dict(x.env)
                    if options.scale != 1:
                        env["QT_SCALE_FACTOR"] = str(options.scale)
                    desktop = X11Desktop(env)
                    step(f"{options.desktop} on {x.display} ({options.size})")
                    panel = None
                    if options.panel:
                        from .panel import Panel
                        panel = Panel(env, options.panel)
                    if options.desktop == "none":
                        hooks = BareX11Hooks(desktop, env, work, x.start_wm)
                    else:
                        hooks = X11Hooks(desktop, env, work, panel)
                    try:
                        if panel:
                            panel.expect_reserved(desktop)
                            step(f"a panel along the {options.panel} edge: the work area is {desktop.work_area()}")
                        play(options, desktop, hooks, env, work,
                             lose_display=lambda: os.kill(x.server_pid, signal.SIGKILL))
                    finally:
                        hooks.stop()
                        if panel:
                            panel.close()
    # A session's program, or Python's X, sway or picture library (python3-xlib,
    # python3-i3ipc, python3-pil), not installed: scripts/test installs them.
    except (sessions.Skip, ImportError) as missing:
        print(f"SKIPPED: {missing}", file=sys.stderr)
        return 77
    except (Failed, Ended) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
