#!/usr/bin/env bash
# Resident memory of the program through help, Word export and one language switch (bench_app_memory):
# the resident set after each step and the peak, in MB. Runs with folders of its own (private_folders.sh);
# the documents go to a folder of its own too. The platform is QT_QPA_PLATFORM (offscreen when unset).
#   bench/app/memory_peak.sh [build folder] [runs]     (defaults: build, 3)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/private_folders.sh"
build=${1:-build}
runs=${2:-3}
bench=$build/bench/bench_app_memory
[[ -x $bench ]] || { echo "memory_peak: $bench is missing (cmake --build $build --target bench_app_memory)" >&2; exit 1; }
make_bench_folders
export XDG_DOCUMENTS_DIR="$HOME/Documents"
mkdir -p "$XDG_DOCUMENTS_DIR"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
echo "platform: $QT_QPA_PLATFORM; load before: $(uptime)"
for ((i = 1; i <= runs; i++)); do
  echo "run $i:"
  "$bench" | sed 's/^/  /'
done
echo "load after:  $(uptime)"
