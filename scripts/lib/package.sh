# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, for scripts/test (sourced after common.sh): built from
# a copy of the tree in build-deb/, so that nothing of the build lands in the
# tree or beside it, then checked: its files, its dependencies, lintian, and
# the unpacked game.

KELVORA_DEB_DIR="$KELVORA_ROOT/build-deb"

# Every file the package installs (directories aside), links with their target.
kelvora_expected_package_files() {
  local size
  cat <<'EOF'
./usr/games/kelvora -> ../lib/games/kelvora/kelvora
./usr/lib/games/kelvora/home/index.html
./usr/lib/games/kelvora/kelvora
./usr/share/applications/org.kelvora.Kelvora.desktop
./usr/share/doc/kelvora/changelog.gz
./usr/share/doc/kelvora/copyright
./usr/share/lintian/overrides/kelvora
./usr/share/man/man6/kelvora.6.gz
./usr/share/metainfo/org.kelvora.Kelvora.metainfo.xml
EOF
  for size in 16 32 48 64 128 256; do
    echo "./usr/share/icons/hicolor/${size}x${size}/apps/org.kelvora.Kelvora.png"
  done
  echo "./usr/share/icons/hicolor/scalable/apps/org.kelvora.Kelvora.svg"
}

# What the game needs besides the libraries it links: its fonts and Qt's
# Japanese button texts.
KELVORA_PACKAGE_DEPENDS=(fonts-vlgothic fonts-reggae qt6-translations-l10n)

# kelvora_copy_tree DEST: the tree's own files (tracked, or new and not
# ignored), without any build folder.
kelvora_copy_tree() {
  local dest="$1"
  if git -C "$KELVORA_ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$KELVORA_ROOT" && git ls-files -z --cached --others --exclude-standard |
      tar --null --files-from=- --ignore-failed-read -cf -) | tar -C "$dest" -xf -
  else
    tar -C "$KELVORA_ROOT" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$dest" -xf -
  fi
}

# kelvora_build_package: builds build-deb/kelvora_*.deb and its .changes,
# with the core's tests run by the package build (build-deb/build.log).
kelvora_build_package() {
  local version
  version="$(dpkg-parsechangelog -l "$KELVORA_ROOT/debian/changelog" -S Version)"
  rm -rf "$KELVORA_DEB_DIR"
  local source="$KELVORA_DEB_DIR/kelvora-$version"
  mkdir -p "$source"
  kelvora_copy_tree "$source"
  local log="$KELVORA_DEB_DIR/build.log"
  local status=0
  (cd "$source" && DEB_BUILD_OPTIONS="parallel=$KELVORA_JOBS" dpkg-buildpackage -us -uc -b) \
    >"$log" 2>&1 || status=$?
  grep -E '^(   dh_auto_test|[0-9]+% tests passed|dpkg-deb: building)' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 100 "$log"
    echo "The package build failed (its whole log: $log)"
    return 1
  fi
  if ! grep -Eq '^100% tests passed, 0 tests failed out of [1-9]' "$log"; then
    echo "The package build ran none of the core's tests (its log: $log)"
    return 1
  fi
}

kelvora_package_deb() {
  ls "$KELVORA_DEB_DIR"/kelvora_*.deb
}

kelvora_package_changes() {
  ls "$KELVORA_DEB_DIR"/kelvora_*.changes
}

# kelvora_check_package_files DEB: exactly the expected files, no others.
kelvora_check_package_files() {
  local deb="$1"
  local found
  found="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | sort)"
  if ! diff -u <(kelvora_expected_package_files | sort) <(echo "$found"); then
    echo "The package's files are not the expected ones (- expected, + found)"
    return 1
  fi
  echo "The package installs:"
  echo "$found" | sed 's/^/  /'
}

