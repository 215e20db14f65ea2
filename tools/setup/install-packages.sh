#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt. Idempotent: prints nothing and changes nothing when
# every package is already present. Must run as root (or through sudo) when something is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/packages.txt")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
# A virtual package is never reported as installed, so it would send every run to apt-get: the list must
# name real packages only.
for p in "${missing[@]}"; do
  if ! apt-cache show --no-all-versions "$p" 2>/dev/null | grep -qx "Package: $p"; then
    echo "packages.txt names '$p', which is not a real Debian package" >&2
    exit 1
  fi
done
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
