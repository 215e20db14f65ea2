#!/usr/bin/env bash
# The set-up step as a fresh machine walks it, against this machine's real package index: stand-ins report
# nothing installed and record what apt-get is asked to do; apt-cache is the real one, behind a stand-in that
# hands its answer on with a pause after the first line, as a busy machine may (a check that reads it through a pipe
# into `grep -q` then loses the writer to SIGPIPE every time instead of now and then).
#   install_packages_test.sh <source folder>
set -uo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

real_apt_cache=$(command -v apt-cache) || { echo "FAILED: no apt-cache on this machine" >&2; exit 1; }
if [[ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -print -quit 2>/dev/null)" ]]; then
  echo "FAILED: the package index is empty (run apt-get update once)" >&2
  exit 1
fi

# A copy of the set-up script in a tree of its own, with the package list given, and a folder of stand-ins.
# $1 case name, $2 "installed" or "fresh", $3... the package list's lines.
make_case() {
  local name=$1 state=$2
  shift 2
  local tree="$work/$name"
  mkdir -p "$tree/tools/setup" "$tree/bin"
  cp "$source_dir/tools/setup/install-packages.sh" "$tree/tools/setup/"
  printf '%s\n' "# a comment line" "" "$@" >"$tree/packages.txt"
  if [[ $state == installed ]]; then
    # dpkg knows every name of the list as installed.
    cat >"$tree/bin/dpkg-query" <<'EOF'
#!/bin/bash
for a in "$@"; do [[ $a == -* ]] || printf '%s install ok installed\n' "$a"; done
EOF
  else
    # A fresh machine: dpkg knows none of the names, says so on stderr and exits 1.
    cat >"$tree/bin/dpkg-query" <<'EOF'
#!/bin/bash
for a in "$@"; do [[ $a == -* ]] || echo "dpkg-query: no packages found matching $a" >&2; done
exit 1
EOF
  fi
  cat >"$tree/bin/apt-get" <<EOF
#!/bin/bash
printf '%s\n' "\$*" >>"$tree/apt-get.log"
EOF
  cat >"$tree/bin/apt-cache" <<EOF
#!/bin/bash
answer=\$("$real_apt_cache" "\$@")
status=\$?
first=true
while IFS= read -r line; do
  printf '%s\n' "\$line" || exit 141
  if \$first; then sleep 0.05; first=false; fi
done <<<"\$answer"
exit \$status
EOF
  printf '#!/bin/sh\nexec "$@"\n' >"$tree/bin/sudo"
  chmod +x "$tree/bin/"*
}

# Runs the case's script; sets out (stdout and stderr) and status.
run_case() {
  local tree="$work/$1"
  out=$(PATH="$tree/bin:$PATH" bash "$tree/tools/setup/install-packages.sh" 2>&1)
  status=$?
}

apt_log() { cat "$work/$1/apt-get.log" 2>/dev/null; }

# 1. A fresh machine with the project's own list: every name is real, so the script passes and asks apt-get
#    for exactly the list's names, after updating the index.
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$source_dir/packages.txt")
make_case project fresh "${wanted[@]}"
run_case project
[[ $status == 0 ]] || fail "fresh machine, project list: exit $status: $out"
expected=$(printf 'update -qq\ninstall -y -qq --no-install-recommends %s' "${wanted[*]}")
[[ "$(apt_log project)" == "$expected" ]] ||
  fail "fresh machine, project list: apt-get was asked for
$(apt_log project)
instead of
$expected"

# 2. Names that are not real packages: a virtual one (awk, provided by mawk and others) and one that does not
#    exist. Each is named in the message, and apt-get installs nothing.
for bad in awk zentrova-no-such-package; do
  make_case "refuse-$bad" fresh cmake "$bad" ninja-build
  run_case "refuse-$bad"
  [[ $status != 0 ]] || fail "'$bad' was accepted"
  [[ "${out##*: }" == "$bad" ]] || fail "the message does not name '$bad' alone as refused: $out"
  ! apt_log "refuse-$bad" | grep -q '^install' || fail "apt-get was asked to install despite '$bad'"
done

# 3. Everything present: silent, and apt-get is never called.
make_case present installed "${wanted[@]}"
run_case present
[[ $status == 0 && -z $out ]] || fail "all installed: exit $status, output '$out'"
[[ -z "$(apt_log present)" ]] || fail "all installed, yet apt-get was called: $(apt_log present)"

# 4. Lines with trailing blanks name the same packages.
make_case blanks fresh "cmake  " "ninja-build	"
run_case blanks
[[ $status == 0 ]] || fail "trailing blanks: exit $status: $out"
[[ "$(apt_log blanks | tail -n 1)" == "install -y -qq --no-install-recommends cmake ninja-build" ]] ||
  fail "trailing blanks: apt-get was asked for $(apt_log blanks | tail -n 1)"

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the set-up step passed every case"
