#!/usr/bin/env bash
# Checks that every C++ source is formatted as .clang-format says. It lists the sources
# itself, so it works as well in an unpacked tarball as in a git checkout.
set -uo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

cannot() {
  echo "Cannot check the formatting: $*" >&2
  exit 1
}

command -v clang-format >/dev/null || cannot "clang-format is not installed (Debian package clang-format)."
[ -f "$top/.clang-format" ] || cannot "$top/.clang-format is missing."

folders=()
for folder in src tests bench fuzz; do
  [ -d "$top/$folder" ] && folders+=("$folder")
done
files=()
if ((${#folders[@]})); then
  mapfile -d '' files < <(cd "$top" && find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | sort -z)
fi
((${#files[@]})) || cannot "no C++ sources under $top (src, tests, bench, fuzz)."

unformatted=()
for file in "${files[@]}"; do
  if ! output="$(cd "$top" && clang-format --dry-run --Werror "$file" 2>&1)"; then
    if grep -q -- '-Wclang-format-violations' <<<"$output"; then
      unformatted+=("$file")
    else
      cannot "clang-format failed on $file:"$'\n'"$output"
    fi
  fi
done

if ((${#unformatted[@]})); then
  echo "These sources are not formatted (run clang-format -i on them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "${#files[@]} sources formatted."
