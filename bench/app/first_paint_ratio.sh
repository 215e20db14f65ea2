#!/usr/bin/env bash
# Start-up against a bare Qt Widgets window: runs bench_app_first_paint (the program's main window) and
# bench_bare_first_paint (a plain Qt Widgets program, one window of the same size) alternately, and prints
# the median of each and their ratio. Alternating keeps a machine's slow moments from falling on one side
# only. Where bench_bare_libs_first_paint is built (the bare window linked to the program's shared
# libraries), it runs in the same rounds and its median shows the dynamic loader's share; where
# bench_bare_text_first_paint is (the bare window writing one line in the window font), so does it, with the
# program's ratio to it. All run on the same platform (QT_QPA_PLATFORM, offscreen when unset), with folders
# of their own (private_folders.sh). The machine's load is printed before and after.
#   bench/app/first_paint_ratio.sh [build folder] [runs]     (defaults: build, 15)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/private_folders.sh"
build=${1:-build}
runs=${2:-15}
bench=$build/bench/bench_app_first_paint
bare_bench=$build/bench/bench_bare_first_paint
libs_bench=$build/bench/bench_bare_libs_first_paint
text_bench=$build/bench/bench_bare_text_first_paint
for b in "$bench" "$bare_bench"; do
  [[ -x $b ]] || { echo "first_paint_ratio: $b is missing (cmake --build $build --target $(basename "$b"))" >&2; exit 1; }
done
# A run that ends before its first paint prints no time: that stops the script rather than skew a median.
first_paint() {
  local ms
  ms=$("$1" | sed -n 's/^first complete paint \([0-9.]*\) ms.*/\1/p')
  [[ -n $ms ]] || { echo "first_paint_ratio: $1 ended without a first paint" >&2; exit 1; }
  echo "$ms"
}
make_bench_folders
echo "load before: $(uptime)"
program=()
bare=()
libs=()
text=()
for ((i = 0; i < runs; i++)); do
  program+=("$(first_paint "$bench")")
  bare+=("$(first_paint "$bare_bench")")
  if [[ -x $libs_bench ]]; then libs+=("$(first_paint "$libs_bench")"); fi
  if [[ -x $text_bench ]]; then text+=("$(first_paint "$text_bench")"); fi
done
echo "load after:  $(uptime)"
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
p=$(median "${program[@]}")
b=$(median "${bare[@]}")
echo "program: ${program[*]}"
echo "bare:    ${bare[*]}"
if ((${#libs[@]} > 0)); then
  l=$(median "${libs[@]}")
  echo "bare with the program's libraries: ${libs[*]}"
  awk -v l="$l" -v b="$b" 'BEGIN {printf "median bare window with the program'"'"'s libraries %.1f ms, ratio to bare %.2f\n", l, l / b}'
fi
if ((${#text[@]} > 0)); then
  t=$(median "${text[@]}")
  echo "bare window with one line of text: ${text[*]}"
  awk -v t="$t" -v b="$b" -v p="$p" 'BEGIN {printf "median bare window with one line of text %.1f ms, ratio to bare %.2f; program to it %.2f\n", t, t / b, p / t}'
fi
awk -v p="$p" -v b="$b" -v n="$runs" 'BEGIN {printf "median of %d runs: program %.1f ms, bare window %.1f ms, ratio %.2f\n", n, p, b, p / b}'
if ((${#text[@]} > 0)); then
  awk -v p="$p" -v t="$t" -v n="$runs" 'BEGIN {printf "median of %d runs: program %.1f ms, bare window with one line of text %.1f ms, ratio %.2f\n", n, p, t, p / t}'
fi
