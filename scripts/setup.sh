#!/usr/bin/env bash
# Installs what building, running and testing Meandrolith need, from Debian's packages
# (the same names on Debian 12 and 13). Only the packages that are missing are installed.
#
# MEANDROLITH_SETUP_NO_DESKTOPS=1 leaves out what only the desktop matrix, the screen
# reader test and CI's Debian 13 check need (CI sets it inside that Debian 13).
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format
  libclang-rt-dev # the sanitizer and fuzzer runtime of the installed clang
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxkbcommon-dev
  fonts-liberation imagemagick xvfb xauth
  graphicsmagick # reads our PICT files back in the tests
  cups cups-client printer-driver-cups-pdf poppler-utils
  qt6-translations-l10n
  qt6-l10n-tools # lrelease builds the English translation; lupdate checks it is complete
  dpkg-dev file lintian desktop-file-utils appstream shared-mime-info gtk-update-icon-cache
  libglib2.0-bin
  zlib1g-dev librsvg2-bin
  libpng-dev # the command-line tool's palette PNGs
  libwebp-dev libgif-dev # the growth as an animated WebP or GIF
)

desktop_packages=(
  xdotool x11-utils dbus-x11 xfwm4 openbox metacity weston qt6-wayland
  mutter kwin-x11 kwin-wayland breeze # GNOME's and KDE's own, on X11 and on Wayland
  at-spi2-core python3-pyatspi
  # the screen reader the Orca scenario runs (tests/screenreader)
  orca speech-dispatcher
  debootstrap # CI's Debian 13 check
)

if [ "${MEANDROLITH_SETUP_NO_DESKTOPS:-0}" != 1 ]; then
  packages+=("${desktop_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
