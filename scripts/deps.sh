#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
#   KORVELLO_TEST_TOOLS=1  also the tools the test suite checks with
#   KORVELLO_FUZZ=1        also clang, with its sanitizer and fuzzer runtime, for
#                          the fuzz targets
#   KORVELLO_WINDOWS=1     also mingw-w64, Wine, GoogleTest's sources and Xvfb
#                          for the Windows program, and wixl for its installer
#   KORVELLO_BENCH=1       also the hashers the benchmark measures against
set -euo pipefail

# To build and run; xdg-utils opens the help page (/doc), libqt6svg6 draws the
# window's icon sharp at any scale; gettext, po4a and python3 make the
# translations' catalogues, pages and dialogs.
packages=(cmake g++ make pkg-config qt6-base-dev libgtest-dev diffutils strace xdg-utils
  libqt6svg6 gettext po4a python3)
if [[ "${KORVELLO_TEST_TOOLS:-0}" == 1 ]]; then
  # What the tests check the package and its documents with.
  packages+=(dpkg-dev file lintian appstream desktop-file-utils mandoc man-db
    e2fsprogs clang-format-14 xvfb qt6-gtk-platformtheme)
  # The window on Wayland: a headless compositor, and Qt's plugin for it.
  packages+=(weston qt6-wayland)
  # The program in other languages: the locales the tests start it in, Qt's
  # own texts, and fonts that hold Japanese and Chinese.
  packages+=(locales qt6-translations-l10n fonts-noto-cjk)
  # The file managers' items: the Nautilus extension's library, and the window
  # read through the accessibility bus on a D-Bus session of the test's own.
  packages+=(python3-nautilus gir1.2-atspi-2.0 at-spi2-core dbus-daemon x11-utils)
fi
if [[ "${KORVELLO_FUZZ:-0}" == 1 ]]; then
  # One version for the compiler and its runtime (CMakePresets.json names it).
  clang_version=14
  packages+=("clang-$clang_version" "libclang-rt-$clang_version-dev")
fi
if [[ "${KORVELLO_BENCH:-0}" == 1 ]]; then
  packages+=(xxhash b3sum util-linux)
fi
if [[ "${KORVELLO_WINDOWS:-0}" == 1 ]]; then
  packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 googletest xvfb wixl)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  # Told on standard error: standard output belongs to the program run after.
  echo "Installing: ${missing[*]}" >&2
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
    "${missing[@]}" >&2
fi

# The locales the tests run the program in, where the system lacks them.
if [[ "${KORVELLO_TEST_TOOLS:-0}" == 1 ]]; then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  for locale in de_DE fr_FR es_ES ja_JP zh_CN; do
    if ! locale -a 2>/dev/null | grep -qx "$locale.utf8"; then
      echo "Making the locale $locale.UTF-8" >&2
      $sudo localedef -i "$locale" -f UTF-8 "$locale.UTF-8" >&2
    fi
  done
fi
