#!/usr/bin/env bash
# Builds the Debian package on a clean Debian 12 as a maintainer does (from a clone, with
# dpkg-buildpackage, checked by lintian), installs it on a second clean Debian 12, runs what it installed
# there under Xvfb as an ordinary user, removes and purges it and lists what is left. Not part of the test
# suite: it downloads whole Debian roots (about 1 GB with the build's packages) and needs root for
# debootstrap and chroot.
#
#   sudo tools/package/try_clean_install.sh <source checkout | zentrova_*.deb> [work folder]
#
# A source checkout (a folder with debian/control) is cloned with git, so only what is committed is built;
# a .deb skips the build. The work folder (default: a new folder under /tmp) receives the roots in build/
# and root/, the package, lintian's report, the pictures and logs; it is kept for a look afterwards (delete
# it with rm -rf once done; nothing is mounted there any more).
# Environment: MIRROR (default: the Debian mirror this machine's apt takes bookworm from,
# tools/setup/debian_mirror.sh), SECURITY_MIRROR (default: the one it takes bookworm-security from; none: the
# roots have no security entry), DEBOOTSTRAP_CACHE (a folder that keeps the downloaded base packages between runs), BASE_ROOT (a bookworm root made by `debootstrap --variant=minbase`,
# copied instead of making each root anew).
set -euo pipefail

