#!/usr/bin/env bash
# Runs one test program with a home, XDG folders and a temporary folder of its own, all
# removed when it ends: tests never write into the real home (Qt's file dialogs keep their
# history in ~/.config/QtProject.conf) nor leave runtime folders behind.
set -u
sandbox="$(mktemp -d "${TMPDIR:-/tmp}/meandrolith-test.XXXXXX")" || exit 1
child=""
cleanup() {
  if [ -n "$child" ]; then kill "$child" 2>/dev/null; wait "$child" 2>/dev/null; fi
  rm -rf "$sandbox"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

source "$(dirname "$0")/../scripts/sandbox.sh"
enter_sandbox "$sandbox"

"$@" &
child=$!
wait "$child"
status=$?
child=""
exit "$status"
