#!/usr/bin/env bash
# Sets up what is missing, builds Meandrolith and runs the whole test suite: once in a
# normal build with warnings as errors, once under AddressSanitizer and UBSan.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

# What the tests, fuzzers and benchmarks write goes to a home, XDG folders and a temporary
# folder of this run's own, removed at the end: the real home stays as it was.
sandbox="$(mktemp -d "${TMPDIR:-/tmp}/meandrolith-run.XXXXXX")"
trap 'rm -rf "$sandbox"' EXIT
source "$top/scripts/sandbox.sh"
enter_sandbox "$sandbox"

echo "== format"
bash "$top/scripts/check-format.sh"

echo "== build and tests"
cmake -S "$top" -B "$top/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMEANDROLITH_WERROR=ON >/dev/null
cmake --build "$top/build-test" -j "$jobs"
(cd "$top/build-test" && ctest --output-on-failure -j "$jobs")

echo "== the program under real desktops (X11 window managers, Wayland)"
# A failure here fails the run at its end, once the other checks have had their say.
desktops_failed=0
bash "$top/tests/desktop/desktop_matrix.sh" "$top/build-test/meandrolith" || desktops_failed=1

echo "== what the screen reader Orca says (X11)"
orca_failed=0
bash "$top/tests/screenreader/orca_scenario.sh" "$top/build-test/meandrolith" || orca_failed=1

echo "== Debian package, from the build above"
bash "$top/scripts/package.sh" "$top/build-test"

echo "== sanitizer build and tests"
cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DMEANDROLITH_SANITIZE=ON -DMEANDROLITH_BENCH=OFF >/dev/null
cmake --build "$top/build-asan" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$top/build-asan" && ctest --output-on-failure -j "$jobs")

echo "== fuzzing the file readers (libFuzzer, 30 s each)"
cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DMEANDROLITH_FUZZ=ON \
  -DBUILD_TESTING=OFF -DMEANDROLITH_BENCH=OFF >/dev/null
cmake --build "$top/build-fuzz" -j "$jobs" --target fuzz_tagged fuzz_version1
for reader in tagged version1; do
  corpus="$(mktemp -d)"
  cp "$top/fuzz/corpus/$reader/"* "$corpus/"
  "$top/build-fuzz/fuzz/fuzz_$reader" -max_total_time=30 -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done

echo "== smoke run of the benchmarks"
"$top/build-test/bench/meandrolith_bench" --quick
"$top/build-test/bench/meandrolith_bench_print" --quick
"$top/build-test/bench/meandrolith_bench_cli" --quick
"$top/build-test/bench/meandrolith_bench_animate" --quick

if [ "$desktops_failed" -ne 0 ]; then
  echo "FAILED: the program under real desktops (see « the program under real desktops » above)"
  exit 1
fi
if [ "$orca_failed" -ne 0 ]; then
  echo "FAILED: what the screen reader Orca says (see « what the screen reader Orca says » above)"
  exit 1
fi
