#!/bin/sh
# CPU time of the screen saver while it idles, as a share of one core. Starts an Xvfb server of its own,
# runs "Zentrova.scr /s" on it for SECONDS (default 60), and reads the process's user and system time
# from /proc/<pid>/stat. Goal: under 0.5 % of one core.
#   bench/saver/measure_idle_cpu.sh build/bin/Zentrova.scr [SECONDS]
set -eu
program=${1:?usage: measure_idle_cpu.sh path/to/Zentrova.scr [seconds]}
seconds=${2:-60}
work=$(mktemp -d)
trap 'kill "$saver" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 2>"$work/xvfb.log" &
xvfb=$!
exec 3>&-
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
display=":$(head -n 1 "$work/display")"

DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work XDG_RUNTIME_DIR=$work "$program" /s &
saver=$!
sleep 3  # start-up and first paint are not idling

ticks() { awk '{ print $14 + $15 }' "/proc/$saver/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle CPU over %d s: %d ticks = %.3f %% of one core\n", s, t, 100 * t / hz / s }'
