#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt. Idempotent: prints nothing and changes nothing when
# every package is already present. Must run as root (or through sudo) when something is missing.
#
# No check here reads a command's output through a pipe into `grep -q`: grep ends at its first match, the
# writer then dies of SIGPIPE and pipefail turns that into a failure that depends on timing. Outputs are
# taken whole into variables and looked at afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/packages.txt" | sed 's/[[:space:]]*$//')

# One query for the whole list. Names dpkg does not know are left out of its answer (and make it exit 1).
declare -A installed=()
status=$(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
while IFS= read -r line; do
  [[ $line == *" install ok installed" ]] && installed[${line%% *}]=1
done <<<"$status"
missing=()
for p in "${wanted[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq

# A virtual package is never reported as installed, so it would send every run to apt-get: the list must
# name real packages only. A real package has a record of its own in the index; a virtual or unknown name
# has none.
declare -A real=()
records=$(apt-cache show --no-all-versions "${missing[@]}" 2>/dev/null || true)
while IFS= read -r line; do
  [[ $line == "Package: "* ]] && real[${line#Package: }]=1
done <<<"$records"
refused=()
for p in "${missing[@]}"; do
  [[ -n ${real[$p]:-} ]] || refused+=("$p")
done
if [ ${#refused[@]} -gt 0 ]; then
  echo "packages.txt names what is not a real Debian package here (virtual or unknown): ${refused[*]}" >&2
  exit 1
fi
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
