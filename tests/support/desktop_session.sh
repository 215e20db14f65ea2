#!/usr/bin/env bash
# Runs one command inside a desktop of its own, as a person's session has one, and ends the desktop after it:
#   desktop_session.sh [--screen WxH] [--wm openbox|fluxbox] [--tray trayer] [--scale N] [--audio] -- command [arguments]
#   desktop_session.sh --screen WxH --wayland sway|kwin|mutter|gnome-shell [--audio] -- command [arguments]
#
# Always: a fresh home with its own XDG folders, a private session bus, no file handlers (no desktop
# entries, an empty mailcap, a browser that always fails, no desktop environment named), so xdg-open answers
# "no method available" unless the command registers a handler of its own under $XDG_DATA_HOME.
# --screen  an Xvfb display of that size (96 dpi); the Qt programs use it through xcb, not offscreen.
# --wm      a real window manager on that display, up and managing before the command starts.
# --tray    a system tray of its own on that display (trayer, a panel at the bottom right), docking icons
#           as the tray of a desktop's panel does.
# --scale   QT_SCALE_FACTOR for the command.
# --wayland instead of Xvfb and a window manager, a headless Wayland compositor with one virtual screen of
#           that size, no X server beside it (no Xwayland) and no input device of the machine: sway (its bar
#           swaybar with its tray, a StatusNotifierItem host), KDE's kwin_wayland on its virtual backend
#           (without plasmashell: no tray), GNOME's mutter, or gnome-shell on it (no AppIndicator
#           extension: no tray). The Qt programs use it natively (QT_QPA_PLATFORM=wayland) at
#           $WAYLAND_DISPLAY; XDG_SESSION_TYPE is wayland and ZENTROVA_DESKTOP_COMPOSITOR names it; sway's
#           IPC socket is $SWAYSOCK. sway refuses to run as root, so under root it runs as the account
#           "nobody" in a runtime folder of its own inside the session's folder (mode 0700, nobody's), and
#           the session bus lets that account in; gnome-shell gets a private system bus too
#           ($DBUS_SYSTEM_BUS_ADDRESS), where it looks for the login manager. Everything the compositor
#           started ends with it (it leads a process group of its own).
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

screen="" wm="" tray="" scale="" audio=0 wayland=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --screen) screen="$2"; shift 2 ;;
    --wm) wm="$2"; shift 2 ;;
    --tray) tray="$2"; shift 2 ;;
    --scale) scale="$2"; shift 2 ;;
    --wayland) wayland="$2"; shift 2 ;;
    --audio) audio=1; shift ;;
    --) shift; break ;;
    *) echo "desktop_session.sh: unknown option $1" >&2; exit 64 ;;
  esac
done
[[ $# -gt 0 ]] || { echo "desktop_session.sh: no command given" >&2; exit 64; }
if [[ ( -n "$wm" || -n "$tray" || -n "$wayland" ) && -z "$screen" ]]; then
  echo "desktop_session.sh: --wm, --tray and --wayland need --screen" >&2
  exit 64
fi
if [[ -n "$wayland" && ( -n "$wm" || -n "$tray" ) ]]; then
  echo "desktop_session.sh: --wayland is a desktop of its own: no --wm or --tray beside it" >&2
  exit 64
fi
case "$wayland" in
  "" | sway | kwin | mutter | gnome-shell) ;;
  *) echo "desktop_session.sh: unknown compositor $wayland" >&2; exit 64 ;;
esac
[[ -z $screen || $screen =~ ^[0-9]+x[0-9]+$ ]] || { echo "desktop_session.sh: --screen takes WxH" >&2; exit 64; }

fail() {
  echo "desktop_session.sh: $*" >&2
  exit 70
}

