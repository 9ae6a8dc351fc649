#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installed game, as a player's desktop and package manager see it.
#
#   check-install.sh stage     BUILD STAGE           install BUILD into STAGE (a DESTDIR, prefix /usr)
#   check-install.sh tree      STAGE ID FILE...      STAGE holds exactly FILE... and they fit together
#   check-install.sh validate  STAGE ID              the desktop entry and the AppStream metainfo pass
#   check-install.sh manpage   STAGE                 the man page reads cleanly and names what it must
#   check-install.sh agree     SOURCE STAGE VERSION HOMEPAGE PROGRAM
#                                                    every place that names the version, the release,
#                                                    the homepage and the maintainer says the same
#   check-install.sh deb       SOURCE OUT FILE...    the checkout builds as a Debian package that holds
#                                                    exactly FILE... and passes lintian
#   check-install.sh nocheck   SOURCE                debian/rules builds and runs the tests, and neither
#                                                    with nocheck as a build option or a build profile
#   check-install.sh autopkgtest SOURCE DEBS OUT     the package's own tests (debian/tests) pass on the
#                                                    package in DEBS (where deb left it), installed in a
#                                                    throwaway Debian root made in OUT
#   check-install.sh copyright SOURCE                debian/copyright gives each file the licence REUSE
#                                                    finds for it
#   check-install.sh alone     SOURCE OUT            the game alone builds in Release without a warning,
#                                                    with the test suite off and no test tool to be found
#   check-install.sh window-class ENTRY WALK NAMES   every window the walk (tests/e2e/play --walk) saw has the WM_CLASS the
#                                                    menu entry names, and the desktop file name NAMES
#                                                    prints is the entry's
#   check-install.sh packages  SOURCE WALK MODULE    scripts/play installs what the game needs to run: the
#                                                    package's own Depends, and the packages of what the
#                                                    game loaded in WALK and the print module links
#
# FILEs are relative to the prefix (bin/zapzorro, share/applications/...).
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2; scripts/test installs it)"; }

# Prints the expected list and the actual one side by side when they differ.
same_files() {  # what expected-file actual-file
  if ! diff -u "$2" "$3" >&2; then fail "$1 does not hold the expected files (- expected, + found)"; fi
}

