#!/usr/bin/env bash
# Takes the README's screenshots again, on a virtual X display (Xvfb): docs/screenshot-*.png.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build-shots" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMEANDROLITH_BENCH=OFF \
  >/dev/null
cmake --build "$top/build-shots" --target meandrolith_screenshots
# A home of its own, so that nothing of the user's desktop settings shows.
sandbox="$(mktemp -d "${TMPDIR:-/tmp}/meandrolith-shots.XXXXXX")"
trap 'rm -rf "$sandbox"' EXIT
mkdir -m 700 "$sandbox/runtime"
HOME="$sandbox" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data" \
  XDG_CACHE_HOME="$sandbox/cache" XDG_RUNTIME_DIR="$sandbox/runtime" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" "$top/build-shots/tests/meandrolith_screenshots" "$top/docs"
