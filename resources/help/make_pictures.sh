#!/usr/bin/env bash
# Takes the pictures of the help pages from the real program: starts Zentrova under Xvfb once in English
# and once in Russian, photographs the window and its menu, and stores small palette PNGs in
# resources/help/{en,ru}/images/. Run by hand after the window has changed; the pictures are committed.
#   resources/help/make_pictures.sh [build folder]       (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
cmake --build "$build" --target Zentrova zentrova-screenshot zentrova_help_shrink >/dev/null

source tools/xvfb.sh
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1280x800
export QT_QPA_PLATFORM=xcb

shrink() { "$build/app/help/zentrova_help_shrink" "$@" 2>/dev/null; }
screen() { "$build/bin/zentrova-screenshot" "$work/screen.png" 2>/dev/null; }

# Prints X Y WIDTH HEIGHT of a window.
geometry() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# Waits for a visible window of the program other than those given and prints its id; up to 30 s, as a
# busy machine may need.
new_window() {
  local w known
  for _ in $(seq 300); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
      known=0
      for k in "$@"; do [[ "$w" == "$k" ]] && known=1; done
      [[ $known == 0 ]] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  echo "no new window of Zentrova appeared" >&2
  return 1
}

take() {
  local language="$1" locale="$2" out="resources/help/$1/images"
  mkdir -p "$out"
  # A fresh copy of the program folder, so that no settings file of an earlier run chooses the language.
  rm -rf "$work/bin"
  mkdir "$work/bin"
  cp "$build/bin/Zentrova" "$build/bin/Zentrova.dat" "$work/bin/"
  LANG="$locale" LC_ALL="$locale" LANGUAGE="${locale%%_*}" "$work/bin/Zentrova" >/dev/null 2>&1 &
  app_pid=$!
  local main
  main=$(new_window)
  sleep 2  # the first clock tick, the lists laid out
  xdotool windowfocus --sync "$main"
  read -r x y w h < <(geometry "$main")
  screen
  shrink "$work/screen.png" "$out/main.png" "$x" "$y" "$w" "$h" 720
  # Columns: advice 290, bevel, clock and dial 336, bevel, points 290.
  shrink "$work/screen.png" "$out/advice.png" "$x" "$y" 290 "$h"
  shrink "$work/screen.png" "$out/clock.png" $((x + 291)) "$y" 336 125
  shrink "$work/screen.png" "$out/dial.png" $((x + 291)) $((y + 125)) 336 385
  shrink "$work/screen.png" "$out/points.png" $((x + 628)) "$y" 290 "$h"

  xdotool key F2
  local menu
  menu=$(new_window "$main")
  sleep 0.5
  read -r x y w h < <(geometry "$menu")
  screen
  shrink "$work/screen.png" "$out/menu.png" "$x" "$y" "$w" "$h"
  xdotool key Escape

  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

take en en_US.UTF-8
take ru ru_RU.UTF-8

status=0
for picture in resources/help/{en,ru}/images/*.png; do
  size=$(stat -c %s "$picture")
  if ((size > 150000)); then
    echo "$picture is $size bytes, more than 150 KB" >&2
    status=1
  fi
done
exit $status
