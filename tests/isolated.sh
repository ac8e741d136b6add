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

mkdir -p "$sandbox/home" "$sandbox/config" "$sandbox/data" "$sandbox/cache" "$sandbox/state" \
  "$sandbox/tmp"
mkdir -m 700 "$sandbox/runtime"
export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data" \
  XDG_CACHE_HOME="$sandbox/cache" XDG_STATE_HOME="$sandbox/state" \
  XDG_RUNTIME_DIR="$sandbox/runtime" TMPDIR="$sandbox/tmp"

"$@" &
child=$!
wait "$child"
status=$?
child=""
exit "$status"
