#!/usr/bin/env bash
# Installs what the build needs, then builds everything and runs every test twice: a Release build with
# warnings as errors, and a build under AddressSanitizer and UndefinedBehaviorSanitizer. Prints how long
# each step took.
# For a quick inner loop while working: cmake --preset default && cmake --build build && ctest --test-dir build -LE slow
set -euo pipefail
cd "$(dirname "$0")/.."
began=$SECONDS
step_began=$SECONDS
took() {
  local now=$SECONDS
  printf '   (%d min %02d s; %d min %02d s in all)\n' $(((now - step_began) / 60)) $(((now - step_began) % 60)) \
    $(((now - began) / 60)) $(((now - began) % 60))
  step_began=$now
}
echo "== packages"
tools/setup/install-packages.sh
took
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
for preset in ci asan; do
  echo "== $preset: build"
  cmake --preset "$preset" "${launcher[@]}" >/dev/null
  cmake --build --preset "$preset"
  took
  echo "== $preset: tests"
  ctest --preset "$preset"
  took
done