session=$(mktemp -d "${TMPDIR:-/tmp}/zentrova-desktop.XXXXXX")
pids=()
groups=()
command_pid=""
cleanup() {
  # The command first, with what it started, when the session ends under it (a signal): it goes before
  # its desktop does.
  if [[ -n $command_pid ]] && kill -0 -- "-$command_pid" 2>/dev/null; then
    kill -TERM -- "-$command_pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 -- "-$command_pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 -- "-$command_pid" 2>/dev/null || true
  fi
  # Last started, first ended: the window manager and the sound server before the display they use (fluxbox
  # ignores SIGTERM once its display is gone). Whatever still runs after two seconds is killed.
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  # A compositor leads a process group of its own with what it started (swaybar): all of it goes.
  for pid in "${groups[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  for i in $(seq 40); do
    local alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [[ $alive == 0 ]] && break
    sleep 0.05
  done
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  for pid in "${groups[@]}"; do kill -9 -- "-$pid" 2>/dev/null || true; done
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

# A bus of the session's own that starts no service: every peer on it is one the session started. On a
# Wayland desktop the compositor may run as another account than the command's (sway as nobody): that bus
# lets every account in, and only the session's own processes can reach it (the folder is 0700).
private_bus() {
  local name=$1 folder=${2:-$session}
  cat >"$session/$name.conf" <<BUS
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$folder/$name</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
BUS
  dbus-daemon --config-file="$session/$name.conf" --nofork --nopidfile >>"$session/$name.log" 2>&1 &
  pids+=($!)
  wait_for test -S "$folder/$name" || fail "the private bus $name did not start: $(tail -n 2 "$session/$name.log")"
}
bus_folder=$session
if [[ -n "$wayland" ]]; then
  [[ $session =~ ^[A-Za-z0-9._/-]+$ ]] ||
    fail "the session folder $session has characters a bus configuration cannot hold; set TMPDIR to a plain path"
  if [[ $wayland == sway && $(id -u) == 0 ]]; then
    # sway as nobody: its runtime folder, with the session bus it shares with the command, is nobody's
    # (0700); nobody may pass through the session's folder to it, whose other contents stay the
    # command's alone.
    bus_folder="$session/sway"
    mkdir -m 700 "$bus_folder"
    chown nobody:nogroup "$bus_folder"
    chmod 711 "$session"
    chmod 700 "$session/home"
  fi
  private_bus bus "$bus_folder"
else
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$session/bus" >/dev/null 2>&1 &
  pids+=($!)
  wait_for test -S "$session/bus" || fail "the private session bus did not start"
fi
export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus_folder/bus"

if [[ -n "$screen" && -z "$wayland" ]]; then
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

# Waits up to a minute for a condition given as a command (a compositor on a loaded machine starts
# slowly: gnome-shell takes seconds alone); ends at once when the compositor has ended.
wait_long() {
  local i
  for i in $(seq 1200); do
    kill -0 "$compositor_pid" 2>/dev/null || return 1
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}
# A name is owned on the session bus.
bus_name() {
  local names
  names=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListNames) || return 1
  [[ $names == *"'$1'"* ]]
}

if [[ -n "$wayland" ]]; then
  width=${screen%x*} height=${screen#*x}
  socket=zentrova-wayland
  log="$session/compositor.log"
  # The compositor finds its own data (schemas, keymaps, themes) among the system's shared data.
  system_data=/usr/local/share:/usr/share
  case "$wayland" in
    sway)
      command -v sway >/dev/null || fail "sway is not installed"
      # sway's own runtime folder: its sockets are the compositor's, reached by their full paths.
      place="$session/sway"
      mkdir -p -m 700 "$place"
      as=()
      [[ $(id -u) == 0 ]] && as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
      cat >"$session/sway.config" <<SWAY
