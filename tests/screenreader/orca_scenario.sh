#!/usr/bin/env bash
# Runs the built program with the Orca screen reader on an X11 display and checks what Orca
# says while a blind user plays a small maze to its exit, draws a maze and stops another,
# shows and hides the solution and opens and closes the settings drawer (orca_check.py).
#
#   bash tests/screenreader/orca_scenario.sh PROGRAM
#
# PROGRAM is the built meandrolith; meandrolith-cli is taken from beside it to write the small
# maze. Prints a PASS or FAIL line; a run that takes more than two minutes fails.
# ORCA_SCENARIO_KEEP=DIR keeps Orca's debug log and the other logs there;
# ORCA_SCENARIO_VERBOSE=1 prints each step and every sentence Orca said. Builds nothing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PROGRAM" >&2
  exit 2
fi
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
if [ ! -x "$(dirname "$program")/meandrolith-cli" ]; then
  echo "orca scenario: meandrolith-cli is missing beside $program (build its target)" >&2
  exit 2
fi
source "$here/../../scripts/sandbox.sh"
require_tools "orca scenario" Xvfb xdotool xprop dbus-daemon dbus-send metacity orca python3 timeout

# A home, XDG folders and a temporary folder of this run's own: Orca, the bus and the
# program keep their state there.
open_sandbox orca "${ORCA_SCENARIO_KEEP:-}"

started=$SECONDS
# The checker ends its processes when it is told to; past two minutes it is.
status=0
run_child timeout --signal=TERM --kill-after=10 120 python3 "$here/orca_check.py" \
  --program "$program" --work "$sandbox/work" ${ORCA_SCENARIO_VERBOSE:+--verbose} || status=$?
if [ "$status" -eq 0 ]; then
  echo "PASS orca ($((SECONDS - started)) s)"
  exit 0
fi
if [ "$status" -eq 124 ] || [ "$status" -eq 143 ]; then
  echo "  orca: the scenario took more than two minutes"
fi
echo "FAIL orca ($((SECONDS - started)) s)"
exit 1
