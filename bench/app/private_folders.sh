# shellcheck shell=bash
# Sourced by the start-up scripts: the benches run with a home, a configuration folder and a runtime folder
# of their own (mode 0700), removed at exit, so that a copy of the program running elsewhere on the machine
# (its one-instance channel lives in the runtime folder) or a settings file never changes what they measure.
# The caller's display and font cache stay as they are.
#   make_bench_folders
make_bench_folders() {
  local private
  private=$(mktemp -d "${TMPDIR:-/tmp}/zentrova-bench.XXXXXX")
  # shellcheck disable=SC2064
  trap "rm -rf '$private'" EXIT
  mkdir -p "$private/home/.config" "$private/run"
  chmod 700 "$private" "$private/run"
  export XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}"
  export HOME="$private/home" XDG_CONFIG_HOME="$private/home/.config" XDG_RUNTIME_DIR="$private/run"
}
