#!/usr/bin/env bash
# Runs one command inside a desktop of its own, as a person's session has one, and ends the desktop after it:
#   desktop_session.sh [--screen WxH] [--wm openbox|fluxbox] [--tray trayer] [--scale N] [--audio] -- command [arguments]
#
# Always: a fresh home with its own XDG folders, a private session bus, no file handlers (no desktop
# entries, an empty mailcap, a browser that always fails, no desktop environment named), so xdg-open answers
# "no method available" unless the command registers a handler of its own under $XDG_DATA_HOME.
# --screen  an Xvfb display of that size (96 dpi); the Qt programs use it through xcb, not offscreen.
# --wm      a real window manager on that display, up and managing before the command starts.
# --tray    a system tray of its own on that display (trayer, a panel at the bottom right), docking icons
#           as the tray of a desktop's panel does.
# --scale   QT_SCALE_FACTOR for the command.
# --audio   a PulseAudio server whose only output is a null sink (played sound goes nowhere, but the
#           playback path runs as with a sound card), at $PULSE_SERVER, the null sink the default: pulseaudio
#           itself where it is installed, or else a PipeWire stack of the session's own (pipewire, its
#           pulse server pipewire-pulse and the session manager wireplumber, as a desktop without
#           PulseAudio has them), configured in the session's folder with a null sink for its only device:
#           no sound card, Bluetooth or camera is looked for, and the sockets are in the session's runtime
#           folder, never the person's own PipeWire's.
# Nothing of the machine's or the user's own session is reached: DISPLAY, the session bus, the sound
# server and every XDG folder point into the session's temporary folder. The command's exit status is the
# script's; a piece of the desktop that cannot start is exit status 70 with the reason.
set -euo pipefail

screen="" wm="" tray="" scale="" audio=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --screen) screen="$2"; shift 2 ;;
    --wm) wm="$2"; shift 2 ;;
    --tray) tray="$2"; shift 2 ;;
    --scale) scale="$2"; shift 2 ;;
    --audio) audio=1; shift ;;
    --) shift; break ;;
    *) echo "desktop_session.sh: unknown option $1" >&2; exit 64 ;;
  esac
