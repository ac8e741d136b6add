#!/usr/bin/env bash
# Takes the README's screenshots again with the real program on real desktops: GNOME's window
# manager on a virtual X display, and GNOME's compositor on Wayland (docs/*.png).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build-shots" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DMEANDROLITH_BENCH=OFF >/dev/null
cmake --build "$top/build-shots" --target meandrolith meandrolith-cli
# A home of its own, so that nothing of the user's desktop settings shows; French captions.
sandbox="$(mktemp -d "${TMPDIR:-/tmp}/meandrolith-shots.XXXXXX")"
trap 'rm -rf "$sandbox"' EXIT
source "$top/scripts/sandbox.sh"
enter_sandbox "$sandbox"
export LANG=C.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE=
python3 "$top/scripts/screenshots.py" "$top/build-shots/meandrolith" "$top/docs"
