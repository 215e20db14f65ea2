#!/usr/bin/env bash
# Installs what the build needs, builds the programs (not the tests) and starts the desktop program Zentrova.
# On a machine without a display it starts Zentrova under Xvfb, saves a picture of its window to
# build/zentrova.png (or the file named by ZENTROVA_SCREENSHOT), stops it again and exits.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup/install-packages.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zentrova_programs

if [[ -n "${DISPLAY:-}" ]]; then
  exec build/bin/Zentrova
fi

shot="${ZENTROVA_SCREENSHOT:-build/zentrova.png}"
source tools/xvfb.sh
xvfb_pid=""
app_pid=""
cleanup() {
  # The program ends on SIGTERM once it has written its settings: wait for that (5 s at most, then it is
  # killed), so that nothing of it runs on after the script.
  if [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null; then
    for _ in $(seq 50); do
      kill -0 "$app_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
start_xvfb 1280x800

QT_QPA_PLATFORM=xcb build/bin/Zentrova &
app_pid=$!
# The window is titled by the language: "Solvanta" or "Сольванта".
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | tail -n 1 || true)
  [[ -n "$window" ]] && break
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "Zentrova ended before showing its window" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "Zentrova showed no window within 10 s" >&2
  exit 1
fi
sleep 1.5  # the first clock tick and paint
build/bin/zentrova-screenshot "$shot" "$window"
echo "Zentrova ran under Xvfb; its window is in $shot"
