#!/usr/bin/env bash
# Walks the README's set-up as a new user does on a freshly made Debian 12: makes a minimal Debian root with
# debootstrap (minbase and git, nothing of the project's packages), clones this repository's committed HEAD
# into it, runs the README's test command and then its run command there as root, and prints how long each
# step took. Not part of the test suite: it downloads a Debian root and every package of packages.txt (about
# 1.5 GB on disk) and needs root for debootstrap and chroot.
#
#   sudo tools/setup/try_fresh_machine.sh [work folder]
#
# The test command runs first, so that its time is a fresh machine's whole run (packages, both builds, every
# suite); the run command then finds the packages in place. The work folder (default: a new folder under
# /tmp) keeps the root and the logs (debootstrap.log, test.log, run.log, times.txt) for a look afterwards; nothing is mounted
# there once the script has ended. Environment: MIRROR (default: the Debian mirror this machine's apt takes
# bookworm from, tools/setup/debian_mirror.sh), SECURITY_MIRROR (default: the one it takes bookworm-security
# from; none: the root has no security entry), DEBOOTSTRAP_CACHE (a folder that keeps the downloaded base
# packages between runs).
set -euo pipefail

die() { echo "try_fresh_machine: $*" >&2; exit 1; }
[[ $# -le 1 ]] || die "usage: $0 [work folder]"
[[ $(id -u) -eq 0 ]] || die "needs root (debootstrap, chroot)"
command -v debootstrap >/dev/null || die "debootstrap is missing (apt-get install debootstrap)"
top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
work=$(realpath -m "${1:-$(mktemp -d /tmp/zentrova-fresh.XXXXXX)}")
root=$work/root
source "$(dirname "$0")/debian_mirror.sh"
mirror=${MIRROR:-}
[[ -n $mirror ]] || mirror=$(debian_mirror bookworm) || die "give the Debian mirror with MIRROR=<address>"
security=${SECURITY_MIRROR:-}
if [[ -z $security ]] && ! security=$(debian_mirror bookworm-security 2>/dev/null); then
  echo "try_fresh_machine: this machine's apt has no bookworm-security source, so the root has none" \
    "(SECURITY_MIRROR=<address> gives one)" >&2
fi
mkdir -p "$work"
[[ ! -e $root ]] || die "$root exists already: give a new work folder"

mounted=()
mount_in() { mount "$@" && mounted+=("${*: -1}"); }
cleanup() {
  # Whatever the commands left running inside the root ends with it.
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [[ "$(readlink "/proc/$pid/root" 2>/dev/null)" == "$root" ]] && kill -9 "$pid" 2>/dev/null || true
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT

times=$work/times.txt
: >"$times"
# Runs a step with its output in a log file of the work folder; prints and records how long it took. The
# step's exit status is the function's.
timed() {
  local name=$1 log=$2 start status
  shift 2
  printf '\n== %s (log: %s)\n' "$name" "$work/$log"
  start=$(date +%s)
  set +e
  "$@" >"$work/$log" 2>&1
  status=$?
  set -e
  local took=$(($(date +%s) - start))
  printf '%-44s %3d min %02d s   exit %d\n' "$name" $((took / 60)) $((took % 60)) "$status" | tee -a "$times"
  return "$status"
}

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb "$@"
}

cache=()
[[ -n ${DEBOOTSTRAP_CACHE:-} ]] && mkdir -p "$DEBOOTSTRAP_CACHE" && cache=(--cache-dir="$(realpath "$DEBOOTSTRAP_CACHE")")
timed "debootstrap (minbase, git)" debootstrap.log \
  debootstrap --variant=minbase --include=git,ca-certificates "${cache[@]}" bookworm "$root" "$mirror" ||
  die "debootstrap failed: see $work/debootstrap.log"
# The sources a Debian 12 installation has: the release, its updates and its security fixes.
printf 'deb %s bookworm main\ndeb %s bookworm-updates main\n' "$mirror" "$mirror" >"$root/etc/apt/sources.list"
[[ -z $security ]] || printf 'deb %s bookworm-security main\n' "$security" >>"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_in --bind /proc "$root/proc"
mount_in --bind /sys "$root/sys"
mount_in --bind /dev "$root/dev"
mount_in --bind /dev/pts "$root/dev/pts"
# /dev/shm is a file system of its own on every Debian machine (1777, tmpfs): the bind of /dev does not
# carry it, and shared memory (a Wayland compositor's buffers) needs it.
mount_in --bind /dev/shm "$root/dev/shm"
# The host's /tmp: X servers find their display numbers by the lock files there, and their abstract
# sockets are shared with the host anyway, so a separate /tmp would let two servers take the same number.
mount_in --bind /tmp "$root/tmp"

commit=$(git -C "$top" rev-parse HEAD)
timed "clone of $(git -C "$top" rev-parse --short HEAD)" clone.log \
  git clone -q --no-hardlinks "$top" "$root/root/zentrova" || die "the clone failed"
git -C "$root/root/zentrova" checkout -q "$commit"
echo "$(in_root dpkg-query -W -f='.\n' | wc -l) packages in the fresh root before the set-up"

# The README's two commands, as written there.
test_command=$(grep -m1 -E '^\s+bash tools/test\.sh' "$top/README.md" | sed 's/^ *//')
run_command=$(grep -m1 -E '^\s+bash tools/run\.sh' "$top/README.md" | sed 's/^ *//')
[[ -n $test_command && -n $run_command ]] || die "README.md does not hold the two set-up commands"

status=0
timed "README test command: $test_command" test.log \
  in_root bash -c "cd /root/zentrova && $test_command" || status=1
grep -E '^== |^   \(' "$work/test.log" || true
timed "README run command: $run_command" run.log \
  in_root bash -c "cd /root/zentrova && $run_command" || status=1
[[ -f $root/root/zentrova/build/zentrova.png ]] && cp "$root/root/zentrova/build/zentrova.png" "$work/"

printf '\n== times (%s)\n' "$(date -u '+%Y-%m-%d %H:%M UTC')"
cat "$times"
grep -E 'tests passed|tests failed' "$work/test.log" || true
echo "logs: $work/test.log, $work/run.log; picture: $work/zentrova.png"
exit "$status"
