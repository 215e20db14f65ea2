#!/usr/bin/env bash
# CPU used by Zentrova while its clock runs for 60 s, and its peak memory, measured under Xvfb.
#   bench/app/measure_idle.sh [build/bin/Zentrova]
set -euo pipefail
bin="${1:-build/bin/Zentrova}"
display=":$((150 + RANDOM % 50))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$bin" >/dev/null 2>&1 &
app_pid=$!
sleep 3  # start-up and first paint are not part of the idle figure
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
t0=$(cpu_ticks); s0=$(date +%s.%N)
sleep 60
t1=$(cpu_ticks); s1=$(date +%s.%N)
hz=$(getconf CLK_TCK)
echo "CPU over $(echo "$s1 - $s0" | bc) s: $(echo "scale=3; ($t1 - $t0) * 100 / $hz / ($s1 - $s0)" | bc) % of one core"
grep -E "VmHWM" "/proc/$app_pid/status" | sed 's/VmHWM:/peak memory (VmHWM):/'