xwayland disable
output HEADLESS-1 resolution ${width}x${height} position 0 0
bar {
  position top
  tray_output *
}
SWAY
      setsid "${as[@]}" env XDG_RUNTIME_DIR="$place" HOME="$place" XDG_DATA_DIRS="$system_data" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$session/sway.config" >>"$log" 2>&1 </dev/null &
      compositor_pid=$!
      groups+=("$compositor_pid")
      # Ready: its IPC answers and its Wayland socket (the first free name in its own folder) is there.
      sway_ready() {
        local found
        found=$(compgen -G "$place/sway-ipc.*.sock") || return 1
        SWAYSOCK=${found%%$'\n'*}
        found=$(compgen -G "$place/wayland-[0-9]") || return 1
        WAYLAND_DISPLAY=${found%%$'\n'*}
        export SWAYSOCK WAYLAND_DISPLAY
        [[ -S $WAYLAND_DISPLAY ]] && swaymsg -t get_version
      }
      wait_long sway_ready || fail "sway did not start: $(tail -n 3 "$log")"
      sway_ready >/dev/null
      # The bar's tray host is on the session bus before the command looks for a tray.
      wait_long bus_name org.kde.StatusNotifierWatcher || fail "swaybar's tray did not start: $(tail -n 3 "$log")"
      # The seat's keyboard, as a person's desktop has one: with no input device sway's seat has none and a
      # client never binds one, so keys typed later (wtype's own virtual keyboards) would find no client
      # ready for them. A virtual keyboard (wtype's, idle for an hour) stays for the session.
      wtype -s 3600000 >>"$session/keyboard.log" 2>&1 &
      pids+=($!)
      has_keyboard() { [[ $(swaymsg -r -t get_seats) == *'"capabilities": 2'* ]]; }
      wait_long has_keyboard || fail "sway's seat has no keyboard: $(tail -n 3 "$session/keyboard.log")"
      ;;
    kwin)
      command -v kwin_wayland >/dev/null || fail "kwin_wayland is not installed"
      # Debian's kwin_wayland carries the file capability cap_sys_resource; where the session may not gain
      # it (a container's bounding set lacks it), the system refuses to start the file at all. A copy
      # without the capability is the same program; kwin takes its own platform plugin only under its own
      # name.
      kwin=kwin_wayland
      if ! kwin_wayland --version >/dev/null 2>&1; then
        mkdir "$session/kwin"
        cp "$(command -v kwin_wayland)" "$session/kwin/kwin_wayland"
        kwin="$session/kwin/kwin_wayland"
      fi
      # KWIN_SCREENSHOT_NO_PERMISSION_CHECKS: the command may take screenshots through KWin's ScreenShot2
      # interface as spectacle does (only the session's own processes reach its bus).
      setsid env XDG_DATA_DIRS="$system_data" KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        "$kwin" --virtual --width "$width" --height "$height" --socket "$socket" \
        --no-lockscreen --no-global-shortcuts >>"$log" 2>&1 </dev/null &
      compositor_pid=$!
      groups+=("$compositor_pid")
      wait_long test -S "$XDG_RUNTIME_DIR/$socket" || fail "kwin_wayland did not start: $(tail -n 3 "$log")"
      wait_long bus_name org.kde.KWin || fail "kwin_wayland is not on the session bus: $(tail -n 3 "$log")"
      export WAYLAND_DISPLAY="$socket"
      ;;
    mutter | gnome-shell)
      command -v "$wayland" >/dev/null || fail "$wayland is not installed"
      extra=()
      if [[ $wayland == gnome-shell ]]; then
        # gnome-shell asks for the login manager on the system bus as it starts, and ends when there is
        # no system bus at all: a private one, where no login manager answers.
        private_bus system-bus
        export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$session/system-bus"
      fi
      # Settings in memory: nothing of dconf is read or written.
      setsid env XDG_DATA_DIRS="$system_data" GSETTINGS_BACKEND=memory \
        "$wayland" --headless --wayland --no-x11 --virtual-monitor "${width}x${height}" \
        --wayland-display "$socket" >>"$log" 2>&1 </dev/null &
      compositor_pid=$!
      groups+=("$compositor_pid")
      wait_long test -S "$XDG_RUNTIME_DIR/$socket" || fail "$wayland did not start: $(tail -n 3 "$log")"
      ready_name=org.gnome.Mutter.DisplayConfig
      [[ $wayland == gnome-shell ]] && ready_name=org.gnome.Shell.Screenshot
      wait_long bus_name "$ready_name" || fail "$wayland is not ready: $(tail -n 3 "$log")"
      if [[ $wayland == gnome-shell ]]; then
        # gnome-shell ends its start by opening its overview, as after a login (no window has the focus
        # while it is open); the session begins on the desktop, as once a person has left it.
        overview() {
          gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
            --method org.freedesktop.DBus.Properties.$1 org.gnome.Shell OverviewActive ${2:+"$2"}
        }
        overview_open() { [[ $(overview Get) == *true* ]]; }
        overview_closed() { overview Set '<false>' && [[ $(overview Get) == *false* ]]; }
        wait_long overview_open || fail "gnome-shell did not finish starting (no overview): $(tail -n 3 "$log")"
        wait_long overview_closed || fail "gnome-shell keeps its overview open: $(tail -n 3 "$log")"
      fi
      export WAYLAND_DISPLAY="$socket"
      ;;
  esac
  export QT_QPA_PLATFORM=wayland XDG_SESSION_TYPE=wayland ZENTROVA_DESKTOP_COMPOSITOR="$wayland"
  echo "desktop session: $wayland at $WAYLAND_DISPLAY, $screen" >&2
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

# The command runs, in a process group of its own, while the session waits for it, so that a signal to
# the session (SIGTERM, SIGINT) ends the command with what it started and then the desktop at once,
# instead of waiting for the command to end by itself.
set +e
setsid "$@" &
command_pid=$!
wait "$command_pid"
status=$?
set -e
exit "$status"
