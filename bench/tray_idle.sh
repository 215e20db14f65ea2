#!/usr/bin/env bash
# Idle CPU of the program hidden in the tray beside the same program with its window shown, each in a
# desktop of its own with a real system tray (Xvfb and trayer, tests/support/desktop_session.sh). The two
# runs alternate, ROUNDS times (default 5), each measured over IDLE_SECONDS (default 30) after a settling
# time; the medians are printed. Goal: the hidden program uses no more than the visible window.
#   bench/tray_idle.sh build/Zentrova
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:?usage: tray_idle.sh PROGRAM}")
# The program runs from a copy of its folder, so that its settings file never lands in the build tree.
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -a "$(dirname "$program")/." "$copy/"
program="$copy/$(basename "$program")"
rounds=${ROUNDS:-5}
seconds=${IDLE_SECONDS:-30}

# One run: the program started with "$@", idle CPU ticks over $seconds and its peak memory, on one line.
measure() {
  bash "$here/tests/support/desktop_session.sh" --screen 1280x800 --tray trayer -- bash -c '
    program=$1 seconds=$2; shift 2
    "$program" "$@" >/dev/null 2>&1 &
    pid=$!
    sleep 4
    ticks() { awk "{print \$14 + \$15}" "/proc/$pid/stat"; }
    t0=$(ticks); s0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(ticks); s1=$(date +%s.%N)
    hz=$(getconf CLK_TCK)
    peak=$(awk "/VmHWM/ {print \$2}" "/proc/$pid/status")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$(echo "$s1 - $s0" | bc)" -v peak="$peak" \
      "BEGIN { printf \"%.4f %d\n\", 100 * t / hz / s, peak }"
  ' measure "$program" "$seconds" "$@" 2>/dev/null
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

shown_cpu=() hidden_cpu=() shown_mem=() hidden_mem=()
for round in $(seq "$rounds"); do
  read -r cpu mem < <(measure "$program")
  shown_cpu+=("$cpu"); shown_mem+=("$mem")
  read -r cpu mem < <(measure "$program" --tray)
  hidden_cpu+=("$cpu"); hidden_mem+=("$mem")
  echo "round $round: shown ${shown_cpu[-1]} %, hidden ${hidden_cpu[-1]} % of one core" >&2
done
printf 'window shown:     median idle CPU %s %% of one core, peak memory %s kB\n' \
  "$(printf '%s\n' "${shown_cpu[@]}" | median)" "$(printf '%s\n' "${shown_mem[@]}" | median)"
printf 'hidden in tray:   median idle CPU %s %% of one core, peak memory %s kB\n' \
  "$(printf '%s\n' "${hidden_cpu[@]}" | median)" "$(printf '%s\n' "${hidden_mem[@]}" | median)"
