# Sourced, not run: `enter_sandbox DIR` makes DIR a home, XDG folders and a temporary folder
# and points the environment at them, so that what runs next leaves the real home and /tmp
# as they were (Qt's file dialogs, for one, keep their history in ~/.config/QtProject.conf).
enter_sandbox() {
  local sandbox="$1"
  mkdir -p "$sandbox/home" "$sandbox/config" "$sandbox/data" "$sandbox/cache" "$sandbox/state" \
    "$sandbox/tmp"
  mkdir -p -m 700 "$sandbox/runtime"
  export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data" \
    XDG_CACHE_HOME="$sandbox/cache" XDG_STATE_HOME="$sandbox/state" \
    XDG_RUNTIME_DIR="$sandbox/runtime" TMPDIR="$sandbox/tmp"
}

# `require_tools WHO TOOL...` stops the script, naming the first tool it cannot find.
require_tools() {
  local who="$1" tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$who: $tool is missing (bash scripts/setup.sh installs it)" >&2
      exit 2
    fi
  done
}

# `open_sandbox NAME KEEP` makes a sandbox of this run's own, enters it, with a work/ folder,
# and removes it when the script ends (copying work/ to KEEP first when KEEP is not empty).
# A checker started with `run_child` is ended with the script.
open_sandbox() {
  sandbox="$(mktemp -d "${TMPDIR:-/tmp}/meandrolith-$1.XXXXXX")" || exit 1
  sandbox_keep="$2"
  child=""
  trap close_sandbox EXIT
  trap 'exit 143' TERM INT HUP
  enter_sandbox "$sandbox"
  mkdir -p "$sandbox/work"
}

close_sandbox() {
  if [ -n "$child" ]; then kill "$child" 2>/dev/null; wait "$child" 2>/dev/null; fi
  if [ -n "$sandbox_keep" ]; then
    mkdir -p "$sandbox_keep" && cp -r "$sandbox/work/." "$sandbox_keep/"
  fi
  rm -rf "$sandbox"
}

# `run_child COMMAND...` runs COMMAND in the background so that a signal to the script ends
# it too, waits for it and returns its status.
run_child() {
  local status
  "$@" &
  child=$!
  wait "$child"
  status=$?
  child=""
  return "$status"
}