# kelvora_check_package_depends DEB: the fonts, the translations and the
# libraries found by dpkg-shlibdeps.
kelvora_check_package_depends() {
  local deb="$1"
  local depends
  depends="$(dpkg-deb -f "$deb" Depends)"
  echo "Depends: $depends"
  local pkg
  for pkg in "${KELVORA_PACKAGE_DEPENDS[@]}" libqt6widgets6 libfontconfig1; do
    if ! echo ", $depends," | grep -Eq "[ ,]$pkg[ ,(]"; then
      echo "The package does not depend on $pkg"
      return 1
    fi
  done
  if [ "$(dpkg-deb -f "$deb" Section)" != games ]; then
    echo "The package is not in the section games"
    return 1
  fi
}

# kelvora_lint_package CHANGES: lintian's findings, failing on an error.
kelvora_lint_package() {
  local changes="$1"
  echo "lintian $(basename "$changes"):"
  lintian --info --display-info --fail-on error "$changes"
}

# kelvora_unpack_package DEB DIR: the package's files unpacked under DIR; the
# link starts the program in the game's folder, whose libraries are all there,
# and the installed desktop files validate together.
kelvora_unpack_package() {
  local deb="$1"
  local root="$2"
  dpkg-deb -x "$deb" "$root"
  local program
  program="$(cd "$root/usr/games" && readlink -f kelvora)"
  if [ "$program" != "$(cd "$root" && pwd -P)/usr/lib/games/kelvora/kelvora" ] || [ ! -x "$program" ]; then
    echo "/usr/games/kelvora does not lead to the game's program: $program"
    return 1
  fi
  if ldd "$program" | grep -q 'not found'; then
    ldd "$program"
    echo "The game's program misses libraries"
    return 1
  fi
  desktop-file-validate "$root/usr/share/applications/org.kelvora.Kelvora.desktop"
  appstreamcli validate-tree --no-net "$root"
}

# The player of the packaged game: a Qt plugin built with the tests in build/,
# which the unpacked program loads to play through its own window.
kelvora_packaged_player_plugin() {
  local plugin="$KELVORA_ROOT/build/tests/package/generic/libkelvora_packaged_player.so"
  if [ ! -f "$plugin" ]; then
    kelvora_build "$KELVORA_ROOT/build" -DKELVORA_TESTS=ON -- --target kelvora_packaged_player >&2
  fi
  echo "$plugin"
}

# Ten records of RankingData.dat, each "score,name" given as printf text.
kelvora_ranking_records() {
  local record
  for record in "$@"; do
    printf '%s,"%b"\r\n' "${record%%,*}" "${record#*,}"
  done
}

