#!/usr/bin/env bash
# Runs one command with a home and a runtime folder of its own (private_folders.sh), removed afterwards:
#   private_home.sh -- command [arguments]
# ZENTROVA_KEEP_ENVIRONMENT  names (separated by spaces) of variables the runner would drop that the
#                            command is given as they are: a test's own stand-in session bus, say, set in
#                            its ctest environment. Every other variable of the caller's desktop is dropped.
# The command's exit status is the script's.
set -euo pipefail
[[ ${1:-} == -- ]] && shift
[[ $# -gt 0 ]] || { echo "private_home.sh: no command given" >&2; exit 64; }
source "$(dirname "${BASH_SOURCE[0]}")/private_folders.sh"

declare -A kept=()
for name in ${ZENTROVA_KEEP_ENVIRONMENT:-}; do
  [[ -n ${!name+x} ]] && kept[$name]=${!name}
done
private=$(mktemp -d "${TMPDIR:-/tmp}/zentrova-private.XXXXXX")
cleanup() {
  # A test may have taken write permissions away inside; give them back so that everything can go.
  chmod -R u+rwX "$private" 2>/dev/null || true
  rm -rf "$private"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
make_private_folders "$private"
for name in "${!kept[@]}"; do export "$name=${kept[$name]}"; done

set +e
"$@"
status=$?
set -e
exit "$status"
