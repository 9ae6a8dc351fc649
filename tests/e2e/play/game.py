# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game played as a player plays it, on whatever desktop it is given.

Every screen is checked from outside, on every visit, in what the desktop shows: its
pixels (each window's own client area), the windows' titles as they show and hide, which
window has the keyboard, and the program ending. The places clicked and looked at come
from the windows' own layout; what a desktop does of its own (maximizing, tiling,
centring) is checked by its hooks (desktops.py).
"""

import os
import resource
import signal
import subprocess
import time

from . import pixels
from .sessions import _marked
from .pixels import BAR_GREEN, BLACK, BLUE, FIELD_CYAN, PEACH, RED, TARGETS, WHITE
from .report import Failed, expect, step, within

START, COLOUR, GAME, RESULTS = "Let's Go!", "Alter Game Color Now!", "The Game!", "Results!"
PRINT_OFFER, FILE_DIALOG = "Print Results", "Save the Results as a PDF File"
ROUNDS = 60  # the third ammunition option, "60 Rounds"
# A print is told within the print server's 5 seconds of patience; two more for the desktop.
PRINT_DEADLINE = 7
# How long the program may take to end once its window or its display is gone (it takes a
# few milliseconds): past it, a player would see no window and a program still running.
GONE_END = 5.0


def grown(rect, by):
    x, y, w, h = rect
    return (x - by, y - by, w + 2 * by, h + 2 * by)


class Game:
    """The program, started and watched: its output kept for when it fails, its standard
    error apart with `errors` (a file's path). Its environment carries `mark`, which
    whatever it starts inherits."""

    def __init__(self, command, env, log, file_size_limit=None, errors=None):
        self.log = log
        self.errors = errors
        self.mark = f"ZAPZORRO_PLAYED={log}"
        env = {**env, "ZAPZORRO_PLAYED": log}
        with open(log, "w") as output, open(errors or os.devnull, "w") as apart:
            self.process = subprocess.Popen(command, env=env, stdout=output,
                                            stderr=apart if errors else subprocess.STDOUT,
                                            preexec_fn=limited(file_size_limit) if file_size_limit else None)

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_end(self, after):
        expect(10, f"the program did not end {after}", lambda: not self.running())
        if self.process.returncode != 0:
            raise Failed(f"the program ended {after} with status {self.process.returncode}:\n{self.printed()}")

    def ended(self):
        """How the program ended, as a shell would say it."""
        status = self.process.returncode
        if status is not None and status < 0:
            return f"was killed by {signal.Signals(-status).name} (status {128 - status} in a shell)"
        return f"ended with status {status}"

    def printed(self):
        with open(self.log, errors="replace") as output:
            told = output.read()
        if self.errors:
            with open(self.errors, errors="replace") as apart:
                told += apart.read()
        return told

    def error_lines(self):
        """What it wrote to standard error (with `errors`), line by line."""
        with open(self.errors, errors="replace") as apart:
            return [line for line in apart.read().splitlines() if line.strip()]

    def left_running(self):
        """Whatever it started that runs on after it."""
        return _marked(self.mark)

    def loads(self, library):
        with open(f"/proc/{self.pid}/maps") as maps:
            return library in maps.read()

    def stop(self):
        if self.running():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def limited(file_size_limit):
    """The program started as from a shell after `ulimit -f`: no file it writes may grow past
    the limit, and SIGXFSZ has its default action, which kills. (Python ignores the signal
    for itself, and a test that did the same for the program would not see the program's
    own handling of it.)"""
    def before_exec():
        _, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
        resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, hard))
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
    return before_exec


class Play:
    def __init__(self, desktop, hooks, layout, program, env, work, screens=None, sound=None):
        self.desktop = desktop
        self.hooks = hooks
        self.layout = layout
        self.program = program
        self.env = env
        self.work = work
        self.screens = screens
        self.sound = sound
        self.game = None
        self.field_layout = None

    # --- Small things ------------------------------------------------------------------------
    def start_program(self, name, file_size_limit=None, errors=False, env=None, kind=None):
        log = os.path.join(self.work, f"{name}.log")
        if kind is None:
            self.game = Game([self.program], env or self.env, log, file_size_limit,
                             f"{log}.stderr" if errors else None)
        else:
            self.game = kind([self.program], env or self.env, log)

    def save_picture(self, shown, name):
        if self.screens:
            self.hooks.save_picture(shown, os.path.join(self.screens, f"{self.hooks.prefix}{name}.png"))

    def has(self, shown, colour, least, rect=None):
        return self.desktop.picture(shown).share(colour, rect) >= least

    def lacks(self, shown, colour, most, rect=None):
        return self.desktop.picture(shown).share(colour, rect) < most

    def click_control(self, shown, window, control):
        self.desktop.click(shown, *self.layout[window].middle(control))

    def arrive(self, title):
        shown = self.desktop.wait_shown(title)
        self.desktop.wait_active(shown)
        return self.desktop.settled(shown)

    # --- The start window ---------------------------------------------------------------------
    def start_window(self):
        start = self.arrive(START)
        expect(5, "the start window is not red", self.has, start, RED, 0.6)
        self.hooks.start_window(start)
        return start

    def choose_colour(self, start, colour=None):
        """The colour window, from the hidden button's accelerator and then "Alter Game
        Color"; a colour chosen there (if any) and "OK"."""
        button = self.layout["frmStart"].rect("cmdColor")
        self.desktop.press("alt+k")
        expect(5, "Alt+K did not show \"Alter Game Color\"", self.lacks, start, RED, 0.5, button)
        start = self.desktop.again(start)
        self.desktop.press("alt+a")
        window = self.arrive(COLOUR)
        self.hooks.centred_over(window, start, "start window")
        expect(5, "the colour window is not its peach colour", self.has, window, PEACH, 0.2)
        if colour is None:
            self.save_picture(window, "colour")
        else:
            self.click_control(window, "frmChanges", colour)
        self.click_control(window, "frmChanges", "cmdOK")
        self.desktop.wait_hidden(COLOUR)
        self.desktop.wait_active(start)

    def to_ready_screen(self, start, background):
        """From the start window to the Ready screen: the settings, the ammunition, "&Begin"."""
        self.desktop.press("alt+b")
        expect(5, "Alt+B did not show the settings", self.has, start, PEACH, 0.15)
        # The option is taken by a click anywhere on it: here just right of its circle's
        # left edge. (The game then ends after 60 rounds; the choice stays for the next.)
        x, y, _, h = self.layout["frmStart"].rect("optAmmo3")
        self.desktop.click(self.desktop.again(start), x + 8 * self.layout.scale, y + h / 2)
        expect(5, "the settings went", self.has, start, PEACH, 0.15)
        self.save_picture(start, "start")
        self.hooks.first_showing(GAME, lambda: self.desktop.press("alt+b"))
        field = self.desktop.wait_shown(GAME)
        self.desktop.wait_hidden(START)
        self.desktop.wait_active(field)
        field = self.hooks.game_window(field)
        self.lay_out(field)
        self.expect_ready(field, background, "the Ready screen")
        return field

    # --- The play field -----------------------------------------------------------------------
    def lay_out(self, field):
        """The game window's layout at the size the desktop gave it."""
        _, _, w, h = field.client
        self.field_layout = self.layout.game_at(w, h)

    def ready_fault(self, field, background):
        """What is wrong with the Ready screen as the screen shows it, or None: below the
        info bar the background and "Click to Begin" only, the picture as large as the
        window, the info bar from the scene's margin, in the middle where there is room."""
        picture = self.desktop.picture(field)
        game = self.field_layout
        width, height = field.client[2], field.client[3]
        if (picture.width, picture.height) != (width, height):
            return f"a {picture.width}x{picture.height} picture of a {width}x{height} window"
        bar_x, bar_y, bar_w, bar_h = game.bar_rect()
        bottom = round(bar_y + bar_h)
        below = (0, bottom + 1, width, height - bottom - 1)
        # Painted over: the button, one pixel wider all round for its edge.
        bare = picture.painted(grown(game.rect("cmdClick"), 1), background)
        for name, colour in TARGETS.items():
            if bare.count(colour, below):
                return f"pixels of the {name} target below the info bar"
        others = below[2] * below[3] - bare.count(background, below)
        if others:
            return f"{others} pixels not {pixels.name(background)} below the info bar"
        box = picture.box(BAR_GREEN, (0, bottom - 6, width, 4))
        if box is None:
            return "no info bar at the bottom of its band"
        left, right = box[0], width - box[0] - box[2]
        if abs(left - game.margin()) > self.layout.scale:
            return f"the info bar starts at {left}, not at the scene's margin {game.margin()}"
        scene_x, _, scene_w, _ = game.scene_rect()
        if width - scene_w > 2 * game.margin() and abs(left - right) > self.layout.scale:
            return f"the info bar is not in the middle: {left} pixels left of it, {right} right"
        return None

    def expect_ready(self, field, background, what):
        faults = []

        def whole():
            now = self.desktop.again(field)
            # Laid out whole at the size the window has now, whatever it had before.
            if tuple(self.field_layout.size) != tuple(now.client[2:]):
                self.lay_out(now)
            fault = self.ready_fault(now, background)
            faults.append(fault)
            return fault is None

        if not within(5, whole):
            raise Failed(f"{what} is not as it should be: {faults[-1]}")

    def shoot_red(self, field, background):
        """"Click to Begin", then a hit on the red target, seen as the white flash. The red
        target jumps every 700 ms: a shot that the jump beat is a miss and costs a round;
        the next try finds it again."""
        self.desktop.click(field, *middle(self.field_layout.rect("cmdClick")))
        step("\"Click to Begin\"")
        shots = 0
        for _ in range(10):
            box = expect(3, "no red target on the play field", self._target_box, field)
            x, y, w, h = box
            self.desktop.click(field, x + w / 2, y + h / 2)
            shots += 1
            # The flash lasts half a second: the window turns white around the info bar,
            # and the red target is gone from where it stood (a burst stands there instead).
            for _ in range(3):
                flash = self.desktop.picture(field)
                if flash.share(WHITE) >= 0.5:
                    if flash.share(RED, box) < 0.1:
                        step(f"the red target ({w} px) is hit at {x + w // 2},{y + h // 2} on shot {shots}: "
                             "the window flashes white")
                        expect(3, "the flash did not end", self.has, field, background, 0.6)
                        step(f"half a second later the field is {pixels.name(background)} again")
                        return shots
                    break
        raise Failed(f"no white flash after {shots} shots at the red target")

    def _target_box(self, field):
        box = self.desktop.picture(field).box(RED)
        return box if box and box[2] >= 8 and box[3] >= 8 else None

    def spend_rounds(self, field, shots):
        """The rest of the rounds, below or beside the scene where no target reaches; two
        places apart, so that no two clicks make a double click."""
        width, height = field.client[2], field.client[3]
        scene_x, _, scene_w, scene_h = self.field_layout.scene_rect()
        spot_x, spot_y = width - 6, height - 6
        if spot_y <= scene_h and spot_x - 40 <= scene_x + scene_w:
            raise Failed("no place in this window where no target can be")
        for shot in range(shots, ROUNDS):
            self.desktop.click(field, spot_x - (shot % 2) * 40, spot_y)
        # A shot at the red target that its jump beat may have landed on a burst, which
        # takes no round: then one more round is left than counted here.
        extra = 0
        while not within(2, self.desktop.window, RESULTS):
            if extra >= 10:
                raise Failed(f"the window \"{RESULTS}\" did not show after {ROUNDS + extra} clicks")
            self.desktop.click(field, spot_x - 20, spot_y)
            extra += 1
        if extra:
            step(f"{extra} more click(s) to spend the last rounds: a shot fell on a burst")

    def play(self, field, background):
        shots = self.shoot_red(field, background)
        self.save_picture(field, "game")
        self.spend_rounds(field, shots)
        results = self.desktop.wait_shown(RESULTS)
        self.desktop.wait_hidden(GAME)
        step(f"{ROUNDS} rounds spent: \"{RESULTS}\" shows, \"{GAME}\" hides")
        return results

    # --- The results ----------------------------------------------------------------------------
    VALUES = ("lblHita", "lblMiss", "lblper", "lblRank", "lblCode", "lblCode2")
    # Hits, misses, the percentage and the tag are always written.
    ALWAYS = ("lblHita", "lblMiss", "lblper", "lblCode2")

    def values_written(self, results, names):
        picture = self.desktop.picture(results)
        window = self.layout["frmResult"]
        return [name for name in names if picture.count(WHITE, window.rect(name))]

    def read_results(self, results, field):
        """The results window of a game: over the game window, empty until "Click for
        Results", active at once."""
        self.desktop.wait_active(results)
        results = self.desktop.settled(results)
        self.hooks.centred_over(results, field, "game window")
        expect(5, "the results window is not blue", self.has, results, BLUE, 0.5)
        expect(5, lambda: f"the results window shows {self.values_written(results, self.VALUES)} "
                          "before \"Click for Results\"",
               lambda: not self.values_written(results, self.VALUES))
        step("the results window is active, over the game window, its values empty until \"Click for Results\"")
        # Space presses the button that has the keyboard: the window answers at once.
        self.desktop.press("space")
        expect(5, "Space did not press \"Click for Results\"", self.has, results, BLUE, 0.9,
               self.layout["frmResult"].rect("cmdCmd"))
        expect(5, "the results window shows no values after \"Click for Results\"",
               lambda: len(self.values_written(results, self.ALWAYS)) == len(self.ALWAYS))
        step("Space: \"Click for Results\": the results show")
        return results

    def retry(self, results):
        self.click_control(results, "frmResult", "cmdRetry")
        start = self.arrive(START)
        self.desktop.wait_hidden(RESULTS)
        # The start window as the second "&Begin" left it: no settings, no colour button.
        expect(5, "the start window after \"Retry\" shows the settings", self.lacks, start, PEACH, 0.01)
        expect(5, "\"Alter Game Color\" still shows", self.has, start, RED, 1,
               self.layout["frmStart"].rect("cmdColor"))
        step(f"\"Retry\": \"{START}\" shows, active, with neither settings nor colour button")
        return start

    def save_as_pdf(self, results, path, file_size_limit=None):
        """"Print Results" with no printer: the offer of a PDF file, Save (its default
        button), the name typed into the file dialog's name field, which has the keyboard.
        Under a file-size limit smaller than the page, the save fails (not_saved)."""
        self.click_control(results, "frmResult", "cmdPrint")
        self.arrive(PRINT_OFFER)
        self.desktop.press("Return")
        self.arrive(FILE_DIALOG)
        self.desktop.press("ctrl+a")
        self.desktop.type(path)
        self.desktop.press("Return")
        self.desktop.wait_hidden(FILE_DIALOG)
        if file_size_limit:
            self.not_saved(results, path, file_size_limit)
            return
        expect(10, f"no PDF file {path} after the file dialog",
               lambda: os.path.exists(path) and os.path.getsize(path) > 0)
        self.desktop.wait_active(results)
        step(f"\"Print Results\", no printer: the offer taken, the page saved as {path}")

    def not_saved(self, results, path, file_size_limit):
        """The page, larger than the limit, cannot be written whole: the game lives on and says
        so in a box of its own (a page saved shows none), and the results stay. No file, whole
        or part, is left in the folder: neither the chosen name nor the one the page was
        written to aside. (What the box says is the print tests' to check.)"""
        def untold():
            if os.path.exists(path):
                return (f"the page, {os.path.getsize(path)} bytes, was saved whole under a file-size limit of "
                        f"{file_size_limit} bytes: the limit must be smaller than the page")
            return f"nothing told that the page was not saved under a file-size limit of {file_size_limit} bytes"
        told = expect(10, untold, lambda: not self.game.running() or self.desktop.window(PRINT_OFFER))
        if not self.game.running():
            raise Failed(f"the program {self.game.ended()} as it saved the page under a file-size limit of "
                         f"{file_size_limit} bytes")
        self.desktop.wait_active(told)
        left = os.listdir(os.path.dirname(path))
        if left:
            raise Failed(f"the failed save left {left} in {os.path.dirname(path)}")
        self.desktop.press("Return")
        self.desktop.wait_hidden(PRINT_OFFER)
        self.desktop.wait_active(results)
        expect(5, "the results are gone after the failed save",
               lambda: len(self.values_written(results, self.ALWAYS)) == len(self.ALWAYS))
        step(f"\"Print Results\", no printer, a file-size limit of {file_size_limit} bytes: the page not saved "
             "is told, the results still show, no file is left")

    def quit(self, results):
        before = self.sound.recorded() if self.sound else None
        if self.sound and self.game.loads("libcanberra"):
            raise Failed("the program loaded libcanberra before its bell rang")
        self.click_control(results, "frmResult", "cmdQuit")
        expect(5, "\"Quit\" did not ask \"ARE YOU SURE?\"", self.has, results, WHITE, 0.03,
               self.layout["frmResult"].rect("lblSure"))
        step("\"Quit\": \"ARE YOU SURE?\"")
        if self.sound:
            self.sound.expect_bell(before, lambda: self.game.loads("libcanberra"))
        self.click_control(results, "frmResult", "cmdYes")
        self.game.wait_end("after \"Yes\"")
        self.hooks.after_end(self.game)
        step("\"Yes\": the program has ended with status 0")

    # --- The plays --------------------------------------------------------------------------------
    def ready_screen(self):
        """To the first Ready screen: the start, the colour window, the settings, the game
        window as the desktop gives it and keeps it whatever the player tries."""
        start = self.start_window()
        step(f"\"{START}\" shows, active; the desktop's checks of it hold")
        self.choose_colour(start)
        step(f"Alt+K, Alt+A: \"{COLOUR}\" shows, active, over the start window; \"OK\": it hides")
        field = self.to_ready_screen(start, BLACK)
        step(f"Alt+B, \"60 Rounds\", Alt+B: \"{GAME}\" shows, active, black, with no target, "
             f"client area {field.client}")
        self.save_picture(field, "ready")
        field = self.hooks.keeps_game_window(self, field, BLACK)
        return field

    def two_games(self, save_pdf=None, file_size_limit=None):
        self.start_program("game", file_size_limit)
        field = self.ready_screen()
        field = self.hooks.during_first_game(self, field)
        results = self.play(field, BLACK)
        results = self.read_results(results, field)
        self.save_picture(results, "results")
        start = self.retry(results)
        # Cyan, chosen while the game window is hidden, is the second game's field.
        self.choose_colour(start, "cmdCyan")
        step("cyan chosen in the colour window while the game window is hidden")
        field = self.to_ready_screen(start, FIELD_CYAN)
        step("the second Ready screen: all cyan, nothing left of the first game's targets")
        results = self.read_results(self.play(field, FIELD_CYAN), field)
        if save_pdf:
            self.save_as_pdf(results, save_pdf, file_size_limit)
        self.quit(results)
        # Second run: the start window's close box ends it.
        self.start_program("second")
        start = self.arrive(START)
        self.desktop.close_box(start)
        self.game.wait_end("after the start window's close box")
        step("second run: the start window's close box ended the program")

    def bell_stuck(self):
        """Three games to "Quit", each with the sound server stopped just before it, as one
        that no longer answers: the bell is handed to it all the same (libcanberra's driver
        for it loads), and the game goes on drawing ("ARE YOU SURE?", "No", "Quit" and the
        question again) and ends within a second by "Yes", by the results window's close
        box, or by SIGTERM."""
        sure_rect = self.layout["frmResult"].rect("lblSure")
        endings = (
            ("\"Yes\"", 0, lambda results: self.click_control(results, "frmResult", "cmdYes")),
            ("the results window's close box", 0, self.desktop.close_box),
            ("SIGTERM", 128 + signal.SIGTERM, lambda _: self.game.process.send_signal(signal.SIGTERM)),
        )
        for number, (what, status, end) in enumerate(endings, 1):
            self.start_program(f"stuck{number}")
            start = self.start_window()
            field = self.to_ready_screen(start, BLACK)
            results = self.read_results(self.play(field, BLACK), field)
            with self.sound.stuck():
                self.click_control(results, "frmResult", "cmdQuit")
                expect(5, "with the sound server stopped, \"Quit\" did not ask \"ARE YOU SURE?\"",
                       self.has, results, WHITE, 0.03, sure_rect)
                expect(5, "the bell was not handed to the sound server", self.game.loads, "libcanberra-pulse")
                self.click_control(results, "frmResult", "cmdNo")
                expect(5, "with the sound server stopped, \"No\" did not take the question away",
                       self.lacks, results, WHITE, 0.01, sure_rect)
                self.click_control(results, "frmResult", "cmdQuit")
                expect(5, "with the sound server stopped, \"Quit\" did not ask \"ARE YOU SURE?\" again",
                       self.has, results, WHITE, 0.03, sure_rect)
                step("the sound server stopped: \"Quit\": \"ARE YOU SURE?\", \"No\", \"Quit\": the question again")
                self.sound.expect_end_stuck(self.game, lambda: end(results), what, status)
            self.hooks.after_end(self.game)

    def sign_in_print(self, scheme):
        """One game from a terminal, printed to a print server that asks for a sign-in by
        `scheme`: the game asks nothing on the terminal and reads nothing typed there, sends
        no credentials, and offers the PDF file as soon as the server has said no."""
        from .sign_in import GameOnTerminal, SignInServer
        server = SignInServer(self.work, scheme)
        try:
            env = {name: value for name, value in self.env.items() if name not in ("LPDEST", "PRINTER")}
            env.update(CUPS_SERVER=server.socket, CUPS_SERVERROOT=self.work)
            self.start_program("game", env=env, kind=GameOnTerminal)
            field = self.ready_screen()
            results = self.read_results(self.play(field, BLACK), field)
            typed = "hunter2\n"
            self.game.type(typed)
            expect(2, "what was typed on the terminal never reached it", lambda: self.game.unread() == len(typed))
            step(f"the game on a terminal of its own, {typed.strip()!r} typed there and not read")
            self.click_control(results, "frmResult", "cmdPrint")
            pressed = time.monotonic()
            offer = within(PRINT_DEADLINE, self.desktop.window, PRINT_OFFER)
            if offer is None:
                raise Failed(f"no offer of a PDF file within {PRINT_DEADLINE} s of \"Print Results\" on a print server "
                             f"that asks for {scheme}; the terminal shows {self.game.printed()!r}, "
                             f"{self.game.unread()} typed bytes are left, echo is {'on' if self.game.echoing() else 'off'}")
            step(f"\"Print Results\", the server asking for {scheme}: the PDF offered after "
                 f"{time.monotonic() - pressed:.2f} s, over {server.calls} call(s)")
            if "password" in self.game.printed().lower():
                raise Failed(f"the game asked on the terminal: {self.game.printed()!r}")
            if not self.game.echoing():
                raise Failed("the terminal was left with no echo or no lines")
            if self.game.unread() != len(typed):
                raise Failed(f"the game read what was typed on the terminal: {self.game.unread()} of {len(typed)} "
                             "bytes are left")
            if server.signed_in:
                raise Failed(f"{server.signed_in} call(s) came with credentials")
            step("nothing asked or read on the terminal, its echo on; no credentials sent")
            self.desktop.wait_active(offer)
            self.desktop.press("Escape")
            self.desktop.wait_hidden(PRINT_OFFER)
            self.desktop.wait_active(results)
            step("Cancel: back to the results")
            self.quit(results)
        finally:
            server.stop()

    def ready_only(self):
        self.start_program("game")
        field = self.ready_screen()
        self.desktop.close_box(field)
        self.game.wait_end("after the game window's close box")
        step("the game window's close box ended the program")

    def window_destroyed(self):
        """A window of the game's destroyed by another client while it shows, or the game
        cut off from the X server by its window: each time the program ends at once."""
        cases = (
            ("the start window destroyed by another client", START, self.desktop.destroy),
            ("the game window destroyed by another client at the Ready screen", GAME, self.desktop.destroy),
            ("the program cut off from the X server by its start window, as xkill does", START,
             self.desktop.kill_client),
        )
        for number, (what, title, end) in enumerate(cases, 1):
            self.start_program(f"gone{number}", errors=True)
            shown = self.start_window()
            if title == GAME:
                shown = self.to_ready_screen(shown, BLACK)
            self.expect_end_gone(what, lambda: end(shown))

    def display_lost(self, lose):
        """The display (the X server, the compositor) killed under the game window at the
        Ready screen by `lose()`: the program ends at once."""
        self.start_program("lost", errors=True)
        self.to_ready_screen(self.start_window(), BLACK)
        self.expect_end_gone(f"the {self.desktop.kind} display killed at the Ready screen", lose)

    def expect_end_gone(self, what, end):
        """The program ends within GONE_END of `end()` by an exit of its own (no signal, no
        abort) with a status not 0, which only "Yes" and the close box give; says why on
        standard error; and leaves nothing it started running."""
        asked = time.monotonic()
        end()
        if not within(GONE_END, lambda: not self.game.running()):
            raise Failed(f"{what}, the program still runs {GONE_END} s later")
        took = time.monotonic() - asked
        status = self.game.process.returncode
        if status == 0:
            raise Failed(f"{what}, the program ended with status 0, as a player's \"Yes\" ends it:\n"
                         f"{self.game.printed()}")
        if status < 0:
            raise Failed(f"{what}, the program {self.game.ended()}:\n{self.game.printed()}")
        told = self.game.error_lines()
        if not told:
            raise Failed(f"{what}, the program ended with status {status} and printed nothing on standard error")
        left = self.game.left_running()
        if left:
            raise Failed(f"{what}, the program ended and left running: {left}")
        step(f"{what}: the program ended {took * 1000:.0f} ms later, status {status}: {told[-1]}")

    def stop(self):
        if self.game:
            self.game.stop()


def middle(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2
