#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installed game, as a player's desktop and package manager see it.
#
#   check-install.sh stage    BUILD STAGE          install BUILD into STAGE (a DESTDIR, prefix /usr)
#   check-install.sh tree     STAGE ID FILE...     STAGE holds exactly FILE... and they fit together
#   check-install.sh validate STAGE ID             the desktop entry and the AppStream metainfo pass
#   check-install.sh deb      BUILD OUTDIR FILE... the Debian package holds exactly FILE... under /usr
#
# FILEs are relative to the prefix (bin/zapzorro, share/applications/...).
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2; scripts/test installs it)"; }

# Prints the expected list and the actual one side by side when they differ.
same_files() {  # what expected-file actual-file
  if ! diff -u "$2" "$3" >&2; then fail "$1 does not hold the expected files (- expected, + found)"; fi
}

mode=$1; shift
case $mode in
stage)
  build=$1 stage=$2
  rm -rf "$stage"
  DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
  ;;

tree)
  stage=$1 id=$2; shift 2
  printf '/usr/%s\n' "$@" | sort >"$stage.expected"
  (cd "$stage" && find . ! -type d | sed 's|^\.||' | sort) >"$stage.found"
  same_files "the install" "$stage.expected" "$stage.found"

  need file file
  program="$stage/usr/bin/zapzorro"
  [ -x "$program" ] || fail "$program is not executable"
  file -b "$program" | grep -q '^ELF .* executable' || fail "$program is not a program: $(file -b "$program")"

  # The menu runs and draws what the entry names: its command and icon must be installed, and
  # the AppStream description must point at this very entry.
  entry="$stage/usr/share/applications/$id.desktop"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$stage/usr/bin/$exec_name" ] || fail "the menu entry runs '$exec_name', which is not installed in bin"
  icon_name=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$stage/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] \
    || fail "the menu entry shows icon '$icon_name', which is not installed under hicolor/scalable/apps"
  grep -q '^Categories=.*Game;.*ArcadeGame;' "$entry" || fail "the menu entry is not filed under Game and ArcadeGame"
  metainfo="$stage/usr/share/metainfo/$id.metainfo.xml"
  grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo does not describe $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $id.desktop"
  ;;

validate)
  stage=$1 id=$2
  need desktop-file-validate desktop-file-utils
  need appstreamcli appstream
  desktop-file-validate "$stage/usr/share/applications/$id.desktop"
  appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml"
  # The tree check also finds the desktop entry the metainfo launches.
  appstreamcli validate-tree --no-net "$stage"
  ;;

deb)
  build=$1 out=$2; shift 2
  need dpkg-shlibdeps dpkg-dev
  rm -rf "$out"
  mkdir -p "$out"
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log" >&2; fail "cpack could not build the package"; }
  debs=("$out"/*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
  deb=${debs[0]}
  echo "built $(basename "$deb")"

  printf '/usr/%s\n' "$@" | sort >"$out/expected"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$out/found"
  same_files "the package" "$out/expected" "$out/found"

  [ "$(dpkg-deb -f "$deb" Package)" = zapzorro ] || fail "the package is not called zapzorro"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "the package is not for this architecture"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  # libqt6widgets6 and libqt6svg6 come only from reading the program's libraries; the rest are
  # loaded at run time, by Qt or, for libcups2, by the game when it prints.
  for package in libqt6widgets6 libc6 qt6-qpa-plugins libqt6svg6 libcups2 fonts-liberation2 fonts-dejavu-core; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package"
  done
  ;;

*)
  fail "unknown check '$mode'"
  ;;
esac
echo "ok: $mode"
