# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What each desktop does of its own, checked where the play meets it: how the start
window is placed, how the game window is maximized (or tiled) and kept so, and where the
small windows stand."""

import contextlib
import os
import re
import signal
import subprocess
import time

from .pixels import BLACK
from .report import Failed, expect, step, within

# What Qt may print that is no fault of the game: in the sanitizers' run it is told to load
# no GL on Wayland, and says so.
HARMLESS = (re.compile(r'^qt\.qpa\.wayland: Failed to load client buffer integration: "none"$'),
            re.compile(r"^qt\.qpa\.wayland: Available client buffer integrations: "))


# How long a slow window manager is held up after it took a restore: longer than a few of the
# game window's looks whether it was maximized (half a second each), shorter than the most
# it waits for an answer before it offers the move all the same (eight looks).
SLOW_WM_HOLD = 2.0
# How long the game window stands unchanged, maximized and not full screen, before the play
# restores it to hold the window manager up: longer than the game's wait for a change to
# settle (0.3 s) and a look after its ask (0.5 s), so that no ask of its own is under way.
# A restore that meets the ask of a window just back from full screen lasts a moment only.
STAND_STILL = 1.0
# The game window looks whether the window manager maximized it LOOK s after it asked, and
# asks to leave full screen SETTLE s after it was made so: full screen this long after its
# ask, it is full screen at the look.
LOOK = 0.5
SETTLE = 0.3
FULL_SCREEN_BEFORE_LOOK = LOOK - SETTLE / 2
# A desktop's refusal stands after the game window's fifth ask in a row: the asks are given
# back once the window has stood unchanged 3 s. Each hold starts after such a wait, so that
# the player's tries before it (mutter 48 answers each with more changes than mutter 43)
# have not used them up.
ASKS_GIVEN_BACK = 3.2
# How often the play restores the game window to stop the window manager with it restored:
# the game asks it maximized again 0.3 s after a restore, and on a busy machine that ask
# may be answered before the window manager is stopped.
HOLD_TRIES = 3
# A window maximized both ways, in its _NET_WM_STATE.
MAXIMIZED = frozenset({"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"})
# The Motif hints' functions field, and its move function.
MOTIF_FUNCTIONS = 1
MOTIF_MOVE = 1 << 2


# How long the game may take to end with its bell held up in a sound server that no longer
# answers: "Yes" and SIGTERM end it at once, whatever the sound server does.
STUCK_END = 1.0


def middle(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


class X11Hooks:
    prefix = ""

    def __init__(self, desktop, env, work, panel=None):
        self.desktop = desktop
        self.env = env
        self.work = work
        self.panel = panel  # a panel of the play's own that reserves a strip, if any
        self.wm_processes = []
        from .x11 import Frames
        self.frames = Frames(env["DISPLAY"])

    def save_picture(self, shown, path):
        # With the window manager's frame, as the player sees the window.
        self.desktop.frame_picture(shown).save(path)

    def start_window(self, start):
        # The program's icon is on the window from its first showing, and the window opens
        # in the middle of the screen.
        if (32, 32) not in self.desktop.icon_sizes(start):
            raise Failed(f"the start window has no 32x32 icon: {self.desktop.icon_sizes(start)}")
        self.centred(start, "the start window")

    def centred(self, shown, what):
        """The window's frame, as the player sees it (the client area and the frame's edges
        the window manager names, none without one), has its middle within a pixel of the
        work area's."""
        (x, y), (ax, ay) = middle(shown.frame), middle(self.desktop.work_area())
        if abs(x - ax) > 1 or abs(y - ay) > 1:
            raise Failed(f"{what} {shown} has its frame's middle at {x},{y}, not at the middle {ax},{ay} of "
                         f"the work area {self.desktop.work_area()}")

    def centred_over(self, small, parent, what):
        """A small window stands over the window it came from: centred on the screen by its
        frame, as the start window is and as the game window's frame fills the work area."""
        self.centred(small, f"\"{small.title}\", over the {what} {parent},")

    def is_maximized(self, shown):
        """Maximized and nothing over it: a full-screen window keeps its maximized state
        (KWin, mutter), and on a screen with no panel its frame fills the work area too."""
        states = self.desktop.atom_names(shown.window, "_NET_WM_STATE")
        return (MAXIMIZED <= states
                and "_NET_WM_STATE_FULLSCREEN" not in states)

    def fills_the_work_area(self, shown):
        """The frame from corner to corner of the work area, as a maximized window's. At a
        scale of N, Qt sizes the window in whole device-independent pixels (its resize
        increment is N screen pixels), so a window manager that keeps to the increment
        leaves up to N - 1 screen pixels of the work area over."""
        if self.desktop.cardinals(shown.window, "_NET_FRAME_EXTENTS") is None:
            return False
        shown = self.desktop.again(shown)
        ax, ay, aw, ah = self.desktop.work_area()
        x, y, w, h = shown.frame
        scale = self.desktop.scale
        return (x, y) == (ax, ay) and 0 <= aw - w < scale and 0 <= ah - h < scale

    def expect_maximized(self, shown, after):
        expect(5, lambda: f"the game window {after} is not maximized: "
                          f"{sorted(self.desktop.atom_names(shown.window, '_NET_WM_STATE'))}",
               self.is_maximized, shown)
        expect(5, lambda: f"the game window {after} does not fill the work area {self.desktop.work_area()}: "
                          f"{self.desktop.again(shown)}",
               self.fills_the_work_area, shown)
        shown = self.desktop.again(shown)
        if self.panel:
            self.panel.expect_beside(self.desktop, shown)
        return shown

    def game_window(self, field):
        return self.expect_maximized(field, "as shown")

    def before_begin(self):
        return self.frames.mark()

    def first_frames(self, field, since):
        """Every frame of the game window on the screen since "&Begin" was pressed is at
        the size it stands at now: none at its normal size first, none half grown."""
        shown = self.frames.shown_since(since, field.id)
        if not shown:
            raise Failed(f"the game window {field} was never seen to show since \"&Begin\"")
        final = tuple(field.client[2:])
        # Before it is framed the window can only guess its frame from the start window's,
        # and a window manager may draw a maximized window with no side borders: a frame off
        # by a border's width (a few pixels) is no small window first.
        border = 4 * self.desktop.scale
        other = [f"{what} at {size[0]}x{size[1]}" for size, what in shown
                 if abs(size[0] - final[0]) > border or abs(size[1] - final[1]) > border]
        if other:
            raise Failed(f"the game window showed at another size than {final[0]}x{final[1]} after \"&Begin\": "
                         + ", ".join(other))
        step(f"the game window's every frame since \"&Begin\" at {final[0]}x{final[1]}: "
             + ", ".join(what for _, what in shown))

    def keeps_game_window(self, play, field, background):
        """Whatever the player or the window manager tries, the game window is soon back
        maximized, filling the work area. A window manager that keeps a window maximized
        that may not be moved (mutter) offers no move; openbox maximizes only a window it
        may move, and KWin offers the move whatever the window asks."""
        desktop = self.desktop
        if desktop.wm == "mutter":
            # The move is offered at each showing and withdrawn once the window stands
            # maximized: mutter takes the hints in its own time.
            expect(2, lambda: "the game window may be moved: "
                              f"{sorted(desktop.atom_names(field.window, '_NET_WM_ALLOWED_ACTIONS'))}",
                   lambda: "_NET_WM_ACTION_MOVE" not in desktop.atom_names(field.window, "_NET_WM_ALLOWED_ACTIONS"))
        x, y, w, h = field.client
        # As the player tries: drag it with Alt held, double-click its title bar, restore
        # it from the task bar (where its frame has a restore button, the window manager
        # places it: no place of the frame is guessed, where a close box may stand).
        desktop.move_to(x + w / 3, y + h - 20)
        desktop.press_modifier("alt", True)
        desktop.button(True)
        desktop.move_to(x + w / 3 + 60, y + h - 80)
        desktop.button(False)
        desktop.press_modifier("alt", False)
        for _ in range(2):
            desktop.click_screen(x + w / 3, y - 8)
            time.sleep(0.06)
        desktop.change_state(field, False, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
        # A drag of the title bar in many small steps, each a move of its own (KWin lets a
        # maximized window be dragged off its place, restored): maximized again once it ends.
        desktop.move_to(x + w / 2, y - 8)
        desktop.button(True)
        for step_number in range(1, 21):
            desktop.move_to(x + w / 2 + step_number * 20, y - 8 + step_number * 5)
            time.sleep(0.02)
        desktop.button(False)
        time.sleep(0.1)
        field = self.expect_maximized(field, "dragged")
        # As a window manager or another program may do.
        desktop.configure(field, x=100, y=80)
        desktop.configure(field, width=400, height=300)
        desktop.move_resize_by_wm(field, 120, 90, 500, 400)
        desktop.change_state(field, True, "_NET_WM_STATE_FULLSCREEN")
        time.sleep(0.3)
        field = self.expect_maximized(field, "moved, resized and made full screen")
        if desktop.wm == "mutter":
            time.sleep(ASKS_GIVEN_BACK)
            field = self.full_screen_at_a_look(field)
            time.sleep(ASKS_GIVEN_BACK)
            field = self.slow_to_answer(field, play.layout["frmGame"].size)
        step("the game window fills the work area and stays so: no move, no resize, no restore")
        play.expect_ready(field, background, "the Ready screen after the tries")
        return field

    def full_screen_at_a_look(self, field):
        """The game window made full screen just as it looks whether its ask was answered:
        mutter keeps the maximized state under the full screen, which is no answer, and
        the move must not be offered for it (slow_to_answer() sees the Motif hints)."""
        desktop = self.desktop
        field = self.standing_maximized(field, "made full screen")
        watch = desktop.state_watch(field)
        try:
            desktop.change_state(field, False, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
            if not watch.until(5, lambda: not MAXIMIZED <= watch.states()):
                raise Failed("the window manager did not restore the game window")
            # The game's ask is answered at once: its look comes LOOK s later.
            if not watch.until(5, lambda: MAXIMIZED <= watch.states()):
                raise Failed("the game window restored is not maximized again")
        finally:
            watch.close()
        time.sleep(FULL_SCREEN_BEFORE_LOOK)
        desktop.change_state(field, True, "_NET_WM_STATE_FULLSCREEN")
        field = self.standing_maximized(field, "made full screen at a look")
        hints = self.move_offered(field)
        if hints:
            raise Failed(f"the game window, made full screen as it looked whether it was maximized, offers mutter "
                         f"the move: Motif hints {hints}")
        return field

    def slow_to_answer(self, field, own_size):
        """A window manager that answers the game window's ask to be maximized again only
        after a few looks (stopped, as on a busy machine): the window waits for its answer
        and does not offer it the move meanwhile, which would leave mutter a window the
        player may drag about. The window is restored to its own size (mutter restores it
        nearly as large as the work area): larger, it takes the maximized state it asked
        for as granted and makes no looks to hold up."""
        desktop = self.desktop
        pid = int(self.env["ZAPZORRO_WM_PID"])
        width, height = own_size
        ax, ay, _, _ = desktop.work_area()
        for tries in range(1, HOLD_TRIES + 1):
            watch = desktop.state_watch(field)
            try:
                desktop.change_state(field, False, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
                desktop.move_resize_by_wm(field, ax + 100, ay + 80, width, height)
                restored = watch.until(5, lambda: not MAXIMIZED <= watch.states()
                                       and self.within_size(watch.size(), own_size))
                if restored:
                    os.kill(pid, signal.SIGSTOP)
            finally:
                watch.close()
            if not restored:
                raise Failed(f"the window manager did not restore the game window to {width}x{height}: "
                             f"{sorted(desktop.atom_names(field.window, '_NET_WM_STATE'))}, {desktop.again(field)}")
            # Stopped, the window manager changes nothing more: the window stays restored
            # through the hold, unless the game's ask was answered first.
            if not self.is_maximized(field) and self.within_size(desktop.again(field).client[2:], own_size):
                break
            os.kill(pid, signal.SIGCONT)
            field = self.standing_maximized(field, "restored and maximized again")
        else:
            raise Failed(f"the window manager maximized the game window again before it could be stopped, "
                         f"{HOLD_TRIES} times")
        try:
            time.sleep(SLOW_WM_HOLD)
            hints = self.move_offered(field)
        finally:
            os.kill(pid, signal.SIGCONT)
        if hints:
            raise Failed(f"the game window offered the move to a window manager {SLOW_WM_HOLD} s slow to answer: "
                         f"Motif hints {hints}")
        field = self.expect_maximized(field, "restored, the window manager slow to answer")
        actions = desktop.atom_names(field.window, "_NET_WM_ALLOWED_ACTIONS")
        if "_NET_WM_ACTION_MOVE" in actions:
            raise Failed(f"the game window may be moved after a slow answer: {sorted(actions)}")
        again = f" (restored {tries} times: the game's ask was answered first)" if tries > 1 else ""
        step(f"restored, the window manager held up {SLOW_WM_HOLD} s: asked again, no move offered meanwhile{again}")
        return field

    def move_offered(self, field):
        """The game window's Motif hints if they offer the window manager the move."""
        hints = self.desktop.cardinals(field.window, "_MOTIF_WM_HINTS") or [0, 0]
        return hints if hints[0] & MOTIF_FUNCTIONS and hints[1] & MOTIF_MOVE else None

    @staticmethod
    def within_size(size, most):
        return size[0] <= most[0] and size[1] <= most[1]

    def standing_maximized(self, field, after):
        """The game window once it has stood STAND_STILL s unchanged, maximized, not full
        screen and filling the work area (which a full screen window fills too, where no
        panel takes a part of the screen)."""
        desktop = self.desktop

        def now():
            shown = desktop.again(field)
            return desktop.atom_names(field.window, "_NET_WM_STATE"), shown.client, shown.frame

        deadline = time.monotonic() + 10
        seen, since = now(), time.monotonic()
        while True:
            time.sleep(0.05)
            then, seen = seen, now()
            if seen != then:
                since = time.monotonic()
            elif (time.monotonic() - since >= STAND_STILL and "_NET_WM_STATE_FULLSCREEN" not in seen[0]
                  and self.is_maximized(field) and self.fills_the_work_area(field)):
                return desktop.again(field)
            if time.monotonic() >= deadline:
                raise Failed(f"the game window {after} does not stand maximized: {sorted(seen[0])}, "
                             f"client area {seen[1]}, frame {seen[2]}, work area {desktop.work_area()}")

    def during_first_game(self, play, field):
        if self.desktop.wm != "openbox":
            return field
        # The window manager restarted in the middle of the game (openbox --replace, as
        # after a change of its settings): the windows shown after it must still take the
        # keyboard.
        desktop = self.desktop
        old_check, old_frame = desktop.supporting_wm(), desktop.parent_of(field)
        log = open(os.path.join(self.work, "openbox.log"), "w")
        self.wm_processes.append(subprocess.Popen(["openbox", "--replace", "--sm-disable"], env=self.env,
                                                  stdout=log, stderr=subprocess.STDOUT))
        expect(10, "openbox --replace did not take over",
               lambda: desktop.supporting_wm() not in (None, old_check))
        # The new window manager names itself before it has framed the windows it takes
        # over; a click while it does so goes nowhere. The game window is its own again
        # once it stands, shown, in a frame that is not the old window manager's.
        expect(10, "openbox --replace did not frame the game window again",
               lambda: desktop.parent_of(field) not in (None, old_frame, desktop.root.id)
               and desktop.is_viewable(field))
        field = self.expect_maximized(field, "after the window manager's restart")
        step("the window manager restarted: openbox --replace")
        return field

    def after_end(self, game):
        pass

    def stop(self):
        self.frames.close()
        for process in self.wm_processes:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()


class BareX11Hooks(X11Hooks):
    """An X server with no window manager: nothing frames, places or maximizes a window,
    so the game does it itself. The small windows' client areas stand in the middle of
    the screen and the game window covers it, from its first frame; a window manager that
    starts later (start_wm) maximizes the game window its own way."""

    def __init__(self, desktop, env, work, start_wm):
        super().__init__(desktop, env, work)
        self.start_wm = start_wm

    def centred_on_screen(self, small):
        across, down = self.desktop.screen_size()
        (x, y) = middle(small.client)
        if abs(2 * x - across) > 2 or abs(2 * y - down) > 2:
            raise Failed(f"\"{small.title}\" is not in the middle of the {across}x{down} screen: its middle at {x},{y}")

    def centred_over(self, small, parent, what):
        self.centred_on_screen(small)

    def covers_the_screen(self, shown):
        return self.desktop.again(shown).client == (0, 0, *self.desktop.screen_size())

    def game_window(self, field):
        expect(5, lambda: f"with no window manager the game window {self.desktop.again(field)} does not cover the "
                          f"{'x'.join(map(str, self.desktop.screen_size()))} screen",
               self.covers_the_screen, field)
        return self.desktop.again(field)

    def keeps_game_window(self, play, field, background):
        return field

    def during_first_game(self, play, field):
        return field

    def stop_wm(self):
        """The window manager started ended again: the screen bare as before."""
        self.wm.terminate()
        self.wm.wait(10)
        desktop = self.desktop
        expect(10, "openbox did not leave the screen",
               lambda: desktop.display.get_selection_owner(desktop.atom("WM_S0")) == 0)

    def window_manager_takes_over(self, play, field, background):
        """A window manager started under the game window at the Ready screen: it takes the
        window over and maximizes it its own way, framed, filling its work area."""
        self.wm = self.start_wm("openbox")
        self.desktop.wm = "openbox"
        field = self.expect_maximized(field, "once openbox has started")
        step(f"openbox started under the game: it maximized the game window, client area {field.client}")
        play.expect_ready(field, background, "the Ready screen once openbox has started")
        return field


class SwayHooks:
    prefix = "wayland-"

    def __init__(self, desktop, entry):
        self.desktop = desktop
        # The windows' app id is the menu entry's name, so that a dock shows the game's icon.
        name = os.path.basename(entry) if entry else None
        self.app_id = name and re.sub(r"\.desktop(\.in)?$", "", name)

    def save_picture(self, shown, path):
        self.desktop.picture(shown).save(path)

    def start_window(self, start):
        if self.app_id and start.app_id != self.app_id:
            raise Failed(f"the windows' app id is \"{start.app_id}\", not the menu entry's \"{self.app_id}\"")
        ax, ay, aw, ah = self.desktop.work_area()
        x, y, w, h = start.frame
        if x < ax or y < ay or x + w > ax + aw or y + h > ay + ah:
            raise Failed(f"the start window {start} lies outside the area the bar leaves {self.desktop.work_area()}")

    def centred_over(self, small, parent, what):
        """A compositor centres the one middle or the other, the client area's or the
        frame's (the title bar lifts the frame's above the client area's): either, over
        either of the parent's, is over its middle."""
        for ours in (small.client, small.frame):
            for theirs in (parent.client, parent.frame):
                (x, y), (px, py) = middle(ours), middle(theirs)
                if abs(x - px) <= 2 and abs(y - py) <= 2:
                    return
        raise Failed(f"{small} is not over the middle of the {what} {parent}")

    def fills_the_area(self, field):
        return self.desktop.again(field).frame == self.desktop.work_area()

    def game_window(self, field):
        expect(5, lambda: f"the game window {self.desktop.again(field)} does not fill the area "
                          f"{self.desktop.work_area()} the bar leaves",
               self.fills_the_area, field)
        return self.desktop.again(field)

    def keeps_game_window(self, play, field, background):
        """What the compositor does of its own, or at the player's word: each leaves the
        field whole at the size given, and tiled again the window fills the area."""
        for command in ("floating enable", "resize set 800 600", "move position 0 0", "floating disable"):
            self.desktop.command(field, command)
            if command == "floating disable":
                field = self.game_window(field)
            play.expect_ready(field, background, f"after \"{command}\" the game window")
            field = self.desktop.again(field)
            step(f"{command}: frame {field.frame}, {'floating' if field.floating else 'tiled'}; the field whole")
        self.desktop.wait_active(field)
        return field

    # The size the player gives the game window once it floats: another shape than the
    # tile's, wider than the scene is tall.
    FLOATING_SIZE = (1000, 600)

    def during_first_game(self, play, field):
        """The first game is played in a window the player took out of its tile and resized:
        sway gives a floating window no maximized state, and the field is laid out to the
        size the player gives it, its targets where they are seen and its shots counted."""
        width, height = self.FLOATING_SIZE
        # One command at a time, as a player gives them: each is answered before the next.
        self.desktop.command(field, "floating enable")
        expect(5, lambda: f"the game window {self.desktop.again(field)} did not float",
               lambda: self.desktop.again(field).floating)
        field = self.desktop.settled(field)
        self.desktop.command(field, f"resize set {width} {height}")
        field = self.desktop.settled(field)
        if field.frame[2:] != (width, height) or not field.floating:
            raise Failed(f"the floating game window did not keep the size {width}x{height} the player gave it: {field}")
        play.expect_ready(field, BLACK, f"the Ready screen in the floating window resized to {width}x{height}")
        field = self.desktop.again(field)
        if field.frame[2:] != (width, height):
            raise Failed(f"the floating game window went back from the size {width}x{height} the player gave it: {field}")
        step(f"floating, resized by the player to {width}x{height}: frame {field.frame}, the field laid out whole")
        self.desktop.wait_active(field)
        return field

    def before_begin(self):
        from .sway import Frames
        frames = Frames(self.desktop.env, "The Game!")
        frames.start()
        return frames

    def first_frames(self, field, frames):
        """Every size sway showed the game window at since "&Begin" is the one it stands at
        now."""
        seen = frames.stop()
        final = tuple(field.client[2:])
        other = [f"{w}x{h}" for w, h in seen if (w, h) != final]
        if not seen:
            raise Failed(f"the game window {field} was never seen in sway's tree since \"&Begin\"")
        if other:
            raise Failed(f"the game window showed at another size than {final[0]}x{final[1]} after \"&Begin\": "
                         + "; ".join(other))
        step(f"the game window's every size in sway's tree since \"&Begin\" at {final[0]}x{final[1]}: "
             f"{len(seen)} seen")

    def after_end(self, game):
        # Nothing printed on the way: no warning of Qt's.
        printed = [line for line in game.printed().splitlines() if not any(p.match(line) for p in HARMLESS)]
        if printed:
            raise Failed("the program printed:\n" + "\n".join(printed))

    def stop(self):
        pass


class Bell:
    """The session's sound server, which hears the desktop's bell after "Quit" and nothing
    before; libcanberra plays it, neither linked by the program nor loaded before."""

    def __init__(self, sound, program):
        self.sound = sound
        needed = subprocess.run(["readelf", "-d", program], capture_output=True, text=True).stdout
        if "canberra" in needed.lower():
            raise Failed(f"{program} links libcanberra")

    def recorded(self):
        return os.path.getsize(self.sound.recording)

    def expect_bell(self, quiet_until, loaded):
        # The recording lags a little behind what plays: the bell may start just after the
        # moment marked, never before.
        if not within(5, lambda: self.sound.level(quiet_until) >= 0.05):
            raise Failed(f"no bell heard after \"Quit\" (loudest {self.sound.level(quiet_until)})")
        before = self.sound.level(0, quiet_until)
        if before != 0:
            raise Failed(f"a sound played before \"Quit\" (loudest sample {before})")
        if not loaded():
            raise Failed("the bell was heard, but not through libcanberra")
        step(f"the desktop's bell after \"Quit\" (loudest sample {self.sound.level(quiet_until):.3f}), silence before it")

    @contextlib.contextmanager
    def stuck(self):
        """The sound server stopped (SIGSTOP), as one that no longer answers: its socket still
        takes what is sent to it, and nothing comes back. It is woken on the way out, so that
        the session ends as it should."""
        os.kill(self.sound.pid, signal.SIGSTOP)
        try:
            yield
        finally:
            os.kill(self.sound.pid, signal.SIGCONT)

    def expect_end_stuck(self, game, end, what, status):
        """The game, its bell held up in the stopped sound server, ends within a second of
        `end()` (a click, a signal), with `status`."""
        asked = time.monotonic()
        end()
        if not within(STUCK_END, lambda: not game.running()):
            raise Failed(f"with the sound server stopped, the program did not end within {STUCK_END} s of {what}")
        took = time.monotonic() - asked
        if game.process.returncode != status:
            raise Failed(f"with the sound server stopped, the program ended after {what} with status "
                         f"{game.process.returncode}, not {status}:\n{game.printed()}")
        step(f"{what}, the sound server stopped: the program has ended {took:.2f} s later, with status {status}")
