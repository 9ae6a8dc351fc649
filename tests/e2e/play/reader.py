# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays one whole game as a screen-reader user does, through AT-SPI alone.

    python3 -m play --desktop openbox --reader ... ZAPZORRO

The game is walked with pyatspi, as Orca walks it: the buttons are pressed and the
options chosen through AT-SPI's actions or with keys, and only the shots at the targets
are mouse clicks, at the places AT-SPI gives for them. At every step the script reads
what a screen reader is told: each window's tree (roles, names, states), the object
with the focus and the events that announce it. It fails when the focus is left on a
control that is hidden or disabled, or lands on "Quit" while a page prints; when the
results are never announced; and when a choice made through AT-SPI does not reach the
game.

start -> "Begin" -> "60 Rounds" by Toggle -> Alt+B -> "Click to Begin" -> shots -> the
results -> "Click for Results" -> "Print Results" (no print server: the page is saved as
the PDF file offered) -> "Quit" -> "No" -> "Retry" -> the start window again -> Alt+K, Alt+A:
the colour window -> "Light Red" -> "OK". What changes beside the focus (the settings, play,
the page's way, the colour) must be told once each, as an announcement (Qt 6.8) or a
notification that shows (before).
"""

import os
import re
import signal
import subprocess
import tempfile
import time

# Read where the play enters the accessibility bus: pyatspi finds the bus at its import.
import pyatspi
from gi.repository import GLib

from .report import Failed, step

STEP_SECONDS = 15  # the longest any one step may take before the walk gives up


# The roles the walk names, by their number in AT-SPI's interface: the names the library
# gives them changed with at-spi2-core 2.56, which calls a push button "button".
ROLE_NAMES = {int(getattr(pyatspi, "ROLE_" + name.upper().replace(" ", "_"))): name
              for name in ("push button", "label", "frame", "radio button", "panel", "dialog", "alert",
                           "notification")}


def role_of(accessible):
    """The role as the walk names it ("push button"), or as the library does."""
    role = accessible.getRole()
    return ROLE_NAMES.get(int(role), accessible.getRoleName())


def states_of(accessible):
    try:
        return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}
    except Exception:  # the object went while it was asked
        return set()


def describe(accessible):
    if accessible is None:
        return "nothing"
    try:
        return f"{role_of(accessible)} \"{accessible.name}\" [{', '.join(sorted(states_of(accessible)))}]"
    except Exception:
        return "an object that is gone"


def text_of(accessible):
    """The object's text, asked of it now."""
    try:
        text = accessible.queryText()
    except NotImplementedError:
        raise Failed(f"{describe(accessible)} offers no text to review") from None
    return text.getText(0, -1)


def children(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield child


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def pump():
    """Lets the AT-SPI events that have arrived be dispatched, as a reader's main loop does."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition):
    """Waits until condition() gives something, for at most STEP_SECONDS; says what it
    waited for when it gives up."""
    deadline = time.monotonic() + STEP_SECONDS
    while True:
        pump()
        found = condition()
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failed(f"waited {STEP_SECONDS} s for {what}")
        time.sleep(0.05)


class Reader:
    """What a screen reader knows of the game: its windows and the focus events it heard."""

    def __init__(self, game):
        self.game = game
        self.app = None
        self.heard = []  # (event type, the object's role and name, its description, its states)
        self.news = []  # what the game announced, in order, told beside the focus
        for event in ("object:state-changed:focused", "object:property-change:accessible-description",
                      "focus:", "object:state-changed:showing", "object:announcement"):
            pyatspi.Registry.registerEventListener(self.listen, event)

    def listen(self, event):
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        source = event.source
        # Qt 6.8 and later announce; before, the game shows a notification named with the news.
        if event.type.startswith("object:announcement"):
            self.news.append(str(event.any_data))
            return
        if event.type.startswith("object:state-changed:showing"):
            try:
                if event.detail1 and role_of(source) == "notification":
                    self.news.append(source.name)
            except Exception:
                pass
            return
        try:
            entry = (event.type, role_of(source), source.name, source.description, states_of(source))
        except Exception:
            return
        self.heard.append(entry)

    def application(self):
        if self.app is None:
            def find():
                for app in pyatspi.Registry.getDesktop(0):
                    if app is not None and app.get_process_id() == self.game.pid:
                        return app
                return None
            self.app = wait_for("the game on the accessibility bus", find)
        return self.app

    def window(self, caption, active=True):
        def find():
            for window in children(self.application()):
                if window.name == caption and "showing" in states_of(window):
                    if not active or "active" in states_of(window):
                        return window
            return None
        return wait_for(f"the window \"{caption}\"" + (" to be active" if active else ""), find)

    def control(self, window, role, name):
        for accessible in descendants(window):
            if role_of(accessible) == role and accessible.name == name:
                return accessible
        raise Failed(f"no {role} \"{name}\" in \"{window.name}\"")

    def focused(self):
        """The one object that says it has the focus, in any window of the game."""
        found = [accessible for accessible in descendants(self.application()) if "focused" in states_of(accessible)]
        if len(found) > 1:
            raise Failed("more than one object has the focus: " + "; ".join(describe(f) for f in found))
        return found[0] if found else None

    def expect_focus(self, role, name, why):
        """The focus comes to rest on the control, which the player can use."""
        def on_it():
            focused = self.focused()
            return focused if focused is not None and role_of(focused) == role and focused.name == name else None
        try:
            focused = wait_for(f"the focus on {role} \"{name}\" ({why})", on_it)
        except Failed as failure:
            raise Failed(f"{failure}; it is on {describe(self.focused())}") from None
        usable(focused, "the focused control")
        step(f"focus: {role} \"{name}\"" + (f", described \"{focused.description}\"" if focused.description else ""))
        return focused

    def heard_since(self, mark):
        return self.heard[mark:]

    def expect_news(self, mark, text, why):
        """The game tells `text` beside the focus after the mark; that nothing is told twice,
        the end of the walk checks."""
        def told():
            return text in self.news[mark:]
        try:
            wait_for(f"the news \"{text}\" ({why})", told)
        except Failed as failure:
            raise Failed(f"{failure}; told since: {self.news[mark:]}") from None
        step(f"told: \"{text}\"")


def usable(accessible, what):
    missing = {"showing", "visible", "enabled", "sensitive"} - states_of(accessible)
    if missing:
        raise Failed(f"{what} is {describe(accessible)}: not {', '.join(sorted(missing))}")


def heard_before_acting():
    """What the game told up to now is heard before the player acts: a reader that went on
    with events still unread would read their controls' states after the act had changed
    them. (What a reply the walk waited for showed has been told before it, on the same
    bus: it waits among the events received.)"""
    pump()


def act(accessible, action):
    time.sleep(pace)
    heard_before_acting()
    actions = accessible.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    if action not in names:
        raise Failed(f"{describe(accessible)} offers no \"{action}\", only {names}")
    actions.doAction(names.index(action))


# The keys and clicks a player gives, on the desktop the walk is on, and how long the
# player waits before each: Orca, listening, takes a second or so to say where the focus went.
desktop = None
pace = 0.1


def keys(*names):
    for name in names:
        # A player hears where the focus went before the next key: a key a few
        # milliseconds after the focus moved is no player's.
        time.sleep(pace)
        heard_before_acting()
        desktop.press(name)


def click(x, y):
    desktop.click_screen(x, y)


def middle(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2, extents


def expect_tree(window, role, wanted, unwanted=()):
    """The window is heard as a window, with the controls (role, name, showing) wanted,
    and none of the unwanted (role, name) pairs among the controls that show."""
    if role_of(window) != role:
        raise Failed(f"the window \"{window.name}\" is heard as {role_of(window)}, not {role}")
    shown = {}
    for accessible in descendants(window):
        shown.setdefault((role_of(accessible), accessible.name), set()).update(
            {"showing"} if "showing" in states_of(accessible) else set())
    for control_role, name, showing in wanted:
        if (control_role, name) not in shown:
            raise Failed(f"no {control_role} \"{name}\" in \"{window.name}\"; it holds: "
                         + "; ".join(f"{r} \"{n}\"" for r, n in shown))
        if ("showing" in shown[(control_role, name)]) != showing:
            raise Failed(f"{control_role} \"{name}\" in \"{window.name}\" is "
                         + ("hidden" if showing else "said to show"))
    for control_role, name in unwanted:
        for (found_role, found_name), found_states in shown.items():
            if re.fullmatch(control_role, found_role) and re.fullmatch(name, found_name) and found_states:
                raise Failed(f"\"{window.name}\" offers {found_role} \"{found_name}\"")
    step(f"tree of \"{window.name}\": {role}, {len(shown)} objects as expected")


def value_of(window, prefix):
    """The value a label is heard with, "Ammo remaining: 60" giving "60"."""
    for accessible in descendants(window):
        if role_of(accessible) == "label" and accessible.name.startswith(prefix + ": "):
            return accessible.name[len(prefix) + 2:]
    return None


def expect_play_heard(game, field, rounds):
    """The field says the time and the rounds the info bar shows at the moment it is asked:
    the time it says before and after the bar's is read brackets the bar's, and it is said
    anew as the clock runs."""
    def seconds_said():
        said = field.description
        found = re.fullmatch(r"(\d+\.\d) seconds and (\d+) rounds? left", said)
        if not found:
            raise Failed(f"the play field is described as \"{said}\", not with the time and the rounds left")
        return float(found.group(1)), found.group(2), said
    before, said_rounds, said = seconds_said()
    shown = float((value_of(game, "Time remaining") or "").split()[0])
    after, _, _ = seconds_said()
    if not before >= shown >= after:
        raise Failed(f"the play field said {before} and {after} seconds around the bar's {shown}")
    if said_rounds != rounds:
        raise Failed(f"the play field says {said_rounds} rounds left, the bar {rounds}")
    time.sleep(0.3)
    later, _, _ = seconds_said()
    if not later < after:
        raise Failed(f"the play field still says {later} seconds 0.3 s after it said {after}")
    step(f"the play field is described \"{said}\", and {later} seconds a moment later")


# What the game tells beside the focus, in the order the walk meets it.
SETTINGS_NEWS = "Choose Settings! Select Difficultly: Easy. Set Ammo Level: 100 Rounds."
PRINTING_NEWS = "Printing\u2026"
SAVED_NEWS = "Results saved as zapzorro-results.pdf."
COLOUR_NEWS = "Preview: Light Red"
# Play starts with the focus on the play field, which says the time and the rounds: it is
# not told beside the focus too.
ALL_NEWS = [SETTINGS_NEWS, PRINTING_NEWS, SAVED_NEWS, COLOUR_NEWS]
SAVE_DIALOG = "Save the Results as a PDF File"


def play(reader, pdf, reviewing=False):
    start = reader.window("Let's Go!")
    expect_tree(start, "frame", [("label", "ZAPZORRO!", True), ("push button", "Begin", True),
                                 ("radio button", "60 Rounds", False)],
                unwanted=[("push button", "K?"), ("push button", "Alter Game Color")])
    reader.expect_focus("push button", "Begin", "the start window's only button")

    mark = len(reader.news)
    act(reader.control(start, "push button", "Begin"), "Press")
    reader.expect_news(mark, SETTINGS_NEWS, "the settings appear beside the focus")
    sixty = reader.control(start, "radio button", "60 Rounds")
    wait_for("the settings to show", lambda: "showing" in states_of(sixty))
    expect_tree(start, "frame", [("radio button", "Easy", True), ("radio button", "100 Rounds", True)])
    reader.expect_focus("push button", "Begin", "pressed through AT-SPI")

    act(sixty, "Toggle")
    hundred = reader.control(start, "radio button", "100 Rounds")
    wait_for("\"60 Rounds\" to be checked and \"100 Rounds\" not",
             lambda: "checked" in states_of(sixty) and "checked" not in states_of(hundred))
    step("\"60 Rounds\" chosen by Toggle")

    keys("alt+b")
    game = reader.window("The Game!")
    expect_tree(game, "frame", [("panel", "Info bar", True), ("label", "Ammo remaining: READY?", True),
                                ("push button", "Click to Begin", True)])
    bar = reader.control(game, "panel", "Info bar")
    if role_of(bar) == "frame":
        raise Failed("the info bar is heard as a window")
    reader.expect_focus("push button", "Click to Begin", "the game window's only button")

    keys("space")
    ammo = wait_for("the game to start", lambda: value_of(game, "Ammo remaining") not in (None, "READY?")
                    and value_of(game, "Ammo remaining"))
    if ammo != "60":
        raise Failed(f"the game starts with \"Ammo remaining: {ammo}\" after \"60 Rounds\" was chosen by Toggle")
    step("the game starts with 60 rounds, as chosen")
    time_heard = value_of(game, "Time remaining")
    if not re.fullmatch(r"\d+\.\d seconds", time_heard or ""):
        raise Failed(f"the time is heard as \"Time remaining: {time_heard}\"")
    # A review of the window reads the values as they are now: Orca keeps the names it found
    # when a review began, and asks for the text of an object with text at every move.
    clock = next(a for a in descendants(game) if role_of(a) == "label" and a.name.startswith("Time remaining: "))
    first = text_of(clock)
    time.sleep(0.5)
    later, name = text_of(clock), clock.name
    if first == later or later != name:
        raise Failed(f"the clock's text read \"{first}\", then half a second later \"{later}\" (its name \"{name}\")")
    step(f"the clock reads as it goes: \"{first}\", then \"{later}\"")
    if reviewing:
        # Orca's review of the window (the keypad, its desktop layout), for the speech it
        # writes down: down to the line of the values, and that line again a few seconds on.
        keys("KP_Up", "KP_Page_Up", "KP_Page_Up")
        time.sleep(3)
        keys("KP_Up")
    # During play the keyboard stands on the field, which says the time and the rounds
    # left as the info bar shows them whenever it is asked.
    play_field = reader.expect_focus("canvas", "Play field", "the game is played")
    expect_play_heard(game, play_field, "60")

    # Shots at the targets AT-SPI says show, then the rest of the rounds on the field's
    # empty corner, two places apart so that no two clicks make a double click.
    field = reader.control(game, "canvas", "Play field")
    targets = [t for t in children(field) if t.name.endswith(" target")]
    hit_tries = 0
    for target in targets:
        if "showing" not in states_of(target):
            continue
        x, y, _ = middle(target)
        click(x, y)
        hit_tries += 1
        time.sleep(0.25)
    _, _, field_extents = middle(field)
    corner_x = field_extents.x + field_extents.width - 8
    corner_y = field_extents.y + field_extents.height - 8
    clicks = 0
    while True:
        pump()
        if any(w.name == "Results!" and "showing" in states_of(w) for w in children(reader.application())):
            break
        if clicks > 120:
            raise Failed(f"the results did not show after {clicks} clicks on the field")
        click(corner_x - (clicks % 2) * 40, corner_y)
        clicks += 1
        if clicks == 10:
            # Once the bar stands still every click sent has arrived (a click on a burst
            # spends nothing, so their count does not tell the rounds).
            def still():
                first = value_of(game, "Ammo remaining")
                time.sleep(0.2)
                return first if first == value_of(game, "Ammo remaining") else None
            expect_play_heard(game, play_field, wait_for("the rounds left to stand still", still))
    step(f"the game ended after {hit_tries} shot(s) at targets and {clicks} on the field")
    told_of_change = [h for h in reader.heard if h[0].startswith("object:property-change:accessible-description")
                      and h[2] == "Play field"]
    if told_of_change:
        raise Failed(f"the play field's description was told as a change {len(told_of_change)} times: "
                     "a reader would say it at every tick")
    # What the game window said last, which the results must say too.
    hits = value_of(game, "Hits scored") or ""

    results = reader.window("Results!")
    expect_tree(results, "frame", [("push button", "Click for Results", True), ("label", "Hits", True)],
                unwanted=[("label", "%")])
    for name in ("Retry", "Print Results", "Quit"):
        if "enabled" in states_of(reader.control(results, "push button", name)):
            raise Failed(f"\"{name}\" is enabled before \"Click for Results\"")
    reader.expect_focus("push button", "Click for Results", "the only button to use")

    mark = len(reader.heard)
    keys("space")
    retry = reader.expect_focus("push button", "Retry", "the results' first button")
    labels = {prefix: value_of(results, prefix) for prefix in ("Hits", "Misses", "Success", "Rank", "Code")}
    if labels["Hits"] != hits.strip():
        raise Failed(f"the results say \"Hits: {labels['Hits']}\"; the game said \"Hits scored: {hits}\"")
    if not (labels["Success"] or "").endswith("%"):
        raise Failed(f"the success is heard as \"Success: {labels['Success']}\", without its unit")
    expect_tree(results, "frame", [("label", f"Success: {labels['Success']}", True)],
                unwanted=[("label", "%"), ("push button", "Click for Results")])
    # The announcement: one sentence with every result, told with the focus on "Retry".
    sentence = retry.description
    for prefix, value in labels.items():
        if value is not None and f"{prefix}: {value}." not in sentence:
            raise Failed(f"the results are announced as \"{sentence}\", without \"{prefix}: {value}.\"")
    if not sentence.startswith(f"Hits: {labels['Hits']}. Misses: {labels['Misses']}. Success: {labels['Success']}."):
        raise Failed(f"the results are announced as \"{sentence}\"")
    if sentence in results.description:
        raise Failed("the results window is described with the results too: a reader would say them twice")
    told = [h for h in reader.heard_since(mark)
            if h[0].startswith("object:state-changed:focused") and h[2] == "Retry" and h[3] == sentence]
    if not told:
        raise Failed("no focus event told the results: " + repr(reader.heard_since(mark)))
    step(f"announced with the focus on \"Retry\": \"{sentence}\"")

    # Printing with no print server: the game offers a PDF file, which is taken, under the
    # name it offers. The focus must never reach "Quit" on the way.
    keys("Tab")
    reader.expect_focus("push button", "Print Results", "Tab from \"Retry\"")
    mark = len(reader.heard)
    news_mark = len(reader.news)
    keys("space")
    reader.expect_news(news_mark, PRINTING_NEWS, "the page is on its way")
    offer = wait_for("the offer of a PDF file", lambda: next(
        (w for w in children(reader.application())
         if "showing" in states_of(w) and w.name != "Results!" and "active" in states_of(w)), None))
    step(f"while printing: {describe(offer)}")
    keys("Return")
    reader.window(SAVE_DIALOG)
    keys("Return")
    reader.expect_news(news_mark, SAVED_NEWS, "the page is saved")
    if not os.path.exists(pdf):
        raise Failed(f"the game told the page saved, and there is no {pdf}")
    reader.expect_focus("push button", "Retry", "back from the print, with \"Print Results\" busy or done")
    wait_for("\"Print Results\" to be enabled again",
             lambda: "enabled" in states_of(reader.control(results, "push button", "Print Results")))
    reader.expect_focus("push button", "Retry", "after the print")
    went_to_quit = [h for h in reader.heard_since(mark) if h[0].startswith("object:state-changed:focused")
                    and h[2] == "Quit"]
    if went_to_quit:
        raise Failed("the focus went to \"Quit\" while a page was on its way")

    keys("Tab", "Tab")
    reader.expect_focus("push button", "Quit", "Tab twice from \"Retry\"")
    keys("space")
    no = reader.expect_focus("push button", "No", "the answer that keeps the game")
    if no.description != "ARE YOU SURE?":
        raise Failed(f"\"No\" is described as \"{no.description}\", not as the question")
    expect_tree(results, "frame", [("label", "ARE YOU SURE?", True), ("push button", "Yes", True)],
                unwanted=[("push button", "Retry|Quit")])
    keys("space")
    reader.expect_focus("push button", "Quit", "back where the player was after \"No\"")
    expect_tree(results, "frame", [("push button", "Retry", True)], unwanted=[("push button", "Yes|No")])

    act(reader.control(results, "push button", "Retry"), "Press")
    start = reader.window("Let's Go!")
    wait_for("the title \"Zapzorro!\"", lambda: any(a.name == "Zapzorro!" for a in descendants(start)))
    expect_tree(start, "frame", [("push button", "Begin", True), ("radio button", "60 Rounds", False)],
                unwanted=[("push button", "K?")])
    reader.expect_focus("push button", "Begin", "the start window again")

    # The colour window, by its accelerators: sixteen buttons heard as their colours, the
    # one with the tooltip "Red" described as what it is.
    keys("alt+k")
    colour_button = reader.control(start, "push button", "Alter Game Color")
    wait_for("\"Alter Game Color\" to show", lambda: "showing" in states_of(colour_button))
    keys("alt+a")
    colours = reader.window("Alter Game Color Now!")
    palette = ["Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Yellow", "Light Grey", "Grey", "Light Blue",
               "Light Green", "Light Cyan", "Light Red", "Light Magenta", "Light Yellow", "White"]
    expect_tree(colours, "dialog", [("push button", name, True) for name in palette + ["OK"]]
                + [("label", "Preview: Black", True)])
    for accessible in descendants(colours):
        if accessible.description and accessible.description != accessible.name:
            raise Failed(f"{describe(accessible)} is described as \"{accessible.description}\"")
    focused = wait_for("the focus in the colour window", reader.focused)
    usable(focused, "the colour window's focus")
    step(f"focus: {role_of(focused)} \"{focused.name}\"")
    mark = len(reader.news)
    act(reader.control(colours, "push button", "Light Red"), "Press")
    reader.expect_news(mark, COLOUR_NEWS, "the preview, beside the focus, turns light red")
    act(reader.control(colours, "push button", "OK"), "Press")
    reader.window("Let's Go!")
    reader.expect_focus("push button", "Begin", "back in the start window, where it stood")

    # Each piece of news was told once, and none repeated by a later change.
    told = [text for text in reader.news]
    if told != ALL_NEWS:
        raise Failed(f"the game told {told}, not each of {ALL_NEWS} once")
    step(f"each piece of news told once: {len(told)} in all")

    # No focus event of the whole game left the focus on a control the player could not
    # use. (An event's states are read when it is dispatched: a control that had the
    # focus and has been hidden since no longer says it is focused.)
    for event, role, name, _, states in reader.heard:
        if event.startswith("object:state-changed:focused") and "focused" in states \
                and not {"showing", "enabled"} <= states:
            raise Failed(f"the focus was left on {role} \"{name}\", which was {sorted(states)}")
    # Nor was a reader told of a focus on a control that was hidden or disabled by the
    # time it heard of it: a control in a window that was going, or one taken out of the
    # focus to nowhere. (What was told is heard before each key or action, which could
    # take the control away.)
    for event, role, name, _, states in reader.heard:
        if event.startswith("object:state-changed:focused") and not {"showing", "enabled"} <= states:
            raise Failed(f"a reader was told of the focus on {role} \"{name}\", which was {sorted(states)}")


def walk(on, env, program, orca_speech=None):
    """The whole game walked as a reader hears it, on the desktop given. With
    `orca_speech`, Orca listens too, and what it speaks is written to that file, a line
    for each utterance."""
    global desktop, pace
    desktop = on
    if orca_speech:
        pace = 2.0
    with tempfile.TemporaryDirectory(prefix="zapzorro-reader.") as work:
        env = dict(env)
        # No print server: the game offers to save the page as a PDF file.
        env["CUPS_SERVER"] = os.path.join(work, "no-cups.sock")
        orca = None
        orca_debug = os.path.join(work, "orca.debug")
        if orca_speech:
            orca = subprocess.Popen(["/usr/bin/python3", "-c", ORCA_LINE_BY_LINE, "--replace", "--disable", "braille", "--disable", "main-window",
                                     "--debug-file", orca_debug, "-u", os.path.join(work, "orca")],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
            # Orca speaks what it finds once it has registered; a game started before may
            # go by unheard.
            time.sleep(3)
        log_path = os.path.join(work, "game.log")
        with open(log_path, "w") as log:
            game = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
        try:
            # The file dialog offers the home folder, the bus's own, with no Documents in it.
            play(Reader(game), os.path.join(env["HOME"], "zapzorro-results.pdf"), reviewing=orca is not None)
            step("the whole game was heard as it should be")
        except Failed:
            with open(log_path) as log:
                print(log.read(), end="")
            raise
        finally:
            game.kill()
            game.wait()
            if orca is not None:
                # Orca writes its debug output as it goes out at its end, which an interrupt
                # lets it reach.
                time.sleep(2)
                orca.send_signal(signal.SIGINT)
                try:
                    orca.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    orca.kill()
                    orca.wait()
                spoken(orca_debug, orca_speech)


# Orca, its debug file written line by line: it keeps the file's lines in a buffer, lost
# when Orca does not end by itself. Its speech is read from that file, and goes to no
# speech server, which would wait for a sound card that is not there.
ORCA_LINE_BY_LINE = """
import builtins, runpy, sys
import gi
for library, version in (("Atspi", "2.0"), ("Gdk", "3.0"), ("Gtk", "3.0")):
    gi.require_version(library, version)
import orca.orca  # the whole of Orca first, in the order of its own imports
import orca.speech
orca.speech.init = lambda *arguments, **options: None
opened = builtins.open
def line_by_line(name, mode="r", *rest, **options):
    if name == sys.argv[sys.argv.index("--debug-file") + 1]:
        return opened(name, mode, 1)
    return opened(name, mode, *rest, **options)
builtins.open = line_by_line
sys.argv[0] = "orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


def spoken(debug, out):
    """Orca's utterances, as its debug output tells them, one a line."""
    lines = []
    if os.path.exists(debug):
        with open(debug, errors="replace") as log:
            for line in log:
                found = re.search(r"SPEECH OUTPUT: '(.*?)' ?(\{|\[|voice=|$)", line)
                if found:
                    lines.append(found.group(1))
    with open(out, "w") as told:
        told.write("".join(line + "\n" for line in lines))
