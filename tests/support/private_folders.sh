# Sourced by the suite's runners (private_home.sh, desktop_session.sh): gives the command they run a home
# and a runtime folder of its own, so that nothing of the machine's own user, session or installed copy
# reaches a test and two runs at once never meet.
#   make_private_folders <folder>   folder: a new, empty folder of the runner's (mode 0700)
# Makes <folder>/home with its XDG folders and a Documents folder, and <folder>/run (mode 0700, as a
# runtime folder must be); points HOME, the user's XDG folders and XDG_RUNTIME_DIR there and drops the
# variables of the caller's desktop that would lead elsewhere: its display, session bus, sound server
# (PulseAudio's or PipeWire's) and desktop names. The system's shared data (XDG_DATA_DIRS) stays as it is.
make_private_folders() {
  local root=$1
  mkdir -p "$root/home/.config" "$root/home/.local/share" "$root/home/.local/state" "$root/home/.cache" \
    "$root/home/Documents" "$root/run"
  chmod 700 "$root" "$root/run"
  unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION KDE_FULL_SESSION \
    GNOME_DESKTOP_SESSION_ID XDG_CONFIG_DIRS WAYLAND_DISPLAY SESSION_MANAGER XAUTHORITY PULSE_SERVER DISPLAY \
    DBUS_SESSION_BUS_ADDRESS PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR
  export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" XDG_DATA_HOME="$root/home/.local/share" \
    XDG_STATE_HOME="$root/home/.local/state" XDG_CACHE_HOME="$root/home/.cache" XDG_RUNTIME_DIR="$root/run"
}
