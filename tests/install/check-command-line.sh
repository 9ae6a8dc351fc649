#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's command line, as a player types it at a terminal.
#
#   check-command-line.sh PROGRAM VERSION CASE [QT_PLUGINS]
#
# Every case runs the program with DISPLAY naming an X display that has no server behind it
# and no platform chosen for Qt. An answer that needs no window must come without one, so it
# comes even there; only the game itself tries the display, and must say in one line that it
# cannot open it.
set -euo pipefail

program=$1 version=$2 case=$3 qt_plugins=${4:-}

fail() { echo "FAIL: $*" >&2; exit 1; }

# A display number with no X server: no socket and no lock file of a server there.
stale=99
while [ -e "/tmp/.X11-unix/X$stale" ] || [ -e "/tmp/.X$stale-lock" ]; do stale=$((stale + 1)); done

work=$(mktemp -d /tmp/zapzorro-command-line.XXXXXX)
trap 'rm -rf "$work"' EXIT
# A fault that aborts leaves no core file behind.
ulimit -c 0

# Runs the program with the arguments, an environment without a usable display, and a bound
# of $limit seconds on its time; sets status, out (standard output) and err (standard error).
# Nothing of the session the suite runs in reaches it: no Wayland session's variables, and an
# XDG_RUNTIME_DIR of its own with no compositor's socket in it (Qt's Wayland platform would
# otherwise find the desktop's own at wayland-0), unless the case sets them.
runtime=$work/runtime
mkdir -m 0700 "$runtime"
limit=10
run() {  # [VARIABLE=value...] -- ARGUMENTS...
  local settings=()
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  status=0
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE -u XDG_CURRENT_DESKTOP \
    -u XDG_SESSION_DESKTOP XDG_RUNTIME_DIR="$runtime" DISPLAY=":$stale" env "${settings[@]}" \
    timeout "$limit" "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
  # Written as the shell would quote them: the log gets no control character either.
  local set_shown="" args_shown=""
  [ ${#settings[@]} -eq 0 ] || set_shown=$(printf ' %q' "${settings[@]}")
  [ $# -eq 0 ] || args_shown=$(printf ' %q' "$@")
  echo "\$$set_shown zapzorro$args_shown -> exit $status"
  [ -z "$out" ] || sed 's/^/  stdout: /' "$work/out"
  [ -z "$err" ] || sed 's/^/  stderr: /' "$work/err"
}

expect_status() {
  [ "$status" -ne 124 ] || [ "$1" -eq 124 ] || fail "the program was still running after $limit s (exit status $1 expected)"
  [ "$status" -eq "$1" ] || fail "exit status $status, not $1"
}
expect_no_stderr() { [ -z "$err" ] || fail "something on standard error"; }
expect_no_stdout() { [ -z "$out" ] || fail "something on standard output"; }
# One line on standard error that names WORDS, with no control character in it that a
# terminal would obey.
expect_one_line() {  # words
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$(wc -l <"$work/err") lines on standard error, not one"
  grep -qF -- "$1" <<<"$err" || fail "the line on standard error does not name '$1'"
  ! LC_ALL=C grep -q '[[:cntrl:]]' <<<"$err" || fail "a control character on standard error"
}

# The machines a player's terminal may be on, for the cases that fail to open the display:
# XDG_RUNTIME_DIR unset (as under su or in a bare container) or naming a folder with no
# compositor in it, and Qt with its Wayland platform (qt6-wayland) installed or with X11's
# alone. Without Wayland's, the program runs from a folder of its own whose qt.conf points Qt
# at a copy of its plugins that holds only X11's platform.
programs=("$program")
if [ -n "$qt_plugins" ]; then
  [ -e "$qt_plugins/platforms/libqxcb.so" ] || fail "no X11 platform plugin in $qt_plugins/platforms"
  mkdir -p "$work/x11-alone/plugins/platforms"
  ln -s "$qt_plugins/platforms/libqxcb.so" "$work/x11-alone/plugins/platforms/"
  for folder in "$qt_plugins"/*/; do
    [ "$(basename "$folder")" = platforms ] || ln -s "$folder" "$work/x11-alone/plugins/"
  done
  cp "$program" "$work/x11-alone/zapzorro"
  printf '[Paths]\nPlugins=%s\n' "$work/x11-alone/plugins" >"$work/x11-alone/qt.conf"
  programs+=("$work/x11-alone/zapzorro")
fi
# Runs the case's check on every such machine.
on_every_machine() {  # check [VARIABLE=value...]
  local check=$1 tried=$program each
  shift
  for each in "${programs[@]}"; do
    program=$each
    echo "# $program"
    run -u XDG_RUNTIME_DIR "$@" --; "$check"
    run XDG_RUNTIME_DIR="$runtime" "$@" --; "$check"
  done
  program=$tried
}

case $case in
help)
  run -- --help
  expect_status 0; expect_no_stderr
  grep -q '^Usage: zapzorro' <<<"$out" || fail "--help does not start with the usage"
  for option in --help --version; do grep -qF -- "$option" <<<"$out" || fail "--help does not list $option"; done
  ;;
version)
  run -- --version
  expect_status 0; expect_no_stderr
  [ "$out" = "zapzorro $version" ] || fail "--version prints '$out', not 'zapzorro $version'"
  ;;
unknown-option)
  run -- --level=hard
  expect_status 2; expect_no_stdout; expect_one_line "level"
  ;;
unexpected-argument)
  run -- results.pdf
  expect_status 2; expect_no_stdout; expect_one_line "results.pdf"
  ;;
value-after-help)
  run -- --help=all
  expect_status 2; expect_no_stdout; expect_one_line "--help"
  ;;
unknown-among-known)
  # A refused argument wins over --version: nothing is answered from a command line that
  # is not understood.
  run -- --version --fullscreen
  expect_status 2; expect_no_stdout; expect_one_line "fullscreen"
  ;;
qt-option-spelled-otherwise)
  # Qt takes "-platform offscreen" but leaves "--platform=offscreen" alone; so must the game.
  run -- --platform=offscreen
  expect_status 2; expect_no_stdout; expect_one_line "platform"
  ;;
stale-display)
  stale_display_named() { expect_status 1; expect_no_stdout; expect_one_line ":$stale"; }
  on_every_machine stale_display_named
  ;;
stale-display-in-wayland-session)
  # A Wayland session has Qt try its Wayland platform first, where it is installed; the X
  # display it falls back to is still the one named as the cause, in the one line: what
  # libwayland itself writes on the way (that XDG_RUNTIME_DIR is not set) is not shown.
  stale_display_named() { expect_status 1; expect_no_stdout; expect_one_line ":$stale"; }
  on_every_machine stale_display_named XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
  on_every_machine stale_display_named XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway WAYLAND_DISPLAY=wayland-stale
  ;;
platform-without-framebuffer)
  # The framebuffer platform loads without a framebuffer, with no screen to show on; Qt
  # would abort at the first window.
  run -- -platform linuxfb:fb=/dev/zapzorro-no-framebuffer
  expect_status 1; expect_no_stdout; expect_one_line "linuxfb"
  ;;
option-without-value)
  # Qt passes over a -platform or -display with nothing after it, and the game would start
  # where the player did not ask; the game refuses it, before anything is answered.
  for option in -platform --platform -display; do
    run -- "$option"
    expect_status 2; expect_no_stdout; expect_one_line "'$option'"
  done
  run -- --version -platform
  expect_status 2; expect_no_stdout; expect_one_line "-platform"
  ;;
control-characters)
  # A refused argument is named with its control characters written out: a newline keeps
  # the message on one line, and an escape sequence never reaches the terminal.
  run -- $'results\n.pdf'
  expect_status 2; expect_no_stdout; expect_one_line 'results\n.pdf'
  run -- $'--\e]0;owned\a\e[2J'
  expect_status 2; expect_no_stdout; expect_one_line '\x1b]0;owned\x07\x1b[2J'
  # U+202E, right-to-left override, as its UTF-8 bytes: the shell writes \u escapes out only
  # in a UTF-8 locale, and the case runs in any.
  run -- $'\xe2\x80\xaeabc'
  expect_status 2; expect_no_stdout; expect_one_line '\x202e'
  run DISPLAY=$':99\e[2J' --
  expect_status 1; expect_no_stdout; expect_one_line '\x1b[2J'
  ;;
unknown-platform)
  run -- -platform teletype
  expect_status 1; expect_no_stdout; expect_one_line "teletype"
  # With no locale set, Qt 6.8 first warns that "C" is no UTF-8 locale: the reason given is
  # still the missing platform.
  run -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES -- -platform teletype
  expect_status 1; expect_no_stdout; expect_one_line "teletype"
  ;;
no-display)
  run -u DISPLAY --
  expect_status 1; expect_no_stdout; expect_one_line "DISPLAY"
  ;;
display-option)
  # -display reaches Qt: the display it names is the one that cannot be opened.
  other=$((stale + 1))
  while [ -e "/tmp/.X11-unix/X$other" ] || [ -e "/tmp/.X$other-lock" ]; do other=$((other + 1)); done
  run -u DISPLAY -- -display ":$other"
  expect_status 1; expect_no_stdout; expect_one_line ":$other"
  ;;
platform-option)
  # -platform reaches Qt as well: offscreen, the game starts in spite of the stale display,
  # and is still playing when the bound ends it, with timeout's own status.
  limit=3
  run -- -platform offscreen
  [ "$status" -eq 124 ] || fail "the game did not keep running offscreen (exit $status)"
  ;;
qt-options-with-version)
  run -- -platform offscreen -style Fusion -reverse --version
  expect_status 0; expect_no_stderr
  [ "$out" = "zapzorro $version" ] || fail "--version prints '$out' among Qt's options"
  ;;
*)
  fail "unknown case '$case'"
  ;;
esac
echo "ok: $case"
