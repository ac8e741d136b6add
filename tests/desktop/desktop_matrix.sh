#!/usr/bin/env bash
# Runs the built program under real desktops and checks its windows as a user sees them:
# Xvfb with xfwm4, openbox, metacity, and GNOME's and KDE's own window managers (mutter,
# kwin_x11); weston, mutter and kwin_wayland nested in Xvfb (the program on Wayland).
#
#   bash tests/desktop/desktop_matrix.sh PROGRAM [DESKTOP...]
#
# PROGRAM is the built meandrolith; meandrolith-cli is taken from beside it to write a maze
# larger than the screen. Without DESKTOP, all eight run. Prints a PASS or FAIL line per
# desktop and exits non-zero when one failed. DESKTOP_MATRIX_KEEP=DIR keeps the logs and the
# screenshots of failures there; DESKTOP_MATRIX_VERBOSE=1 tells what it sees. Builds nothing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

all=(xfwm4 openbox metacity mutter-x11 kwin_x11 weston mutter-wayland kwin_wayland)
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PROGRAM [${all[*]}]..." >&2
  exit 2
fi
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
cli="$(dirname "$program")/meandrolith-cli"
shift
desktops=("$@")
if [ ${#desktops[@]} -eq 0 ]; then desktops=("${all[@]}"); fi
if [ ! -x "$cli" ]; then
  echo "desktop matrix: $cli is missing (build the meandrolith-cli target)" >&2
  exit 2
fi
tools=(Xvfb xdotool xwininfo xprop import dbus-daemon python3)
for desktop in "${desktops[@]}"; do
  case "$desktop" in
    xfwm4 | openbox | metacity | kwin_x11 | weston | kwin_wayland) tools+=("$desktop") ;;
    mutter-x11 | mutter-wayland) tools+=(mutter) ;;
    *)
      echo "desktop matrix: unknown desktop « $desktop » (${all[*]})" >&2
      exit 2
      ;;
  esac
done
source "$here/../../scripts/sandbox.sh"
require_tools "desktop matrix" "${tools[@]}"

# A home, XDG folders and a temporary folder of this run's own: the program keeps settings,
# and the window managers and the bus keep state, in them.
open_sandbox desktops "${DESKTOP_MATRIX_KEEP:-}"
# The checks read the program's French captions: the language the C locale gives.
export LANG=C.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE=

# Larger than the 1600 x 1000 screen at one pixel per cell, so the window must be fitted.
maze="$sandbox/work/grand.mndr"
if ! "$cli" generate --cells 2400x1600 --seed 7 -o "$maze" >"$sandbox/work/cli.log" 2>&1; then
  echo "desktop matrix: meandrolith-cli could not write the big maze:" >&2
  cat "$sandbox/work/cli.log" >&2
  exit 1
fi

failed=0
start_all=$SECONDS
for desktop in "${desktops[@]}"; do
  work="$sandbox/work/$desktop"
  mkdir -p "$work"
  started=$SECONDS
  if run_child python3 "$here/desktop_check.py" "$desktop" --program "$program" \
    --maze "$maze" --work "$work" ${DESKTOP_MATRIX_VERBOSE:+--verbose}; then
    echo "PASS $desktop ($((SECONDS - started)) s)"
  else
    echo "FAIL $desktop ($((SECONDS - started)) s)"
    failed=1
  fi
done
echo "desktop matrix: ${#desktops[@]} desktops in $((SECONDS - start_all)) s"
exit "$failed"