# The value of FIELD in the first stanza of a Debian control file (comments aside).
control_field() {  # file field
  awk -v field="$2" '/^#/ { next } /^$/ { if (seen) exit; next } { seen = 1 }
    index($0, field ":") == 1 { sub(/^[^:]*:[ \t]*/, ""); print; exit }' "$1"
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
  program=$(printf '%s\n' "$@" | grep '/zapzorro$' | head -n1)
  [ -x "$stage/usr/$program" ] || fail "/usr/$program is not executable"
  file -b "$stage/usr/$program" | grep -q '^ELF .* executable' || fail "/usr/$program is not a program: $(file -b "$stage/usr/$program")"

  # The menu runs and draws what the entry names: the program by its full name, as installed,
  # and an icon at every size, each PNG as large as its folder says; the AppStream description
  # points at this very entry.
  entry="$stage/usr/share/applications/$id.desktop"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ "$exec_line" = "/usr/$program" ] || fail "the menu entry runs '$exec_line', not the installed /usr/$program"
  icon_name=$(sed -n 's/^Icon=//p' "$entry")
  [ "$icon_name" = "$id" ] || fail "the menu entry shows icon '$icon_name', not $id"
  icons="$stage/usr/share/icons/hicolor"
  [ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon $id.svg under hicolor"
  pngs=0
  for png in "$icons"/*/apps/"$id".png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    file -b "$png" | grep -q "^PNG image data, ${size/x/ x }," || fail "$png is not a $size PNG: $(file -b "$png")"
    pngs=$((pngs + 1))
  done
  [ "$pngs" -ge 8 ] || fail "only $pngs PNG sizes of the icon are installed"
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
  # desktop-file-validate fails on errors only; its warnings and hints count here too.
  report=$(desktop-file-validate "$stage/usr/share/applications/$id.desktop" 2>&1) || true
  [ -z "$report" ] || fail "desktop-file-validate: $report"
  # appstreamcli fails on errors and warnings; it says what it found beneath them.
  appstreamcli validate --pedantic --no-net --explain "$stage/usr/share/metainfo/$id.metainfo.xml"
  # The tree check also finds the desktop entry the metainfo launches, and the icons.
  appstreamcli validate-tree --pedantic --no-net "$stage"
  ;;

manpage)
  stage=$1
  need lexgrog man-db
  page="$stage/usr/share/man/man6/zapzorro.6"
  # How apropos and whatis read the page: its name and one line on what it is.
  whatis=$(lexgrog "$page") || fail "lexgrog cannot read the NAME section: $whatis"
  echo "$whatis"
  grep -q '"zapzorro - ' <<<"$whatis" || fail "the NAME section does not describe zapzorro: $whatis"
  # As lintian checks pages: any word from groff or man is a fault in the page.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)
  for words in 'Alt+B' 'Alt+K' 'Alt+A' '--help' '--version' 'PDF' 'FILES' 'EXIT STATUS'; do
    grep -qF -- "$words" <<<"$text" || fail "the man page does not mention $words"
  done
  ;;

agree)
  source=$1 stage=$2 version=$3 homepage=$4 program=$5
  need dpkg-parsechangelog dpkg-dev
  changelog="$source/debian/changelog" control="$source/debian/control"
  metainfo=$(echo "$stage"/usr/share/metainfo/*.metainfo.xml)
  same() {  # what expected found
    [ "$2" = "$3" ] || fail "$1 is '$3', not '$2'"
    echo "ok: $1 is '$3'"
  }
  same "the Debian package's version" "$version" "$(dpkg-parsechangelog -l "$changelog" -S Version)"
  release=$(sed -n 's|.*<release version="\([^"]*\)" date="\([^"]*\)".*|\1 \2|p' "$metainfo" | head -n1)
  same "the AppStream release" "$version $(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)" "$release"
  same "the man page's version" "zapzorro $version" \
    "$(sed -n 's/^\.TH [^ ]* [^ ]* [^ ]* "\([^"]*\)".*/\1/p' "$stage/usr/share/man/man6/zapzorro.6")"
  same "what --version prints" "zapzorro $version" "$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version)"
  same "the Debian package's homepage" "$homepage" "$(control_field "$control" Homepage)"
  same "the source named in debian/copyright" "$homepage" "$(control_field "$source/debian/copyright" Source)"
  same "the AppStream homepage" "$homepage" "$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")"
  same "the release's maintainer" "$(control_field "$control" Maintainer)" "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)"
  ;;