done
[[ $# -gt 0 ]] || { echo "desktop_session.sh: no command given" >&2; exit 64; }
if [[ ( -n "$wm" || -n "$tray" ) && -z "$screen" ]]; then
  echo "desktop_session.sh: --wm and --tray need --screen" >&2
  exit 64
fi

fail() {
  echo "desktop_session.sh: $*" >&2
  exit 70
}

session=$(mktemp -d "${TMPDIR:-/tmp}/zentrova-desktop.XXXXXX")
pids=()
cleanup() {
  # Last started, first ended: the window manager and the sound server before the display they use (fluxbox
  # ignores SIGTERM once its display is gone). Whatever still runs after two seconds is killed.
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for i in $(seq 40); do
    local alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [[ $alive == 0 ]] && break
    sleep 0.05
  done
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$session"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Waits up to 10 s for a condition given as a command.
wait_for() {
  local i
  for i in $(seq 200); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# The session's own folders. Variables of the caller's desktop that would lead elsewhere are dropped.
source "$(dirname "${BASH_SOURCE[0]}")/private_folders.sh"
make_private_folders "$session"
mkdir -p "$session/share"
: >"$session/mailcap"
export XDG_DATA_DIRS="$session/share" MAILCAPS="$session/mailcap" BROWSER=false
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_FONT_DPI
export ZENTROVA_DESKTOP_SESSION="$session"

dbus-daemon --session --nofork --nopidfile --address="unix:path=$session/bus" >/dev/null 2>&1 &
pids+=($!)
wait_for test -S "$session/bus" || fail "the private session bus did not start"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$session/bus"

if [[ -n "$screen" ]]; then
  # -noreset: Xvfb otherwise resets when its last client leaves, and a client connecting in that moment
  # (the window manager, right after the check below) is refused.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -dpi 96 -nolisten tcp -noreset 3>"$session/display" >/dev/null 2>&1 &
  pids+=($!)
  wait_for test -s "$session/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$session/display")"
  export QT_QPA_PLATFORM=xcb
  # The server answers before anything else is started on it.
  wait_for xprop -root _NET_SUPPORTING_WM_CHECK || fail "the display $DISPLAY does not answer"
  echo "desktop session: display $DISPLAY, ${screen}${wm:+, $wm}" >&2
  if [[ -n "$wm" ]]; then
    # The window manager finds its themes among the system's shared data, which the session hides.
    start_wm() {
      case "$wm" in
        openbox) XDG_DATA_DIRS=/usr/local/share:/usr/share openbox --sm-disable >>"$session/wm.log" 2>&1 & ;;
        fluxbox) XDG_DATA_DIRS=/usr/local/share:/usr/share fluxbox >>"$session/wm.log" 2>&1 & ;;
        *) echo "desktop_session.sh: unknown window manager $wm" >&2; exit 64 ;;
      esac
      wm_pid=$!
      pids+=("$wm_pid")
    }
    # True when the probe window has been taken into a frame: its parent is no longer the root.
    probe_framed() {
      local info
      info=$(xwininfo -name zentrova-probe -tree 2>/dev/null) || return 1
      info=$(grep "Parent window id:" <<<"$info") || return 1
      [[ $info != *"(the root window)"* ]]
    }
    # Ready is not the check window a window manager names on the root as it begins, but a window it has
    # framed: a start that hung after naming its check window (seen under heavy load: no window of the
    # test was ever mapped) is ended and made again.
    ready=0
    for attempt in 1 2 3; do
      start_wm
      if wait_for bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
        xmessage -title zentrova-probe -geometry +0+0 probe >/dev/null 2>&1 &
        probe_pid=$!
        wait_for probe_framed && ready=1
        kill "$probe_pid" 2>/dev/null || true
        wait "$probe_pid" 2>/dev/null || true
      fi
      [[ $ready == 1 ]] && break
      echo "desktop_session.sh: $wm framed no window (attempt $attempt of 3)" >&2
      kill -9 "$wm_pid" 2>/dev/null || true
      wait "$wm_pid" 2>/dev/null || true
      unset 'pids[${#pids[@]}-1]'
      xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
    done
    [[ $ready == 1 ]] || fail "$wm did not start managing the display: $(tail -n 3 "$session/wm.log")"
    export ZENTROVA_DESKTOP_WM="$wm"
  fi
  if [[ -n "$tray" ]]; then
    case "$tray" in
      trayer) trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true \
                >>"$session/tray.log" 2>&1 & ;;
      *) echo "desktop_session.sh: unknown tray $tray" >&2; exit 64 ;;
    esac
    pids+=($!)
    wait_for xwininfo -name panel || fail "$tray did not start: $(tail -n 3 "$session/tray.log")"
    export ZENTROVA_DESKTOP_TRAY="$tray"
  fi
fi
[[ -n "$scale" ]] && export QT_SCALE_FACTOR="$scale"

# A PipeWire stack of the session's own, for a machine whose sound server is PipeWire (pulseaudio is not
# installed): the daemon with one null sink driven by a timer, wireplumber to link streams to it and keep it
# the default, and pipewire-pulse answering at $PULSE_SERVER. Every piece reads its configuration from the
# session's folder only, under names no system drop-in folder has, and finds its peers through the session's
# runtime folder; the caller's PipeWire variables, which would lead to the person's own session, are dropped.
start_pipewire() {
  local tool
  for tool in pipewire pipewire-pulse wireplumber; do
    command -v "$tool" >/dev/null || fail "no sound server: pulseaudio is not installed, and neither is $tool of PipeWire"
  done
  # The paths go into configuration files as quoted strings: only plain characters are let in.
  [[ $session =~ ^[A-Za-z0-9._/-]+$ ]] ||
    fail "the session folder $session has characters a PipeWire configuration cannot quote; set TMPDIR to a plain path"
  unset PIPEWIRE_REMOTE PIPEWIRE_CONFIG_NAME PIPEWIRE_CONFIG_PREFIX PIPEWIRE_MODULE_DIR SPA_PLUGIN_DIR \
    SPA_DATA_DIR WIREPLUMBER_DATA_DIR WIREPLUMBER_MODULE_DIR
  export PIPEWIRE_RUNTIME_DIR="$XDG_RUNTIME_DIR" PIPEWIRE_CONFIG_DIR="$session/pipewire" \
    WIREPLUMBER_CONFIG_DIR="$session/wireplumber"
  mkdir -p "$PIPEWIRE_CONFIG_DIR" "$WIREPLUMBER_CONFIG_DIR/zentrova-policy.lua.d"
  cat >"$PIPEWIRE_CONFIG_DIR/zentrova-pipewire.conf" <<'EOF'
context.properties = {
    core.daemon = true
    core.name = pipewire-0
    support.dbus = false
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-access }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
]
context.objects = [
    { factory = spa-node-factory
        args = {
            factory.name = support.node.driver
            node.name = Dummy-Driver
            node.group = pipewire.dummy
            priority.driver = 20000
        }
    }
    { factory = adapter
        args = {
            factory.name = support.null-audio-sink
            node.name = zentrova_null
            node.description = "Null output"
            media.class = Audio/Sink
            audio.position = [ FL FR ]
            priority.session = 1000
            monitor.channel-volumes = true
        }
    }
]
EOF
  cat >"$PIPEWIRE_CONFIG_DIR/zentrova-pulse.conf" <<EOF
