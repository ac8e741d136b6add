#!/usr/bin/env bash
# Builds and tests Meandrolith in a fresh Debian 13 (trixie): a minimal system made with
# debootstrap from the Debian mirror that this machine's apt already uses, set up with the
# README's scripts/setup.sh (without the desktops' packages), then the formatting check, the
# build with warnings as errors, every test program (offscreen, printing through a cupsd of
# its own) and the Debian package with its checks. The desktop matrix, the sanitizer build,
# the fuzzers and the benchmarks stay on the machine's own Debian.
#
#   bash scripts/test-debian13.sh                 # all of it, in a folder of its own, removed after
#   bash scripts/test-debian13.sh prepare ROOT    # make the system in ROOT (a new folder), set it up
#   bash scripts/test-debian13.sh test ROOT       # copy the sources in, build, test, package
#   bash scripts/test-debian13.sh remove ROOT     # unmount what is left and delete ROOT
#
# Needs root (debootstrap, chroot, mounts) and the debootstrap package. The mirror is the first
# Debian one named in /etc/apt/sources.list or /etc/apt/sources.list.d (one-line or deb822
# files); MEANDROLITH_DEBIAN_MIRROR chooses another. Every mount is made under ROOT and undone
# before the script ends, whichever way it ends (errors and Ctrl+C included); processes still
# running inside the system then are stopped first.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
suite=trixie

usage() {
  sed -n '9,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

die() {
  echo "test-debian13: $*" >&2
  exit 1
}

# The first Debian archive of apt's sources: a "deb" entry, enabled, for a release of Debian
# (not its security or updates suites), with the main component. $1: apt's folder.
debian_mirror() {
  local etc="${1:-/etc/apt}"
  if [ -n "${MEANDROLITH_DEBIAN_MIRROR:-}" ]; then
    echo "$MEANDROLITH_DEBIAN_MIRROR"
    return
  fi
  local files=()
  [ -f "$etc/sources.list" ] && files+=("$etc/sources.list")
  local file
  for file in "$etc"/sources.list.d/*.list "$etc"/sources.list.d/*.sources; do
    [ -f "$file" ] && files+=("$file")
  done
  ((${#files[@]})) || return 1
  awk '
    function release(suite) {
      return suite ~ /^(buster|bullseye|bookworm|trixie|forky|duke|sid|oldoldstable|oldstable|stable|testing|unstable)$/
    }
    function fetchable(uri) { return uri ~ /^(https?|ftp|file):/ }
    function pick(types, uris, suites, components, enabled,    t, u, s, c, nt, nu, ns, nc, i, j, k, main) {
      if (tolower(enabled) == "no" || found != "") return
      nt = split(types, t, /[ \t]+/); nu = split(uris, u, /[ \t]+/)
      ns = split(suites, s, /[ \t]+/); nc = split(components, c, /[ \t]+/)
      main = 0
      for (i = 1; i <= nc; i++) if (c[i] == "main") main = 1
      if (!main) return
      for (i = 1; i <= nt; i++) if (t[i] == "deb")
        for (j = 1; j <= nu; j++) if (fetchable(u[j]))
          for (k = 1; k <= ns; k++) if (release(s[k])) { found = u[j]; return }
    }
    function flush() {
      if (types != "") pick(types, uris, suites, components, enabled)
      types = uris = suites = components = enabled = ""
    }
    FNR == 1 { flush(); deb822 = FILENAME ~ /\.sources$/ }
    deb822 {
      if ($0 ~ /^[ \t]*#/) next
      if ($0 ~ /^[ \t]*$/) { flush(); next }
      if ($0 ~ /^[ \t]/) next   # a continuation line (an inline key, for one)
      field = tolower($0); sub(/:.*/, "", field)
      value = $0; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value)
      if (field == "types") types = value
      else if (field == "uris") uris = value
      else if (field == "suites") suites = value
      else if (field == "components") components = value
      else if (field == "enabled") enabled = value
      next
    }
    {
      line = $0; sub(/#.*/, "", line)
      n = split(line, f, /[ \t]+/)
      i = 1; while (i <= n && f[i] == "") i++
      if (i > n || f[i] != "deb") next
      i++
      if (substr(f[i], 1, 1) == "[") { while (i <= n && f[i] !~ /\]$/) i++; i++ }
      uri = f[i]; suite = f[i + 1]; comps = ""
      for (j = i + 2; j <= n; j++) comps = comps " " f[j]
      pick("deb", uri, suite, comps, "yes")
    }
    END { flush(); if (found == "") exit 1; sub(/\/+$/, "", found); print found }
  ' "${files[@]}"
}