deb)
  source=$1 out=$2; shift 2
  need dpkg-buildpackage dpkg-dev
  need dh debhelper
  need lintian lintian
  rm -rf "$out"
  mkdir -p "$out"
  if [ "$(id -u)" -eq 0 ] && PATH=$PATH:/usr/sbin:/sbin command -v debootstrap >/dev/null; then
    # As a Debian build daemon builds it: in a freshly made root of this machine's release
    # with nothing in it but the minimal system, build-essential and the Build-Depends, as a
    # user of its own, in no locale. The rules' and the windows' tests run in the build and
    # must pass there too, with no X server, print server or root.
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "building the package in a fresh $release root"
    "$source/scripts/debian-root" run "$release" --copy "$source:/build/zapzorro" --bind "$out:/out" -- \
      env DEB_BUILD_OPTIONS="parallel=${PARALLEL:-4}" sh -euc '
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q
        apt-get install -y -q --no-install-recommends build-essential
        cd /build/zapzorro
        apt-get build-dep -y -q ./
        useradd --home-dir /build builder
        chown -R builder:builder /build
        setpriv --reuid builder --regid builder --clear-groups \
          env -u LANG -u LC_ALL HOME=/build dpkg-buildpackage -us -uc -b
        cp /build/*.deb /build/*.buildinfo /build/*.changes /out/' >"$out/build.log" 2>&1 \
      || { tail -n 60 "$out/build.log" >&2; fail "dpkg-buildpackage could not build the package in a $release root (log: $out/build.log)"; }
  else
    # A copy of the checkout, as a fresh clone has it: the package is built from nothing but
    # the source, and its build and its files (written beside the copy) stay in OUT. With
    # its tests, as a build daemon builds it; without root, on this machine as it is.
    "$source/scripts/debian-root" checkout "$source" "$out/zapzorro"
    (cd "$out/zapzorro" &&
      DEB_BUILD_OPTIONS="parallel=${PARALLEL:-4}" dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 \
      || { tail -n 60 "$out/build.log" >&2; fail "dpkg-buildpackage could not build the package (log: $out/build.log)"; }
  fi
  grep -E '^[0-9]+% tests passed, 0 tests failed out of [1-9]' "$out/build.log" \
    || fail "the package build ran no tests (log: $out/build.log)"
  # The package is built with Debian's own flags, which are not the test build's: a warning
  # here is one the test build never shows.
  if grep -E 'warning:|CMake Warning' "$out/build.log" >&2; then fail "the package build warns (log: $out/build.log)"; fi
  deb=$(echo "$out"/zapzorro_*.deb)
  [ -f "$deb" ] || fail "dpkg-buildpackage made no zapzorro .deb: $(ls "$out")"
  echo "built $(basename "$deb")"

  # Every tag, pedantic and experimental ones too, is shown. Errors and warnings fail, and so
  # does information that no override in debian/ accepts with its reason.
  status=0
  lintian --pedantic --display-info --display-experimental --fail-on error,warning,info "$deb" >"$out/lintian.log" 2>&1 \
    || status=$?
  grep -v 'running with root privileges is not recommended' "$out/lintian.log" || echo "lintian: no tags"
  [ "$status" -eq 0 ] || fail "lintian finds errors, warnings or information in the package (exit $status)"

  # Debian's hardening, bindnow among it, as the program was linked.
  dpkg-deb -x "$deb" "$out/unpacked"
  dynamic=$(readelf -d "$out/unpacked/usr/games/zapzorro")
  grep -q 'BIND_NOW' <<<"$dynamic" || fail "the program is not linked with -z now"
  grep -q 'Flags:.*PIE' <<<"$dynamic" || fail "the program is not position-independent"
  readelf -l "$out/unpacked/usr/games/zapzorro" | grep -q GNU_RELRO || fail "the program has no read-only relocations"

  # The files of the install, with the program where Debian keeps games and the man page
  # compressed, and the package's own copyright and changelog.
  # (Its private libraries, the print module, in the architecture's own lib folder.)
  multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  printf '/usr/%s\n' "$@" | sed -e 's|^/usr/bin/|/usr/games/|' -e 's|/man/\(.*\)$|/man/\1.gz|' \
    -e "s|^/usr/lib/zapzorro/|/usr/lib/$multiarch/zapzorro/|" >"$out/expected"
  printf '%s\n' /usr/share/doc/zapzorro/copyright /usr/share/doc/zapzorro/changelog.gz >>"$out/expected"
  sort -o "$out/expected" "$out/expected"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$out/found"
  same_files "the package" "$out/expected" "$out/found"

  # The packaged game finds its print module: the folder it looks in, from its own, is where
  # the package puts the module. (Its paths are Qt strings, kept in UTF-16.)
  need strings binutils
  module_dir=/usr/lib/$multiarch/zapzorro
  module_from_games=$(realpath -m --relative-to=/usr/games "$module_dir")
  game_strings=$(strings -e l "$out/unpacked/usr/games/zapzorro")
  grep -qxF "$module_from_games" <<<"$game_strings" \
    || fail "the packaged game does not look for its print module in $module_dir ($module_from_games from /usr/games)"
  grep -qxF "$(basename "$(echo "$out/unpacked$module_dir"/*.so)")" <<<"$game_strings" \
    || fail "the packaged game looks for a print module by another name than the one in $module_dir"
  echo "ok: the packaged game looks for its print module in $module_dir"

  [ "$(dpkg-deb -f "$deb" Package)" = zapzorro ] || fail "the package is not called zapzorro"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not filed under games"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "the package is not for this architecture"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  # A package named in Depends, alone or as one of alternatives.
  depends_on() { grep -Eq "(^|, |\| )$1( |,|$)" <<<"$depends"; }
  # The libraries the program links, from dh_shlibdeps (with the "t64" that Debian 13 added
  # to the names of libraries whose ABI took a 64-bit time_t).
  for package in libc6 'libqt6core6(t64)?' libqt6widgets6; do
    depends_on "$package" || fail "the package does not depend on $package, which the program links"
  done
  # What the game loads at run time, out of dh_shlibdeps' sight, by the package that holds it
  # on this system: the xcb platform plugin and its keyboard input, Qt's SVG image plugin
  # (loaded once the file dialog is up), CUPS, which the game's print module links, and the
  # fonts that stand in for "MS Sans Serif".
  plugins=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins
  for file in "$plugins/platforms/libqxcb.so" "$plugins/platforminputcontexts/libcomposeplatforminputcontextplugin.so" \
              "$plugins/imageformats/libqsvg.so" \
              "/usr/lib/$multiarch/libcups.so.2" \
              "$(fc-match -f '%{file}' 'Liberation Sans')" "$(fc-match -f '%{file}' 'DejaVu Sans')"; do
    holder=$(dpkg -S "$(realpath "$file")" | sed 's/:.*//; s/, .*//')
    depends_on "$holder" || fail "the package does not depend on $holder, which holds $file"
    echo "ok: $file is in $holder"
  done
  ;;

