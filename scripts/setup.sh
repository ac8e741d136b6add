#!/usr/bin/env bash
# Installs what building, running and testing Meandrolith need, from Debian's packages.
# Only the packages that are missing are installed.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxkbcommon-dev
  fonts-liberation imagemagick xvfb xauth
  cups cups-client printer-driver-cups-pdf poppler-utils
  qt6-translations-l10n
  qt6-l10n-tools # lrelease builds the English translation; lupdate checks it is complete
  dpkg-dev file lintian desktop-file-utils appstream shared-mime-info gtk-update-icon-cache
  libglib2.0-bin
  zlib1g-dev librsvg2-bin
  libpng-dev # the command-line tool's palette PNGs
  graphicsmagick # the tests read those PNGs back with a decoder of their own
  libwebp-dev libgif-dev # the growth as an animated WebP or GIF
  xdotool x11-utils dbus-x11 xfwm4 openbox metacity weston qt6-wayland
  at-spi2-core python3-pyatspi
  # the screen reader the Orca scenario runs (tests/screenreader)
  orca speech-dispatcher
)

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
