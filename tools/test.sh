#!/usr/bin/env bash
# Installs what the build needs, then builds everything and runs every test twice: a Release build with
# warnings as errors, and a build under AddressSanitizer and UndefinedBehaviorSanitizer.
# For a quick inner loop while working: cmake --preset default && cmake --build build && ctest --test-dir build -LE slow
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup/install-packages.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
for preset in ci asan; do
  echo "== $preset: build"
  cmake --preset "$preset" "${launcher[@]}" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset: tests"
  ctest --preset "$preset"
done
