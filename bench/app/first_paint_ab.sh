#!/usr/bin/env bash
# Start-up of two builds of the program, alternately: bench_app_first_paint of build A, then of build B, in
# each of RUNS rounds, so that a machine's slow moments fall on both. Prints for each build the median time
# to the first complete paint after the process start (known to the clock tick, 10 ms here) and after main
# (the bench's own "main" stage, exact), and B's ratios to A. The platform is QT_QPA_PLATFORM (offscreen when
# unset); both run with folders of their own (private_folders.sh). The machine's load is printed before and
# after. Prefix with `taskset -c 0,1` for two cores.
#   bench/app/first_paint_ab.sh BUILD_A BUILD_B [runs]     (default: 21 runs)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/private_folders.sh"
a=${1:?usage: first_paint_ab.sh BUILD_A BUILD_B [runs]}
b=${2:?usage: first_paint_ab.sh BUILD_A BUILD_B [runs]}
runs=${3:-21}
for build in "$a" "$b"; do
  [[ -x $build/bench/bench_app_first_paint ]] || {
    echo "first_paint_ab: $build/bench/bench_app_first_paint is missing" >&2
    exit 1
  }
done
# "<after process start> <after main>" of one run; a run that ends before its first paint stops the script.
one_run() {
  local out
  out=$(ZENTROVA_BENCH_STAGES=1 "$1/bench/bench_app_first_paint" 2>&1)
  awk '/ ms  main$/ {main = $1} /^first complete paint/ {paint = $4}
       END {if (main == "" || paint == "") exit 1; printf "%s %.1f\n", paint, paint - main}' <<<"$out" || {
    echo "first_paint_ab: $1 ended without a first paint:" >&2
    echo "$out" >&2
    exit 1
  }
}
make_bench_folders
echo "load before: $(uptime)"
a_start=() a_main=() b_start=() b_main=()
for ((i = 0; i < runs; i++)); do
  times=$(one_run "$a")
  read -r s m <<<"$times"
  a_start+=("$s") a_main+=("$m")
  times=$(one_run "$b")
  read -r s m <<<"$times"
  b_start+=("$s") b_main+=("$m")
done
echo "load after:  $(uptime)"
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "A after process start: ${a_start[*]}"
echo "B after process start: ${b_start[*]}"
echo "A after main:          ${a_main[*]}"
echo "B after main:          ${b_main[*]}"
awk -v as="$(median "${a_start[@]}")" -v bs="$(median "${b_start[@]}")" -v am="$(median "${a_main[@]}")" \
  -v bm="$(median "${b_main[@]}")" -v n="$runs" 'BEGIN {
    printf "median of %d runs after process start: A %.1f ms, B %.1f ms, B/A %.3f\n", n, as, bs, bs / as
    printf "median of %d runs after main:          A %.1f ms, B %.1f ms, B/A %.3f\n", n, am, bm, bm / am
  }'