nocheck)
  source=$1
  need make make
  # What debian/rules would run to configure and to test, without running it.
  rules() { (cd "$source" && env "$@" make -s -n -f debian/rules override_dh_auto_configure override_dh_auto_test); }
  for setting in DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck; do
    commands=$(rules "$setting")
    grep -q -- '-DBUILD_TESTING=OFF' <<<"$commands" || fail "with $setting the tests are built: $commands"
    ! grep -q '^dh_auto_test' <<<"$commands" || fail "with $setting the tests are run: $commands"
    echo "ok: with $setting no test is built or run"
  done
  commands=$(rules DEB_BUILD_OPTIONS= DEB_BUILD_PROFILES=)
  grep -q -- '-DBUILD_TESTING=ON -DZAPZORRO_SYSTEM_TESTS=OFF' <<<"$commands" \
    || fail "a plain build does not build the tests that need nothing but the build: $commands"
  grep -q '^dh_auto_test' <<<"$commands" || fail "a plain build runs no tests: $commands"
  echo "ok: a plain build builds and runs the tests that need nothing but the build"
  ;;

autopkgtest)
  source=$1 deb=$(echo "$2"/zapzorro_*.deb) out=$3
  # A root of its own to install the package in, and chroot to enter it, need root; and so
  # debootstrap is where root finds it, in /usr/sbin.
  [ "$(id -u)" -eq 0 ] || { echo "SKIPPED: the package's own tests need root for a Debian root of their own" >&2; exit 77; }
  PATH=$PATH:/usr/sbin:/sbin
  need autopkgtest autopkgtest
  need debootstrap debootstrap
  [ -f "$deb" ] || fail "no package $deb to test"
  root="$out/root"
  # The root goes with the run: the next run makes a new one, and nothing stays outside OUT.
  # Never into a file system mounted in it (a /proc that a broken debootstrap left there).
  rm -rf --one-file-system "$out"
  mkdir -p "$out"
  trap 'umount "$root/var/cache/apt/archives" "$root/proc" 2>/dev/null || true; rm -rf --one-file-system "$root"' EXIT

  # The machine's own release, from the package registry it is set up with, with that
  # registry's updates: the package was built against those. (The minimal system is made
  # once and kept in build/roots, with the packages downloaded into it.)
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  started=$SECONDS
  archives=$("$source/scripts/debian-root" copy "$release" "$root") || fail "no $release root to test in"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  echo "made a $release root in $((SECONDS - started)) s"

  # A copy of the source as a fresh clone has it: the tests and the scripts they share with
  # the suite, without the builds.
  "$source/scripts/debian-root" checkout "$source" "$out/source"

  # The root gets /proc for the game and the kept downloads, in a mount namespace of its own
  # that takes the mounts with it when the run ends. In a plain chroot, / is no mount point
  # and its propagation cannot be set: there the mounts are left as they come, and taken down
  # at the end.
  propagation=private
  mountpoint -q / || propagation=unchanged
  started=$SECONDS
  status=0
  unshare --mount --propagation "$propagation" -- sh -c '
    root=$1 archives=$2; shift 2
    mount -t proc proc "$root/proc" && mount --bind "$archives" "$root/var/cache/apt/archives" &&
      chroot "$root" apt-get update -q && exec "$@"' sh "$root" "$archives" \
    autopkgtest --no-built-binaries --output-dir "$out/results" "$deb" "$out/source" -- chroot "$root" \
    >"$out/autopkgtest.log" 2>&1 || status=$?
  echo "ran the package's own tests in $((SECONDS - started)) s"
  cat "$out/results/summary" 2>/dev/null || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$out/autopkgtest.log" >&2
    for stderr in "$out"/results/*-stderr; do
      [ -s "$stderr" ] && { echo "--- $(basename "$stderr"):"; cat "$stderr"; } >&2
    done
    fail "autopkgtest ended with status $status (log: $out/autopkgtest.log; the tests' pictures in $out/results/artifacts)"
  fi
  ;;

copyright)
  source=$1
  need reuse reuse
  copyright="$source/debian/copyright"
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" \
    || fail "debian/copyright is not in the machine-readable format"
  # Each Files stanza as "pattern<TAB>licence" lines, in order: the last match wins.
  stanzas=$(awk '
    /^Files:/ { sub(/^Files:[ \t]*/, ""); files = $0; infiles = 1; next }
    infiles && /^[ \t]/ { files = files " " $0; next }
    { infiles = 0 }
    /^License:/ && files != "" { sub(/^License:[ \t]*/, ""); n = split(files, p, /[ \t]+/)
      for (i = 1; i <= n; i++) if (p[i] != "") print p[i] "\t" $0
      files = "" }
    /^$/ { files = "" }' "$copyright")
  [ -n "$stanzas" ] || fail "debian/copyright has no Files stanzas"
  checked=0
  while IFS=$'\t' read -r file licence; do
    given=
    while IFS=$'\t' read -r pattern stanza_licence; do
      # shellcheck disable=SC2053  # the pattern is a glob on purpose, "*" crossing "/" as there
      [[ $file == $pattern ]] && given=$stanza_licence
    done <<<"$stanzas"
    [ "$given" = "$licence" ] || fail "debian/copyright gives $file '${given:-no licence}', REUSE finds '$licence'"
    checked=$((checked + 1))
  done < <(cd "$source" && reuse spdx | awk '
    /^FileName:/ { sub(/^FileName: \.\//, ""); file = $0 }
    /^LicenseInfoInFile:/ { sub(/^LicenseInfoInFile: /, ""); print file "\t" $0 }')
  [ "$checked" -gt 0 ] || fail "reuse names no files"
  echo "ok: $checked files under the same licence in debian/copyright and for REUSE"
  ;;

alone)
  source=$1 out=$2
  rm -rf "$out"
  # As the README's commands build it, optimised, and as if GoogleTest, Google Benchmark and
  # Qt Test were not installed. A warning from GCC at -O3 is a warning too.
  cmake -S "$source" -B "$out" --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$out.log" 2>&1 \
    || { cat "$out.log" >&2; fail "the game does not configure without the test tools"; }
  cmake --build "$out" --parallel "${PARALLEL:-4}" >>"$out.log" 2>&1 \
    || { tail -n 60 "$out.log" >&2; fail "the game does not build without the test tools (log: $out.log)"; }
  if grep -E -A3 'warning:|CMake Warning' "$out.log" >&2; then fail "the build warns (log: $out.log)"; fi
  [ -x "$out/app/zapzorro" ] || fail "the build made no program"
  [ ! -e "$out/CTestTestfile.cmake" ] || fail "tests are configured with BUILD_TESTING off"
  ;;

window-class)
  # The desktop ties a window to its menu entry, and so to its name and icon in the dock and
  # the task bar: on X11 by the WM_CLASS that the entry's StartupWMClass names, on Wayland by
  # the app id, which Qt takes from the desktop file name.
  entry=$1 walk=$2 names=$3
  wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ -n "$wm_class" ] || fail "the menu entry names no StartupWMClass"
  seen=0
  while IFS=$'\t' read -r caption classes; do
    # WM_CLASS is the instance and then the class; the class is the one matched.
    class=$(sed -n 's/^"[^"]*", "\([^"]*\)"$/\1/p' <<<"$classes")
    [ "$class" = "$wm_class" ] || fail "the window \"$caption\" has WM_CLASS $classes, not the class '$wm_class' the menu entry names"
    echo "ok: \"$caption\" has WM_CLASS $classes"
    seen=$((seen + 1))
  done <"$walk/windows"
  [ "$seen" -eq 4 ] || fail "the walk saw $seen windows, not the game's four"
  id=$(basename "$entry" .desktop)
  file_name=$(QT_QPA_PLATFORM=offscreen "$names")
  [ "$file_name" = "$id" ] || fail "the game's desktop file name (its Wayland app id) is '$file_name', not '$id'"
  echo "ok: the desktop file name is '$file_name'"
  ;;