context.properties = {
    support.dbus = false
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-protocol-pulse
        args = { server.address = [ "unix:$session/pulse" ] }
    }
]
EOF
  # wireplumber without its monitors: the default metadata, the default nodes (nothing kept across runs)
  # and the policy that links a stream to its target or the default sink.
  cat >"$WIREPLUMBER_CONFIG_DIR/zentrova-wireplumber.conf" <<'EOF'
context.properties = {
    log.level = 2
    wireplumber.script-engine = lua-scripting
    support.dbus = false
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
]
wireplumber.components = [
    { name = libwireplumber-module-lua-scripting, type = module }
    { name = zentrova-policy.lua, type = config/lua }
]
EOF
  cat >"$WIREPLUMBER_CONFIG_DIR/zentrova-policy.lua.d/50-null-output.lua" <<'EOF'
local policy = {
  ["move"] = true,
  ["follow"] = true,
  ["filter.forward-format"] = false,
  ["audio.no-dsp"] = false,
  ["duck.level"] = 0.3,
}
components = {
  { "libwireplumber-module-metadata", type = "module" },
  { "libwireplumber-module-default-nodes", type = "module", args = { ["use-persistent-storage"] = false } },
  { "libwireplumber-module-default-nodes-api", type = "module" },
  { "libwireplumber-module-si-node", type = "module" },
  { "libwireplumber-module-si-audio-adapter", type = "module" },
  { "libwireplumber-module-si-standard-link", type = "module" },
  { "libwireplumber-module-si-audio-endpoint", type = "module" },
  { "create-item.lua", type = "script/lua", args = policy },
  { "policy-node.lua", type = "script/lua", args = policy },
}
EOF
  pipewire -c zentrova-pipewire.conf >"$session/pipewire.log" 2>&1 &
  pids+=($!)
  wait_for test -S "$XDG_RUNTIME_DIR/pipewire-0" ||
    fail "PipeWire did not start: $(tail -n 3 "$session/pipewire.log")"
  wireplumber -c zentrova-wireplumber.conf >"$session/wireplumber.log" 2>&1 &
  pids+=($!)
  pipewire-pulse -c zentrova-pulse.conf >"$session/pulse.log" 2>&1 &
  pids+=($!)
}

# Makes the null sink the default and sees the server name it so (PipeWire's pulse server answers before
# its session manager keeps the defaults, and refuses the choice until then).
null_sink_default() {
  pactl set-default-sink zentrova_null && [[ "$(pactl get-default-sink)" == zentrova_null ]]
}

if [[ $audio == 1 ]]; then
  export PULSE_SERVER="unix:$session/pulse"
  if command -v pulseaudio >/dev/null; then
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no \
      --load="module-native-protocol-unix auth-anonymous=1 socket=$session/pulse" \
      --load="module-null-sink sink_name=zentrova_null" \
      >"$session/pulse.log" 2>&1 &
    pids+=($!)
    server=pulseaudio
  else
    start_pipewire
    server=PipeWire
  fi
  wait_for pactl info || fail "the sound server ($server) did not start: $(tail -n 3 "$session/pulse.log")"
  wait_for null_sink_default ||
    fail "the sound server ($server) does not take its null sink for the default: $(pactl info 2>&1 | tail -n 2)" \
      "$(tail -n 2 "$session/wireplumber.log" 2>/dev/null)"
  export ZENTROVA_DESKTOP_AUDIO=1
fi

set +e
"$@"
status=$?
set -e
exit "$status"
