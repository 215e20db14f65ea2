# Sourced by scripts that need a display of their own: `start_xvfb WIDTHxHEIGHT` starts an Xvfb server on
# a free display number (Xvfb picks it), exports DISPLAY and sets xvfb_pid. The caller stops it.
start_xvfb() {
  local size="${1:-1280x800}" display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  local i
  for i in $(seq 100); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
  done
  if [[ ! -s "$display_file" ]]; then
    rm -f "$display_file"
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
}
