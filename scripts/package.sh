#!/usr/bin/env bash
# Builds the Debian package and checks it: lintian, the desktop entry, the AppStream
# metainfo, the files that the README's "Install" section lists, the MIME types of maze
# files, and what `cmake --install` does with and without DESTDIR.
#
#   bash scripts/package.sh [BUILD_FOLDER]
#
# With a build folder that is already built (the tests' one, say), the package is made
# from it; without one, a Release build is made in build-package first. The package is
# left in BUILD_FOLDER/package.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-}"
if [ -z "$build" ]; then
  build="$top/build-package"
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DMEANDROLITH_BENCH=OFF >/dev/null
  cmake --build "$build"
fi
build="$(cd "$build" && pwd)"

work="$(mktemp -d "${TMPDIR:-/tmp}/meandrolith-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

need() {
  if ! command -v "$1" >/dev/null; then
    echo "Cannot check the package: $1 is missing (Debian package $2; scripts/setup.sh installs it)." >&2
    exit 1
  fi
}
need cpack cmake
need dpkg-shlibdeps dpkg-dev
need lintian lintian
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need update-mime-database shared-mime-info
need gio libglib2.0-bin

echo "== Debian package"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package" >"$work/cpack.log") || {
  cat "$work/cpack.log" >&2
  exit 1
}
debs=("$build"/package/meandrolith_*.deb)
deb="${debs[0]}"
[ -f "$deb" ] || { echo "cpack made no meandrolith_*.deb" >&2; exit 1; }
echo "$deb"
dpkg-deb --field "$deb" Package Version Section Depends Recommends
# A Wayland session runs the program on Qt's Wayland platform, in one window.
dpkg-deb --field "$deb" Recommends | grep -qw qt6-wayland || fail "the package does not recommend qt6-wayland"

echo "== lintian"
# Errors fail the check; warnings are shown.
status=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
((status == 0)) || fail "lintian reports errors"

root="$work/root"
dpkg-deb -x "$deb" "$root"

# The AppStream id names the desktop entry, the metainfo and the icons.
id=io.github.meandrolith.Meandrolith

echo "== desktop-file-validate"
desktop="$root/usr/share/applications/$id.desktop"
if desktop-file-validate "$desktop"; then
  echo "$id.desktop: valid"
else
  fail "desktop-file-validate"
fi
icon="$(sed -n 's/^Icon=//p' "$desktop" 2>/dev/null || true)"
if [ "$icon" = "$id" ] && [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]; then
  echo "Icon=$icon: installed"
else
  fail "the desktop entry's icon ${icon:-(none)} is not the installed $id"
fi

echo "== appstreamcli validate"
# The installed tree, so that the metainfo's launchable is checked against the desktop entry.
[ -f "$root/usr/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo $id.metainfo.xml"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

echo "== the package holds what the README lists"
# The list sits in the README's Install section, between two marker comments.
listed="$(sed -n '/<!-- package files -->/,/<!-- end of package files -->/p' "$top/README.md" |
  grep '^/' || true)"
[ -n "$listed" ] || fail "no file list between the package-file markers of README.md"
contents="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|')"
while read -r path; do
  [ -n "$path" ] || continue
  if grep -qxF "$path" <<<"$contents"; then
    echo "ok  $path"
  else
    fail "the README lists $path, the package does not hold it"
  fi
done <<<"$listed"
# Debian reads man pages and changelogs compressed.
if grep -E '^/usr/share/man/.*\.[1-9]$|/changelog$' <<<"$contents"; then
  fail "uncompressed man pages or changelog in the package"
fi

echo "== MIME types of maze files"
XDG_DATA_DIRS="$root/usr/share:/usr/share" update-mime-database "$root/usr/share/mime"
mkdir -p "$work/files" "$work/empty"
printf '\x06/VERL/\x091 V 1 T !\xc8\x00\x06/REGB/\x051 B !\x00\x05/FIN/' >"$work/files/maze.mndr"
cp "$work/files/maze.mndr" "$work/files/no-extension"
# The same 17 bytes, another version byte: not one of our files.
printf '\x06/VERL/\x091 V 1 T !\xc9\x00\x05/FIN/' >"$work/files/other-version"
printf '\x00\x00\x00\x05' >"$work/files/old.mn"
content_type() {
  XDG_DATA_HOME="$work/empty" XDG_DATA_DIRS="$root/usr/share:/usr/share" \
    gio info -a standard::content-type "$work/files/$1" | sed -n 's/.*standard::content-type: //p'
}
check_type() {
  local found
  found="$(content_type "$1")"
  if [ "$found" = "$2" ]; then
    echo "ok  $1: $found"
  else
    fail "$1 is ${found:-of no type}, not $2"
  fi
}
check_type maze.mndr application/x-meandrolith
check_type no-extension application/x-meandrolith # by its first 19 bytes
check_type old.mn application/x-meandrolith-v1
if [ "$(content_type other-version)" = application/x-meandrolith ]; then
  fail "a file with another version byte passes for a maze file"
else
  echo "ok  other-version: $(content_type other-version)"
fi

echo "== cmake --install: the desktop caches only when installing for real"
caches=(share/mime/mime.cache share/icons/hicolor/icon-theme.cache share/applications/mimeinfo.cache)
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null
for cache in "${caches[@]}"; do
  [ ! -e "$work/staged/usr/$cache" ] || fail "a staged install (DESTDIR) wrote $cache"
done
cmake --install "$build" --prefix "$work/live" >/dev/null 2>&1
for cache in "${caches[@]}"; do
  [ -e "$work/live/$cache" ] || fail "an install to $work/live did not write $cache"
done
echo "staged: no caches; live: ${caches[*]}"

if ((failures)); then
  echo "$failures packaging check(s) failed." >&2
  exit 1
fi
echo "Package checks passed: $deb"
