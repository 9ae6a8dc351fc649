#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installed game on a real X desktop, through all four of its windows as a player opens
# them: the start window, the colour window (Alt+K, Alt+A), the play field (Alt+B twice), a
# game started with Space and played to its end by clicks on the open field, and the results.
# What the desktop sees of each window and what the game opened on the way are written down
# for the checks that read them (check-install.sh window-class and packages):
#
#   x-server -- walk-windows.sh GAME OUT
#
#   OUT/windows   one line a window: its caption, a tab, its WM_CLASS as xprop prints it
#   OUT/opened    every file the game opened, one a line, as strace saw it
#   OUT/loaded    every file the game had mapped at the end (its libraries and plugins)
set -euo pipefail

game=${1:?usage: walk-windows.sh GAME OUT} out=${2:?usage: walk-windows.sh GAME OUT}
[ -n "${DISPLAY:-}" ] || { echo "walk-windows.sh runs inside tests/e2e/x-server" >&2; exit 2; }
for tool in xdotool xprop strace; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/test installs it)" >&2; exit 77; }
done

fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
: >"$out/windows"

# The game runs under strace, which follows it and its threads; both go when this script
# ends, however it ends. LeakSanitizer cannot run under ptrace.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The game's own process id comes from the shell it is started from (exec keeps it): a
# signal to strace would only make it let go.
# No session bus is named for it, so that it does not start one of its own, which strace
# would follow and wait for.
DBUS_SESSION_BUS_ADDRESS="unix:path=$out/no-session-bus" strace -f -qq -o "$out/trace" -e trace=open,openat \
  sh -c 'echo $$ >"$1"; exec "$2"' sh "$out/game.pid" "$game" >"$out/game.log" 2>&1 &
strace_pid=$!
game_pid=
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  kill "$strace_pid" 2>/dev/null || true
  wait "$strace_pid" 2>/dev/null || true
}
trap cleanup EXIT

deadline=$((SECONDS + 10))
until [ -s "$out/game.pid" ]; do
  [ $SECONDS -lt $deadline ] || fail "the game did not start within 10 s under strace: $(tail -n 5 "$out/game.log")"
  sleep 0.05
done
game_pid=$(cat "$out/game.pid")

# Polls until the command succeeds, for at most the given seconds.
within() {  # seconds command...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt "$deadline" ] || return 1
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own: $(tail -n 5 "$out/game.log")"
    sleep 0.05
  done
}
# The game's own windows only, by their class: mutter 48 draws X11 title bars in a client of
# its own (mutter-x11-frames), whose frame windows carry the titles of the windows they frame.
shown_window() {
  local window
  for window in $(xdotool search --onlyvisible --class '^zapzorro$' 2>/dev/null); do
    case "$(xdotool getwindowname "$window" 2>/dev/null)" in "$1"*) echo "$window"; return ;; esac
  done
}
is_shown() { [ -n "$(shown_window "$1")" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(shown_window "$1")" ]; }
# Waits until the window shows and is active, and writes down its WM_CLASS.
arrived() {  # caption
  within 10 is_shown "$1" || fail "the window \"$1\" did not show within 10 s"
  within 5 is_active "$1" || fail "the window \"$1\" shows but did not become active within 5 s"
  local window
  window=$(shown_window "$1")
  printf '%s\t%s\n' "$1" "$(xprop -id "$window" WM_CLASS | sed 's/^WM_CLASS([A-Z_]*) = //')" >>"$out/windows"
  echo "shown: \"$1\" ($window)"
}
press() { xdotool key --clearmodifiers "$1"; }
# Presses the key until the window shows, at most 5 times a second apart: a button pressed by
# its accelerator takes effect a moment later, and the next key may come before it.
press_until_shown() {  # key caption
  local presses=0
  until [ $presses -gt 0 ] && within 1 is_shown "$2"; do
    [ $presses -lt 5 ] || fail "the window \"$2\" did not show after $presses presses of $1"
    press "$1"
    presses=$((presses + 1))
  done
}
activate() { xdotool windowactivate "$(shown_window "$1")" 2>/dev/null || true; within 5 is_active "$1" || fail "\"$1\" could not be made active"; }

arrived "Let's Go!"
press alt+k
press_until_shown alt+a "Alter Game Color Now!"
arrived "Alter Game Color Now!"
activate "Let's Go!"
press_until_shown alt+b "The Game!"
arrived "The Game!"
# "Click to Begin" has the keyboard; then every click on the open field in the bottom right
# corner spends a round (two places apart, so that no two clicks make a double click).
press space
field=$(shown_window "The Game!")
read -r width height < <(xdotool getwindowgeometry "$field" | awk '/Geometry:/ { sub("x", " ", $2); print $2 }')
clicks=0
until is_shown "Results!"; do
  [ "$clicks" -lt 400 ] || fail "the window \"Results!\" did not show after $clicks clicks on the field"
  xdotool mousemove --window "$field" $((width - 6 - (clicks % 2) * 40)) $((height - 6)) click 1
  clicks=$((clicks + 1))
done
echo "the game ended after $clicks clicks"
arrived "Results!"

# Every library the game has loaded by now, its plugins among them.
awk '$6 ~ /^\// { print $6 }' "/proc/$game_pid/maps" | sort -u >"$out/loaded"

# The game ends on SIGTERM as on "Yes"; strace then ends with it.
kill -TERM "$game_pid"
deadline=$((SECONDS + 10))
while kill -0 "$strace_pid" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "the game and strace did not end within 10 s of SIGTERM"
  sleep 0.05
done
wait "$strace_pid" 2>/dev/null || true
game_pid=
# The files opened, successfully, whatever the call.
sed -n 's/^[0-9]* *open[at]*(.*"\(\/[^"]*\)".* = [0-9][0-9]*$/\1/p' "$out/trace" | sort -u >"$out/opened"
[ -s "$out/opened" ] || fail "strace saw the game open nothing"
cat "$out/windows"
