#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's command line, as a player types it at a terminal.
#
#   check-command-line.sh PROGRAM VERSION CASE
#
# Every case runs the program with DISPLAY naming an X display that has no server behind it
# and no platform chosen for Qt. An answer that needs no window must come without one, so it
# comes even there; only the game itself tries the display, and must say in one line that it
# cannot open it.
set -euo pipefail

program=$1 version=$2 case=$3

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
limit=10
run() {  # [VARIABLE=value...] -- ARGUMENTS...
  local settings=()
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  status=0
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=":$stale" env "${settings[@]}" \
    timeout "$limit" "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
  echo "\$ zapzorro $* -> exit $status"
  [ -z "$out" ] || sed 's/^/  stdout: /' "$work/out"
  [ -z "$err" ] || sed 's/^/  stderr: /' "$work/err"
}

expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, not $1"; }
expect_no_stderr() { [ -z "$err" ] || fail "something on standard error"; }
expect_no_stdout() { [ -z "$out" ] || fail "something on standard output"; }
# One line on standard error that names WORDS.
expect_one_line() {  # words
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$(wc -l <"$work/err") lines on standard error, not one"
  grep -qF -- "$1" <<<"$err" || fail "the line on standard error does not name '$1'"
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
  run --
  expect_status 1; expect_no_stdout; expect_one_line ":$stale"
  ;;
stale-display-in-wayland-session)
  # A Wayland session has Qt try its Wayland platform first; the X display it falls back to
  # is still the one named as the cause.
  run XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME --
  expect_status 1; expect_no_stdout; expect_one_line ":$stale"
  ;;
unknown-platform)
  run -- -platform teletype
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