check_root_path() {
  [ -n "$root" ] || usage
  case "$root" in
  /*) ;;
  *) root="$PWD/$root" ;;
  esac
  # Mount points are read back from /proc/self/mountinfo, which escapes blanks.
  [[ "$root" =~ ^[A-Za-z0-9/._+-]+$ ]] || die "choose a folder whose path has no blanks: $root"
  [ "$root" != / ] || die "not / itself"
}

# Mount points at or under ROOT, deepest first.
mounts_under() {
  awk -v root="$root" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo |
    sort -r
}

# Stops the processes still running inside the system (a test's cupsd, a build cut short).
stop_processes() {
  local proc pids=()
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && pids+=("${proc#/proc/}")
  done
  ((${#pids[@]})) || return 0
  kill -TERM "${pids[@]}" 2>/dev/null || true
  local _
  for _ in $(seq 50); do
    local alive=()
    for proc in "${pids[@]}"; do kill -0 "$proc" 2>/dev/null && alive+=("$proc"); done
    ((${#alive[@]})) || return 0
    sleep 0.1
  done
  kill -KILL "${alive[@]}" 2>/dev/null || true
}

unmount_all() {
  [ -d "$root" ] || return 0
  stop_processes
  local point
  for point in $(mounts_under); do
    umount "$point" 2>/dev/null || umount -l "$point" || true
  done
  if [ -n "$(mounts_under)" ]; then
    echo "test-debian13: still mounted under $root:" >&2
    mounts_under >&2
    return 1
  fi
}

mount_all() {
  mount -t proc proc "$root/proc"
  # /dev's own submounts (pts, shm) come along; slave, so that nothing done inside spreads out.
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$root/sys"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/tmp"
}

# Runs bash code inside the system, as root, with a clean environment.
in_system() {
  local environment=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
    LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive MEANDROLITH_SETUP_NO_DESKTOPS=1)
  local name
  for name in http_proxy https_proxy no_proxy CI; do
    [ -n "${!name:-}" ] && environment+=("$name=${!name}")
  done
  chroot "$root" /usr/bin/env -i "${environment[@]}" bash -euo pipefail -c "$1"
}

step_start=$SECONDS
step() {
  echo "== Debian 13: $* ($((SECONDS - step_start)) s so far)"
}

prepare() {
  command -v debootstrap >/dev/null ||
    die "debootstrap is missing (Debian package debootstrap; bash scripts/setup.sh installs it)"
  local mirror
  mirror="$(debian_mirror)" || die "no Debian mirror in apt's sources; set MEANDROLITH_DEBIAN_MIRROR"
  [ ! -e "$root" ] || [ -z "$(ls -A "$root")" ] || die "$root is not empty"
  mkdir -p "$root"
  step "debootstrap --variant=minbase $suite from $mirror"
  local log="$root.debootstrap.log"
  if ! debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    rm -f "$log"
    die "debootstrap failed"
  fi
  rm -f "$log"
  # Packages' scripts must not start services (cupsd, dbus) in there.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
  copy_sources
  mount_all
  step "the README's set-up (bash scripts/setup.sh), without the desktops' packages"
  in_system 'cd /src/meandrolith && bash scripts/setup.sh >/dev/null'
  unmount_all
  step "ready"
}

# The working tree as it is, without builds or the git folder.
copy_sources() {
  rm -rf "$root/src/meandrolith"
  mkdir -p "$root/src/meandrolith"
  tar -C "$top" --exclude='./build*' --exclude-vcs -cf - . | tar -C "$root/src/meandrolith" -xf -
}

test_in_system() {
  [ -x "$root/usr/bin/cmake" ] || die "$root is not a prepared system (run: $0 prepare $root)"
  copy_sources
  mount_all
  step "versions"
  in_system 'dpkg-query -W -f "\${Package} \${Version}\n" g++ clang qt6-base-dev cmake graphicsmagick imagemagick lintian | sed "s/^/  /"'
  step "format"
  in_system 'cd /src/meandrolith && bash scripts/check-format.sh'
  step "build (warnings as errors)"
  in_system 'cd /src/meandrolith &&
    cmake -S . -B build-debian13 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMEANDROLITH_WERROR=ON -DMEANDROLITH_BENCH=OFF >/dev/null &&
    if ! cmake --build build-debian13 -j "$(nproc)" >build-debian13/build.log 2>&1; then
      tail -n 60 build-debian13/build.log; exit 1
    fi
    tail -n 1 build-debian13/build.log'
  step "tests"
  in_system 'cd /src/meandrolith/build-debian13 &&
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"'
  step "Debian package"
  in_system 'cd /src/meandrolith && bash scripts/package.sh build-debian13'
  unmount_all
  step "passed"
}

remove() {
  unmount_all || die "$root is left in place: something stays mounted under it"
  rm -rf --one-file-system "$root"
  rm -f "$root.debootstrap.log"
}

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot and mounts)"
action="${1:-all}"
root="${2:-}"
trap 'exit 130' INT
trap 'exit 143' TERM HUP
case "$action" in
prepare)
  check_root_path
  trap 'unmount_all' EXIT
  prepare
  ;;
test)
  check_root_path
  trap 'unmount_all' EXIT
  test_in_system
  ;;
remove)
  check_root_path
  remove
  ;;
all)
  [ -z "$root" ] || usage
  root="$(mktemp -d "${TMPDIR:-/var/tmp}/meandrolith-debian13.XXXXXX")"
  check_root_path
  trap 'remove' EXIT
  prepare
  test_in_system
  ;;
*) usage ;;
esac
