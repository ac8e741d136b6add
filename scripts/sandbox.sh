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