# kelvora_play_packaged_game ROOT: the unpacked game installed for everyone,
# read-only and owned by root, with a ranking file put beside the program by
# whoever installed it; an ordinary user (nobody, when this runs as root)
# with a data folder not made yet starts it through /usr/games/kelvora,
# offscreen, and plays two whole games through the real window in real time:
# no piece clicked, so 0 points each, the name typed into the prompt, Yes to
# play on after the first and No after the second. The first game reads the
# file beside the program and saves the player's copy in
# $XDG_DATA_HOME/kelvora, which the second reads: the copy ends up with both
# entries, the second game's at the place announced to it, ahead of the first
# game's equal score, byte for byte; and nothing in the game's folder changed.
kelvora_play_packaged_game() {
  local root="$1"
  local plugin
  plugin="$(kelvora_packaged_player_plugin)"
  local scratch
  scratch="$(mktemp -d)"
  chmod 755 "$scratch"

  local game="$scratch/root/usr/lib/games/kelvora"
  cp -a "$root" "$scratch/root"
  kelvora_ranking_records 30,p1 20,p2 10,p3 5,p4 1,p5 -1,p6 -2,p7 -3,p8 -4,p9 -5,p10 >"$game/RankingData.dat"
  chmod -R a-w "$scratch/root"
  local before
  before="$(cd "$game" && find . -printf '%p %s %m\n' | sort && md5sum RankingData.dat)"

  mkdir -p "$scratch/plugins/generic"
  cp "$plugin" "$scratch/plugins/generic/"
  cp "$KELVORA_ROOT/tests/support/qt/offscreen_screen.json" "$scratch/"
  chmod -R a+rX "$scratch/plugins" "$scratch/offscreen_screen.json"

  # The player's own places; the data folder is left for the game to make.
  local player="$scratch/player"
  mkdir -p "$player/home" "$player/runtime"
  chmod 700 "$player/runtime"
  local as_player=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$player"
    as_player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  fi
  local log="$player/play.log"
  echo "Playing the unpacked game as $("${as_player[@]}" id -un), two games in real time (about two minutes)"
  local status=0
  "${as_player[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 \
    HOME="$player/home" XDG_DATA_HOME="$player/data" XDG_RUNTIME_DIR="$player/runtime" \
    QT_QPA_PLATFORM="offscreen:configfile=$scratch/offscreen_screen.json" \
    QT_PLUGIN_PATH="$scratch/plugins" QT_QPA_GENERIC_PLUGINS="kelvoraplayer:$log" \
    timeout 300 "$scratch/root/usr/games/kelvora" >"$scratch/output" 2>&1 || status=$?

  local problems=()
  [ "$status" -eq 0 ] || problems+=("the game ended with status $status")
  local prompt='dialog 二酸化炭素 | 第 6 位です。\r\n名前を入力してください。'
  [ "$(grep -cxF "$prompt" "$log" 2>/dev/null)" = 2 ] || problems+=("not two name prompts for 6th place")
  grep -qxF 'start 2' "$log" 2>/dev/null || problems+=("the second game did not start")
  grep -qxF 'program ends' "$log" 2>/dev/null || problems+=("the program did not end by itself")
  if grep -qF 'ランキングファイルの保存に失敗しました。' "$log" 2>/dev/null; then
    problems+=("a save failed")
  fi
  local copy="$player/data/kelvora/RankingData.dat"
  kelvora_ranking_records 30,p1 20,p2 10,p3 5,p4 1,p5 \
    '0,\x82\xCD\x82\xC8\x82\xB1' '0,\x83\x50\x83\x8B\x83\x7B\x83\x89' -1,p6 -2,p7 -3,p8 >"$scratch/expected"
  cmp "$scratch/expected" "$copy" || problems+=("the player's copy does not hold both games' entries")
  # The ranking file and the lock file its saves take, nothing else.
  [ "$(cd "$player/data/kelvora" 2>/dev/null && LC_ALL=C ls -A | tr '\n' ' ')" = '.RankingData.dat.lock RankingData.dat ' ] ||
    problems+=("the player's data folder holds more than the ranking file and its lock file")
  [ "$(stat -c %a "$player/data/kelvora" 2>/dev/null)" = 700 ] ||
    problems+=("the player's data folder is not the player's alone")
  [ "$(cd "$game" && find . -printf '%p %s %m\n' | sort && md5sum RankingData.dat)" = "$before" ] ||
    problems+=("the game's folder changed")

  if [ ${#problems[@]} -gt 0 ]; then
    printf 'The packaged game'\''s play-through failed: %s\n' "${problems[@]}"
    echo "-- its log:"
    cat "$log" 2>/dev/null || true
    echo "-- its output:"
    cat "$scratch/output"
    echo "-- the player's copy:"
    od -c "$copy" 2>/dev/null || true
    echo "(kept in $scratch)"
    return 1
  fi
  echo "Two games played through the packaged game's window; the player's copy holds:"
  sed 's/^/  /' "$copy" | iconv -f CP932 -t UTF-8 | tr -d '\r'
  chmod -R u+w "$scratch"
  rm -rf "$scratch"
}

# kelvora_test_package: all of the above.
kelvora_test_package() {
  kelvora_build_package
  local deb changes
  deb="$(kelvora_package_deb)"
  changes="$(kelvora_package_changes)"
  kelvora_check_package_files "$deb"
  kelvora_check_package_depends "$deb"
  kelvora_lint_package "$changes"
  local root="$KELVORA_DEB_DIR/unpacked"
  kelvora_unpack_package "$deb" "$root"
  kelvora_play_packaged_game "$root"
}
