#!/usr/bin/env bash
# The Wayland desktops of desktop_session.sh are the session's own and end with it:
#   wayland_session_test.sh <compositor>...
# For each compositor, a session runs a command that finds the compositor among the processes of its
# session (by the session folder in their environment), checks that the runtime folder is private and
# that the Wayland socket, the bus and sway's IPC lie inside the session's folder, and ends with status 3;
# a second session is ended by SIGTERM while its command runs. Afterwards the status is the command's
# (or the signal's), the folder is gone and no process of the session is left, the compositor and what
# it started included.
set -euo pipefail
session_script="$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"
[[ $# -gt 0 ]] || { echo "wayland_session_test.sh: no compositor given" >&2; exit 64; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
failed() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The processes whose environment names `folder`, one pid a line (this shell's own excepted).
processes_of() {
  local folder=$1 environ pid variables
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
    # A process may end while it is read.
    { mapfile -d '' variables <"$environ"; } 2>/dev/null || continue
    [[ "${variables[*]}" == *"$folder/"* ]] && echo "$pid"
  done
  return 0
}
export -f processes_of

# What runs inside the session: the compositor's processes are listed in $1/seen (name and pid).
cat >"$work/inside.sh" <<'INSIDE'
set -u
out=$1
folder=$ZENTROVA_DESKTOP_SESSION
echo "$folder" >"$out/folder"
for pid in $(processes_of "$folder"); do
  name=$(cat "/proc/$pid/comm" 2>/dev/null) || continue
  echo "$name $pid" >>"$out/seen"
done
[[ $(stat -c %a "$XDG_RUNTIME_DIR") == 700 ]] || echo "runtime folder $XDG_RUNTIME_DIR is not 0700" >>"$out/wrong"
socket=$WAYLAND_DISPLAY
[[ $socket == /* ]] || socket="$XDG_RUNTIME_DIR/$socket"
[[ -S $socket && $socket == "$folder/"* ]] || echo "the Wayland socket $socket is not the session's" >>"$out/wrong"
[[ $DBUS_SESSION_BUS_ADDRESS == "unix:path=$folder/"* ]] || echo "the bus $DBUS_SESSION_BUS_ADDRESS is not the session's" >>"$out/wrong"
if [[ $ZENTROVA_DESKTOP_COMPOSITOR == sway && ( -z ${SWAYSOCK:-} || $SWAYSOCK != "$folder/"* ) ]]; then
  echo "sway's IPC ${SWAYSOCK:-} is not the session's" >>"$out/wrong"
fi
touch "$out/running"
[[ ${2:-} == wait ]] && sleep 120
exit 3
INSIDE

# The compositor's process names as the system shows them.
declare -A program=([sway]=sway [kwin]=kwin_wayland [mutter]=mutter [gnome-shell]=gnome-shell)

for compositor in "$@"; do
  for ending in status signal; do
    out="$work/$compositor-$ending"
    mkdir "$out"
    set +e
    if [[ $ending == status ]]; then
      bash "$session_script" --screen 800x600 --wayland "$compositor" -- bash "$work/inside.sh" "$out" \
        >"$out/log" 2>&1
      status=$?
      expected=3
    else
      bash "$session_script" --screen 800x600 --wayland "$compositor" -- bash "$work/inside.sh" "$out" wait \
        >"$out/log" 2>&1 &
      runner=$!
      for _ in $(seq 1200); do
        [[ -e $out/running ]] && break
        kill -0 "$runner" 2>/dev/null || break
        sleep 0.05
      done
      kill -TERM "$runner"
      wait "$runner"
      status=$?
      expected=143
    fi
    set -e
    what="$compositor, ended by its $ending"
    if [[ ! -e $out/running ]]; then
      failed "$what: the command did not run: $(tail -n 3 "$out/log")"
      continue
    fi
    [[ $status == "$expected" ]] || failed "$what: exit status $status, not $expected"
    [[ -e $out/wrong ]] && failed "$what: $(cat "$out/wrong")"
    grep -q "^${program[$compositor]:0:15} " "$out/seen" 2>/dev/null ||
      failed "$what: the compositor was not found among the session's processes: $(tr '\n' ' ' <"$out/seen")"
    folder=$(cat "$out/folder")
    [[ -e $folder ]] && failed "$what: the session folder $folder is left"
    # Processes that die as the session ends may take a moment to be gone from the process table.
    left=""
    for _ in $(seq 100); do
      left=""
      while read -r name pid; do
        kill -0 "$pid" 2>/dev/null && [[ $(cat "/proc/$pid/comm" 2>/dev/null) == "$name" ]] && left+="$name $pid; "
      done <"$out/seen"
      left+=$(processes_of "$folder" | tr '\n' ' ')
      [[ -z ${left// /} ]] && break
      sleep 0.05
    done
    [[ -z ${left// /} ]] || failed "$what: still running after the session: $left"
    echo "$what: exit status $status, $(wc -l <"$out/seen") process(es) of the session, none left"
  done
done
[[ $failures == 0 ]] || exit 1
echo "all Wayland sessions ended cleanly"
