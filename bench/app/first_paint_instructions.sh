#!/usr/bin/env bash
# Instructions to the first complete paint, counted by callgrind (valgrind), thread by thread: the
# program's start (bench_app_first_paint) and its yardsticks (bench_bare_first_paint, and
# bench_bare_text_first_paint where built), each once. Prints the main thread's instructions and the whole
# process's, and the program's ratios to each yardstick. Counts hardly vary from run to run, so they compare
# builds where times on a busy machine cannot. The platform is QT_QPA_PLATFORM (offscreen when unset); the
# runs have folders of their own (private_folders.sh); callgrind's files are kept in OUT (default: a
# temporary folder, removed) for callgrind_annotate.
#   bench/app/first_paint_instructions.sh [build folder] [OUT]     (default: build)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/private_folders.sh"
build=$(realpath "${1:-build}")
keep=${2:-}
[[ -z $keep ]] || keep=$(realpath -m "$keep")
command -v valgrind >/dev/null || { echo "first_paint_instructions: valgrind is not installed" >&2; exit 1; }
make_bench_folders
out=${keep:-$HOME/callgrind}
mkdir -p "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# "<main thread> <all threads>" instructions of one bench.
count() {
  local name=$1 folder="$out/$1"
  rm -rf "$folder"
  mkdir -p "$folder"
  (cd "$folder" && valgrind --tool=callgrind --separate-threads=yes "$build/bench/$name" >stdout.txt 2>stderr.txt) || {
    echo "first_paint_instructions: $name failed, see $folder/stderr.txt" >&2
    exit 1
  }
  grep -q '^first complete paint' "$folder/stdout.txt" || {
    echo "first_paint_instructions: $name ended without a first paint" >&2
    exit 1
  }
  # One file per thread, callgrind.out.PID-NN; thread 01 is the main thread.
  awk '/^totals:/ {t = $2; if (FILENAME ~ /-01$/) main = t; all += t} END {print main, all}' "$folder"/callgrind.out.*-*
}
echo "load before: $(uptime)"
counts=$(count bench_app_first_paint)
read -r p_main p_all <<<"$counts"
counts=$(count bench_bare_first_paint)
read -r b_main b_all <<<"$counts"
t_main="" t_all=""
if [[ -x $build/bench/bench_bare_text_first_paint ]]; then
  counts=$(count bench_bare_text_first_paint)
  read -r t_main t_all <<<"$counts"
fi
echo "load after:  $(uptime)"
awk -v pm="$p_main" -v pa="$p_all" -v bm="$b_main" -v ba="$b_all" -v tm="$t_main" -v ta="$t_all" 'BEGIN {
  printf "program:                            main thread %7.1f M, all threads %7.1f M\n", pm / 1e6, pa / 1e6
  printf "bare window:                        main thread %7.1f M, all threads %7.1f M; program to it %.2f, %.2f\n",
         bm / 1e6, ba / 1e6, pm / bm, pa / ba
  if (tm != "")
    printf "bare window with one line of text:  main thread %7.1f M, all threads %7.1f M; program to it %.2f, %.2f\n",
           tm / 1e6, ta / 1e6, pm / tm, pa / ta
}'
[[ -z $keep ]] || echo "callgrind files: $out"
