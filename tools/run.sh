#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs the program for the current moment.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup/install-packages.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/bin/zentrova-calc "$@"