packages)
  # A fresh machine set up with scripts/play runs the game as the Debian package would: the
  # packages it installs, with all they depend on, hold the package's own Depends (what the
  # game loads out of dh_shlibdeps' sight), and every library and font the game loaded while
  # it was played, and every library the print module links.
  source=$1 walk=$2 module=$3
  need apt-cache apt
  need dpkg-query dpkg
  # shellcheck source=/dev/null
  . "$source/scripts/packages"
  # Each entry by the name this release gives it.
  mapfile -t play_packages < <("$source/scripts/install-packages" --names "${PLAY_PACKAGES[@]}")
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances "${play_packages[@]}" 2>/dev/null | sed -n 's/^\([a-z0-9][^ :]*\)\(:[a-z0-9]*\)\{0,1\}$/\1/p' |
    sort -u >"$walk/play-closure"
  for package in "${play_packages[@]}"; do
    grep -qx -- "$package" "$walk/play-closure" || fail "apt knows nothing of $package, which scripts/packages lists"
  done
  # The package's Depends that it names itself, versions and substitutions aside; of
  # alternatives, whichever this release has ("a | b" stands for both, a line each).
  awk '/^#/ { next } /^Package: zapzorro$/ { binary = 1; next } /^Package:/ { binary = 0 }
    binary && /^Depends:/ { depends = 1; sub(/^Depends:/, ""); print; next }
    binary && depends && /^[ \t]/ { print; next } { depends = 0 }' "$source/debian/control" |
    tr ',' '\n' | sed 's/([^)]*)//g; s/^[ \t]*//; s/[ \t]*$//; s/[ \t]*|[ \t]*/|/g' | grep -v '^\$' | grep -v '^$' |
    sort -u >"$walk/depends"
  [ -s "$walk/depends" ] || fail "no Depends of the package zapzorro in debian/control"
  # The files: the libraries mapped (not the locale's data), the fonts read, the module's
  # libraries; then the package of each, in one question to dpkg for all, and again for those
  # it knows under /lib where the system has them under /usr/lib.
  # The buttons are drawn in the desktop's own default font, whichever the machine has (Noto
  # Sans where fonts-noto is installed, DejaVu Sans where not): its files are no need of the
  # game's. The captions' fonts, asked for by name, are.
  need fc-match fontconfig
  default_family=$(fc-match -f '%{family[0]}' sans-serif)
  fc-list -f '%{file}\n' "$default_family" | sort -u >"$walk/default-font"
  echo "the desktop's default font: $default_family"
  {
    grep '\.so[.0-9]*$' "$walk/loaded"
    grep '\.\(ttf\|otf\|ttc\|pfb\|pcf\.gz\)$' "$walk/opened" | sort -u | comm -23 - "$walk/default-font" || true
    ldd "$module" | sed -n 's/.* => \(\/[^ ]*\) .*/\1/p'
  } | sort -u >"$walk/files"
  owners() { xargs -r -d '\n' dpkg-query -S 2>/dev/null | sed -n 's/^\([^:, ]*\).*: \(\/[^ ]*\)$/\1\t\2/p' || true; }
  owners <"$walk/files" >"$walk/owners"
  cut -f2 "$walk/owners" | sort -u | comm -23 "$walk/files" - | while read -r file; do
    printf '%s\t%s\n' "$(readlink -f "$file")" "$file" "${file#/usr}" "$file"
  done | sort -u >"$walk/elsewhere"
  cut -f1 "$walk/elsewhere" | owners | sort -t $'\t' -k2,2 -u |
    join -t $'\t' -1 2 -2 1 -o 1.1,2.2 - <(sort -t $'\t' -k1,1 "$walk/elsewhere") >>"$walk/owners"
  # The build's own files and the sanitizers' belong to no package; Qt uses libXcursor for
  # the desktop's cursor theme when it is there, and X11's own cursors when it is not.
  grep -v -P '^(libasan\d*|libubsan\d*|liblsan\d*|libxcursor1)\t' "$walk/owners" | sort -u >"$walk/needed"
  missing=$( {
    while read -r alternatives; do
      tr '|' '\n' <<<"$alternatives" | grep -qxF -f - "$walk/play-closure" || echo "${alternatives//|/ or } (debian/control's Depends)"
    done <"$walk/depends"
    while IFS=$'\t' read -r package file; do grep -qx -- "$package" "$walk/play-closure" || echo "$package ($file)"; done <"$walk/needed"
  } | sort -u)
  [ -z "$missing" ] || fail "scripts/play does not install what the game needs to run:
$missing"
  echo "ok: scripts/play installs the package's Depends ($(tr '\n' ' ' <"$walk/depends")) and the $(cut -f1 "$walk/needed" | sort -u | wc -l) packages of what the game loaded"
  ;;

*)
  fail "unknown check '$mode'"
  ;;
esac
echo "ok: $mode"
