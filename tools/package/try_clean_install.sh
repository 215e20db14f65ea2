#!/usr/bin/env bash
# Installs the Debian package on a clean Debian 12 made for the purpose, runs what it installed there under
# Xvfb, removes it again and lists what is left. Not part of the test suite: it downloads a whole Debian
# root (about 150 MB with the package's dependencies) and needs root for debootstrap and chroot.
#
#   sudo tools/package/try_clean_install.sh build/zentrova_*.deb [work folder]
#
# The work folder (default: a new folder under /tmp) receives the root in root/, the pictures and logs;
# it is kept for a look afterwards (delete it with rm -rf once done; nothing is mounted there any more).
# Environment: MIRROR (default http://deb.debian.org/debian), DEBOOTSTRAP_CACHE (a folder that keeps the
# downloaded base packages between runs).
set -euo pipefail

die() { echo "try_clean_install: $*" >&2; exit 1; }
[[ $# -ge 1 && $# -le 2 ]] || die "usage: $0 <zentrova_*.deb> [work folder]"
[[ $(id -u) -eq 0 ]] || die "needs root (debootstrap, chroot)"
deb=$(realpath "$1")
[[ -f $deb && $deb == *.deb ]] || die "not a package file: $1"
for tool in debootstrap chroot convert; do
  command -v "$tool" >/dev/null || die "$tool is missing (apt-get install debootstrap imagemagick)"
done
work=$(realpath -m "${2:-$(mktemp -d /tmp/zentrova-clean.XXXXXX)}")
root=$work/root
mirror=${MIRROR:-http://deb.debian.org/debian}
mkdir -p "$work"
[[ ! -e $root ]] || die "$root exists already: give a new work folder"

step() { printf '\n== %s\n' "$*"; }
failures=0
failed() { echo "FAILED: $*"; failures=$((failures + 1)); }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
# A command as the ordinary user "tester", with the test display.
user_command=(chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin LANG=C.UTF-8 /usr/sbin/runuser -u tester --
  /usr/bin/env HOME=/home/tester USER=tester DISPLAY=:7 XDG_RUNTIME_DIR=/tmp/tester-runtime QT_QPA_PLATFORM=xcb)
as_user() { "${user_command[@]}" "$@"; }
# A picture of the whole test display as PNG in the work folder.
picture() {
  in_root xwd -root -silent -display :7 > "$work/$1.xwd"
  convert "xwd:$work/$1.xwd" "$work/$1.png" && rm "$work/$1.xwd"
  echo "picture: $work/$1.png"
}
# The most frequent colour of a picture, as #RRGGBB.
main_colour() {
  convert "$work/$1.png" -format %c histogram:info:- | sort -rn | head -1 | grep -o '#[0-9A-F]\{6\}' | head -1
}
# Waits up to $3 seconds for a mapped window whose $1 (--class, --name) matches $2; prints its id.
wait_window() {
  local end=$((SECONDS + $3)) id
  while ((SECONDS < end)); do
    id=$(as_user xdotool search --onlyvisible "$1" "$2" 2>/dev/null | head -1) || true
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}

mounted=()
groups=()
# Starts a command in a process group of its own, so that it ends with everything it started.
start() {
  local log=$1
  shift
  setsid "$@" > "$log" 2>&1 &
  last=$!
  groups+=("$last")
}
stop() { kill -- "-$1" 2>/dev/null || true; sleep 1; }
# Ends the program that shows window $1 (the settings program that Zentrova started on its own).
stop_window_owner() {
  local pid
  pid=$(as_user xdotool getwindowpid "$1" 2>/dev/null) && kill "$pid" 2>/dev/null || true
  sleep 1
}
cleanup() {
  for group in "${groups[@]}"; do kill -- "-$group" 2>/dev/null || true; done
  sleep 1
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
mount_in() { mount "$@" && mounted+=("${*: -1}"); }

step "a clean Debian 12 (debootstrap bookworm, minbase) in $root"
cache=()
[[ -n ${DEBOOTSTRAP_CACHE:-} ]] && mkdir -p "$DEBOOTSTRAP_CACHE" && cache=(--cache-dir="$(realpath "$DEBOOTSTRAP_CACHE")")
debootstrap --variant=minbase "${cache[@]}" bookworm "$root" "$mirror" > "$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log"; die "debootstrap failed"; }
cat > "$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
mount_in -t proc proc "$root/proc"
mount_in -t sysfs sys "$root/sys"
mount_in -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mount_in -t tmpfs tmpfs "$root/dev/shm"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root apt-get -qq update
in_root useradd --create-home --shell /bin/bash tester
echo "packages before: $(in_root dpkg-query -W -f '.\n' | wc -l)"

step "apt install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "/tmp/$(basename "$deb")" > "$work/apt-install.log" 2>&1 || { tail -30 "$work/apt-install.log"; die "apt install failed"; }
grep -E "^Setting up zentrova|newly installed" "$work/apt-install.log" || true
echo "packages with zentrova: $(in_root dpkg-query -W -f '.\n' | wc -l)"
in_root dpkg-query -W -f '${Package} ${Version} ${Status}\n' zentrova
in_root dpkg -L zentrova > "$work/dpkg-L.txt"
echo "dpkg -L zentrova ($(wc -l < "$work/dpkg-L.txt") paths):"
sed 's/^/  /' "$work/dpkg-L.txt"
echo "maintainer scripts and conffiles: $(ls "$root/var/lib/dpkg/info/" | grep '^zentrova\.' | tr '\n' ' ')"

step "tools for the checks: Xvfb, XScreenSaver, xdotool, xwd"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  xvfb xauth xscreensaver xdotool x11-apps > "$work/apt-tools.log" 2>&1 || { tail -30 "$work/apt-tools.log"; die "tools"; }
in_root install -d -o tester -m 0700 /tmp/tester-runtime
start "$work/xvfb.log" chroot "$root" /usr/bin/Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp
for _ in $(seq 50); do [[ -S $root/tmp/.X11-unix/X7 ]] && break; sleep 0.2; done
[[ -S $root/tmp/.X11-unix/X7 ]] || die "Xvfb did not start"

step "zentrova from a shell"
start "$work/zentrova.log" "${user_command[@]}" bash -lc 'command -v zentrova; zentrova'
zentrova=$last
if window=$(wait_window --class zentrova 60); then
  echo "zentrova started: window $window, title \"$(as_user xdotool getwindowname "$window")\""
  sleep 3
  picture zentrova
else
  failed "no window of zentrova"; cat "$work/zentrova.log"
fi

step "the screen saver action of the running program (F2, \"Screen saver\", Yes)"
[[ -e $root/home/tester/.xscreensaver ]] && echo "~/.xscreensaver exists before" || echo "~/.xscreensaver: none before"
if [[ -n ${window:-} ]]; then
  as_user xdotool windowfocus --sync "$window" key F2
  sleep 1
  # From the bottom of the menu: "Remind me", "Favourable times to calendar…", "Screen saver".
  as_user xdotool key Up Up Up Return
  sleep 4
  picture question
  echo "windows of the program now: $(as_user xdotool search --onlyvisible --class zentrova getwindowname %@ | paste -sd '|')"
  as_user xdotool key Return
  sleep 4
  picture settings-started
  if [[ -f $root/home/tester/.xscreensaver ]]; then
    echo "~/.xscreensaver now has: $(grep -o '[^[:space:]]*zentrova-kalvimo[^\\]*' "$root/home/tester/.xscreensaver" | head -1)"
  else
    failed "no ~/.xscreensaver after the action"
  fi
  settings_window=$(wait_window --name XScreenSaver 10 || true)
  if [[ -n $settings_window ]]; then
    echo "xscreensaver-settings started by the program: window $settings_window"
    stop_window_owner "$settings_window"
  else
    failed "the program started no xscreensaver-settings"
  fi
fi
stop "$zentrova"
[[ -z $(as_user xdotool search --onlyvisible --class zentrova 2>/dev/null) ]] || die "zentrova did not end"

step "xscreensaver-settings lists the saver as \"Kalvimo\" in its alphabetical list"
start "$work/settings.log" "${user_command[@]}" xscreensaver-settings --debug
settings=$last
if settings_window=$(wait_window --name XScreenSaver 20); then
  sleep 2
  as_user xdotool windowfocus --sync "$settings_window" mousemove --window "$settings_window" 90 340 click 1
  sleep 0.5
  # Down the list from its top until the settings program previews the saver.
  as_user xdotool key Home
  for _ in $(seq 300); do
    grep -q 'scheduling preview "zentrova-kalvimo' "$work/settings.log" && break
    as_user xdotool key Down
    sleep 0.15
  done
  sleep 2
  picture xscreensaver-settings
  grep 'scheduling preview' "$work/settings.log" | tail -1
  grep -q 'scheduling preview "zentrova-kalvimo' "$work/settings.log" &&
    echo "listed: the settings program selects zentrova-kalvimo" || failed "not found in the list"
  grep -o 'reading /usr/share/xscreensaver/config/zentrova-kalvimo.xml' "$work/settings.log" | head -1 || true
else
  failed "xscreensaver-settings showed no window"; tail "$work/settings.log"
fi
stop "$settings"

step "the menu entry's Exec line"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/zentrova.desktop" | head -1)
echo "Exec=$exec_line"
# Field codes (%f, %U ...) stand for files handed over; the entry takes none.
start "$work/desktop-exec.log" "${user_command[@]}" bash -lc "${exec_line//%[a-zA-Z]/}"
zentrova=$last
if window=$(wait_window --class zentrova 60); then
  echo "started from the menu entry: window $window of process $(as_user xdotool getwindowpid "$window")," \
    "in the process group of the entry's command: $(ps -o pid=,comm= --sid "$zentrova" | paste -sd ' ')"
else
  failed "the menu entry's command showed no window"; cat "$work/desktop-exec.log"
fi
stop "$zentrova"

step "the saver as XScreenSaver starts it: zentrova-kalvimo -root"
start "$work/saver.log" "${user_command[@]}" /usr/libexec/xscreensaver/zentrova-kalvimo -root
saver=$last
sleep 5
# The program is named after the link that started it.
if running=$(ps -o pid=,comm= --sid "$saver" | grep zentrova-kalvi); then
  echo "the saver runs: $running"
else
  failed "the saver ended"; cat "$work/saver.log"
fi
picture saver
echo "most frequent colour of the screen: $(main_colour saver) (the saver's background is #00001E)"
stop "$saver"

step "apt remove zentrova"
in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y zentrova > "$work/apt-remove.log" 2>&1 ||
  { tail -20 "$work/apt-remove.log"; die "apt remove failed"; }
grep -E "^Removing zentrova" "$work/apt-remove.log" || true
echo "package state: $(in_root dpkg-query -W -f '${Status}' zentrova 2>&1 || true)"
echo "files of the package still there (folders shared with other packages left out):"
left=0
while read -r path; do
  if [[ -e $root$path || -L $root$path ]] && [[ ! -d $root$path || -L $root$path ]]; then
    echo "  $path"; left=$((left + 1))
  elif [[ -d $root$path && ! -L $root$path && -z $(ls -A "$root$path") ]] &&
    ! owner=$(in_root dpkg-query -S "$path" 2>/dev/null); then
    echo "  $path/ (empty folder of nobody's)"; left=$((left + 1))
  fi
done < "$work/dpkg-L.txt"
echo "  ($left)"
echo "anything named zentrova left in the system (homes aside):"
find "$root" -xdev \( -path "$root/home" -o -path "$root/proc" -o -path "$root/sys" -o -path "$root/tmp" \) -prune -o \
  -iname '*zentrova*' -print | sed "s|^$root|  |"
echo "the user's own files:"
find "$root/home/tester" -type f \( -name '.xscreensaver*' -o -path '*zentrova*' \) | sed "s|^$root|  |"

step "done; pictures and logs in $work"
if ((failures > 0)); then
  echo "$failures check(s) FAILED" >&2
  exit 1
fi
