#!/usr/bin/env bash
# CPU used by a program while it idles, as a share of one core, and its peak memory, measured on an Xvfb
# display of its own. Start-up and the first paint are not counted. Goal for both programs: < 0.5 %.
#   bench/measure_idle.sh build/bin/Zentrova
#   bench/measure_idle.sh build/bin/Zentrova.scr /s
# IDLE_SECONDS (default 60) sets the measured time.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/tools/xvfb.sh"
program=${1:?usage: measure_idle.sh PROGRAM [ARGS...]}
shift
seconds=${IDLE_SECONDS:-60}
work=$(mktemp -d)
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1920x1080
# A configuration folder of its own: the measurement never reads or writes the user's settings.
QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work" XDG_RUNTIME_DIR="$work" "$program" "$@" >/dev/null 2>&1 &
app_pid=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); s1=$(date +%s.%N)
awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$(echo "$s1 - $s0" | bc)" \
  'BEGIN { printf "idle CPU over %.1f s: %d ticks = %.3f %% of one core\n", s, t, 100 * t / hz / s }'
grep -E "VmHWM" "/proc/$app_pid/status" | sed 's/VmHWM:/peak memory (VmHWM):/'
