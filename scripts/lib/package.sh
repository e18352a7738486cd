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

# kelvora_build_package: builds build-deb/kelvora_*.deb and its .changes.
kelvora_build_package() {
  local version
  version="$(dpkg-parsechangelog -l "$KELVORA_ROOT/debian/changelog" -S Version)"
  rm -rf "$KELVORA_DEB_DIR"
  local source="$KELVORA_DEB_DIR/kelvora-$version"
  mkdir -p "$source"
  kelvora_copy_tree "$source"
  (cd "$source" && DEB_BUILD_OPTIONS="parallel=$KELVORA_JOBS" dpkg-buildpackage -us -uc -b)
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

# kelvora_play_packaged_game ROOT: the hook for a whole game played through
# the real window of the unpacked game, offscreen, as an ordinary user with a
# read-only game folder, saving into the player's data folder. Not written yet.
kelvora_play_packaged_game() {
  echo "(no play-through of the packaged game in $1 yet)"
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