die() { echo "try_clean_install: $*" >&2; exit 1; }
[[ $# -ge 1 && $# -le 2 ]] || die "usage: $0 <source checkout | zentrova_*.deb> [work folder]"
[[ $(id -u) -eq 0 ]] || die "needs root (debootstrap, chroot)"
source_tree=
deb=
if [[ -d $1 ]]; then
  source_tree=$(realpath "$1")
  [[ -f $source_tree/debian/control ]] || die "not a source checkout with debian/control: $1"
  command -v git >/dev/null || die "git is missing"
else
  deb=$(realpath "$1")
  [[ -f $deb && $deb == *.deb ]] || die "not a package file or source checkout: $1"
fi
for tool in debootstrap chroot convert; do
  command -v "$tool" >/dev/null || die "$tool is missing (apt-get install debootstrap imagemagick)"
done
work=$(realpath -m "${2:-$(mktemp -d /tmp/zentrova-clean.XXXXXX)}")
root=$work/root
build_root=$work/build
source "$(dirname "$0")/../setup/debian_mirror.sh"
mirror=${MIRROR:-}
[[ -n $mirror ]] || mirror=$(debian_mirror bookworm) || die "give the Debian mirror with MIRROR=<address>"
security=${SECURITY_MIRROR:-}
if [[ -z $security ]] && ! security=$(debian_mirror bookworm-security 2>/dev/null); then
  echo "try_clean_install: this machine's apt has no bookworm-security source, so the roots have none" \
    "(SECURITY_MIRROR=<address> gives one)" >&2
fi
mkdir -p "$work"
[[ ! -e $root && ! -e $build_root ]] || die "$root or $build_root exists already: give a new work folder"

step() { printf '\n== %s\n' "$*"; }
failures=0
failed() { echo "FAILED: $*"; failures=$((failures + 1)); }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
in_build_root() { chroot "$build_root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
# The test display, known once Xvfb has chosen its number.
display=
# A command as the ordinary user "tester", with the test display.
user_command=()
set_user_command() {
  user_command=(chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin LANG=C.UTF-8 /usr/sbin/runuser -u tester --
    /usr/bin/env HOME=/home/tester USER=tester DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/tester-runtime
    QT_QPA_PLATFORM=xcb)
}
set_user_command
as_user() { "${user_command[@]}" "$@"; }
# A picture of the whole test display as PNG in the work folder.
picture() {
  in_root xwd -root -silent -display "$display" > "$work/$1.xwd"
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

# A clean bookworm root in $1: a copy of BASE_ROOT, or a new one from debootstrap; its package lists read.
make_root() {
  local target=$1 cache=()
  [[ -n $target ]] || die "make_root needs a folder"
  if [[ -n ${BASE_ROOT:-} ]]; then
    [[ -x $BASE_ROOT/usr/bin/apt-get ]] || die "BASE_ROOT is no Debian root: $BASE_ROOT"
    cp -a "$BASE_ROOT" "$target"
  else
    [[ -n ${DEBOOTSTRAP_CACHE:-} ]] && mkdir -p "$DEBOOTSTRAP_CACHE" &&
      cache=(--cache-dir="$(realpath "$DEBOOTSTRAP_CACHE")")
    debootstrap --variant=minbase --include=ca-certificates "${cache[@]}" bookworm "$target" "$mirror" \
      > "$target.debootstrap.log" 2>&1 || { tail -20 "$target.debootstrap.log"; die "debootstrap failed"; }
  fi
  printf 'deb %s bookworm main\ndeb %s bookworm-updates main\n' "$mirror" "$mirror" > "$target/etc/apt/sources.list"
  [[ -z $security ]] || printf 'deb %s bookworm-security main\n' "$security" >> "$target/etc/apt/sources.list"
  mount_in -t proc proc "$target/proc"
  mount_in -t sysfs sys "$target/sys"
  mount_in -t devpts -o newinstance,ptmxmode=0666 devpts "$target/dev/pts"
  mount_in -t tmpfs tmpfs "$target/dev/shm"
  cp /etc/resolv.conf "$target/etc/resolv.conf"
  chroot "$target" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin apt-get -qq update
}

if [[ -n $source_tree ]]; then
  step "the build: a clean Debian 12 in $build_root, a clone of $source_tree, dpkg-buildpackage"
  make_root "$build_root"
  in_build_root useradd --create-home --shell /bin/bash builder
  git clone --quiet --no-hardlinks "$source_tree" "$build_root/home/builder/zentrova"
  echo "cloned: $(git -C "$build_root/home/builder/zentrova" log -1 --format='%h %s')"
  in_build_root chown -R builder:builder /home/builder/zentrova
  # The Build-Depends of debian/control, and lintian for the check.
  in_build_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends \
    /home/builder/zentrova > "$work/apt-build-dep.log" 2>&1 ||
    { tail -30 "$work/apt-build-dep.log"; die "apt-get build-dep failed"; }
  echo "build dependencies: $(grep -o '[0-9]* newly installed' "$work/apt-build-dep.log" || true)"
  in_build_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends lintian \
    > "$work/apt-lintian.log" 2>&1 || { tail -30 "$work/apt-lintian.log"; die "installing lintian failed"; }
  # As an ordinary user: with Rules-Requires-Root: no the build needs no fakeroot.
  started=$SECONDS
  chroot "$build_root" /usr/bin/env -i PATH=/usr/bin:/bin LANG=C.UTF-8 /usr/sbin/runuser -u builder -- \
    /usr/bin/env HOME=/home/builder bash -c 'cd ~/zentrova && dpkg-buildpackage -us -uc -b -j2' \
    > "$work/dpkg-buildpackage.log" 2>&1 ||
    { tail -40 "$work/dpkg-buildpackage.log"; die "dpkg-buildpackage failed"; }
  echo "dpkg-buildpackage -us -uc -b: done in $((SECONDS - started)) s"
  grep -E "^dpkg-deb: building package" "$work/dpkg-buildpackage.log" || true
  echo "hardening options in the compiler and linker lines: $(grep -o -e '-D_FORTIFY_SOURCE=[0-9]' \
    -e '-Wl,-z,now' -e '-fstack-protector-strong' -e '-fstack-clash-protection' -e '-fcf-protection' \
    "$work/dpkg-buildpackage.log" | sort -u | paste -sd ' ')"
  built=("$build_root"/home/builder/zentrova_*.deb)
  [[ -f ${built[0]} ]] || die "no zentrova_*.deb was built"
  cp "$build_root"/home/builder/zentrova_* "$work/"
  deb=$work/$(basename "${built[0]}")

  step "lintian --pedantic --display-info --display-experimental $(basename "$deb")"
  in_build_root runuser -u builder -- lintian --pedantic --display-info --display-experimental \
    "/home/builder/$(basename "$deb")" > "$work/lintian.txt" 2>&1 || true
  if [[ -s $work/lintian.txt ]]; then sed 's/^/  /' "$work/lintian.txt"; else echo "  (no tag at all)"; fi
  ! grep -q '^[EW]: ' "$work/lintian.txt" || failed "lintian reports an error or a warning"
  ! grep -q 'hardening-no-' "$work/lintian.txt" || failed "a program lacks dpkg-buildflags' hardening"
fi

step "a clean Debian 12 (debootstrap bookworm, minbase) in $root"
make_root "$root"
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

step "tools for the checks: Xvfb, XScreenSaver, xdotool, xwd, man, bash-completion"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  xvfb xauth xscreensaver xdotool x11-apps man-db bash-completion > "$work/apt-tools.log" 2>&1 ||
  { tail -30 "$work/apt-tools.log"; die "tools"; }

step "the layout: programs in /usr/lib/zentrova, their data in /usr/share/zentrova"
for file in Zentrova.dat Zentrova.qch Zentrova.qhc Zentrova.dotx; do
  if [[ -f $root/usr/share/zentrova/$file && ! -e $root/usr/lib/zentrova/$file ]]; then
    echo "/usr/share/zentrova/$file ($(stat -c %s "$root/usr/share/zentrova/$file") bytes)"
  else
    failed "$file is not (only) in /usr/share/zentrova"
  fi
done
echo "/usr/lib/zentrova: $(ls "$root/usr/lib/zentrova" | paste -sd ' ')"
echo "Installed-Size: $(in_root dpkg-query -W -f '${Installed-Size}' zentrova) KiB for $(du -sk --apparent-size \
  $(sed "s|^|$root|" "$work/dpkg-L.txt" | while read -r p; do [[ -f $p && ! -L $p ]] && echo "$p"; done) | \
  awk '{s += $1} END {print s}') KiB of files"

step "zentrova-calc as the user: on the PATH, its help, its manual page, its completion"
if calc=$(as_user bash -lc 'command -v zentrova-calc'); then
  echo "command -v zentrova-calc: $calc"
else
  failed "zentrova-calc is not on the PATH"
fi
if as_user zentrova-calc --help > "$work/calc-help.txt" 2>&1; then
  echo "zentrova-calc --help: $(head -1 "$work/calc-help.txt")"
else
  failed "zentrova-calc --help"; cat "$work/calc-help.txt"
fi
as_user zentrova-calc --forecast 2 --type 3 --at 2026-12-14T15:00 || failed "zentrova-calc --forecast"
for page in "1 zentrova-calc" "1 zentrova" "6 zentrova-kalvimo"; do
  read -r section name <<< "$page"
  if as_user env MANWIDTH=80 MAN_KEEP_STDERR=1 man -P cat "$section" "$name" > "$work/man-$name.txt" 2> "$work/man-$name.err" &&
    [[ ! -s $work/man-$name.err ]] && grep -q "^NAME" "$work/man-$name.txt"; then
    echo "man $section $name: $(sed -n '/^NAME/{n;p;q}' "$work/man-$name.txt" | sed 's/^ *//')"
  else
    failed "man $section $name"; cat "$work/man-$name.err"
  fi
done
sed -n '/^OPTIONS/,/^EXIT/p' "$work/man-zentrova-calc.txt" | head -12
completion=$(as_user bash -c 'source /usr/share/bash-completion/bash_completion
  COMP_WORDS=(zentrova-calc --vi); COMP_CWORD=1
  _completion_loader zentrova-calc  # 124: loaded, "try again"
  $(complete -p zentrova-calc | sed "s/.* -F \([^ ]*\) .*/\1/") zentrova-calc --vi zentrova-calc
  printf "%s " "${COMPREPLY[@]}"
  COMP_WORDS=(zentrova-calc --view ""); COMP_CWORD=2
  $(complete -p zentrova-calc | sed "s/.* -F \([^ ]*\) .*/\1/") zentrova-calc "" --view; printf "%s " "${COMPREPLY[@]}"') || true
echo "bash completes \"zentrova-calc --vi\" and \"zentrova-calc --view \": $completion"
[[ $completion == "--view all your birth " ]] || failed "bash completion of zentrova-calc"
in_root install -d -o tester -m 0700 /tmp/tester-runtime
# Xvfb picks a free display number itself and writes it into the file.
start "$work/xvfb.log" bash -c 'exec chroot "$1" /usr/bin/Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$2"' \
  xvfb "$root" "$work/display"
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.2; done
[[ -s $work/display ]] || die "Xvfb did not start: $(cat "$work/xvfb.log")"
display=:$(head -1 "$work/display")
set_user_command
echo "Xvfb on display $display"

step "zentrova from a shell"
start "$work/zentrova.log" "${user_command[@]}" bash -lc 'command -v zentrova; zentrova'
zentrova=$last
if window=$(wait_window --class zentrova 60); then
  echo "zentrova started: window $window, title \"$(as_user xdotool getwindowname "$window")\""
  sleep 3
  picture zentrova
  as_user xdotool windowfocus --sync "$window" key F1
  if help_window=$(wait_window --name Help 20); then
    echo "F1 opened the help: window $help_window, title \"$(as_user xdotool getwindowname "$help_window")\""
    sleep 3
    picture help
    as_user xdotool windowunmap --sync "$help_window"
  else
    failed "F1 showed no help window"; cat "$work/zentrova.log"
  fi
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
# Without configuration files nothing is left for a purge: dpkg has forgotten the package already.
answer=$(in_root dpkg --purge zentrova 2>&1) && status=0 || status=$?
echo "dpkg --purge zentrova (exit $status): $(paste -sd ' ' <<< "$answer")"
answer=$(in_root apt-get purge -y zentrova 2>&1) && status=0 || status=$?
echo "apt-get purge -y zentrova (exit $status): $(tail -1 <<< "$answer")"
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
