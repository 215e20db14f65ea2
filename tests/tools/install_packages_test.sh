#!/usr/bin/env bash
# The set-up step as a fresh machine and as a person's own desktop walk it, against this machine's real package
# index: stand-ins report what is installed and record what apt-get is asked to do, and answer its simulations
# from a plan the case gives; apt-cache is the real one, behind a stand-in that hands its answer on with a pause
# after the first line, as a busy machine may (a check that reads it through a pipe into `grep -q` then loses the
# writer to SIGPIPE every time instead of now and then).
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
# $1 case name, $2 what dpkg knows as installed: "all", "none" or the names separated by commas, $3... the
# package list's lines.
# The apt-get stand-in records each call in apt-get.log. A simulation (install -s) prints, for each package
# asked for, the lines the case's file "plan" gives it as "package<TAB>line"; a line starting "E:" goes to
# stderr and makes the simulation fail as apt-get does (exit 100). A real install fails the same way, after
# printing dpkg's words on stdout, when the case has a file "install-fails".
make_case() {
  local name=$1 state=$2
  shift 2
  local tree="$work/$name"
  mkdir -p "$tree/tools/setup" "$tree/bin"
  cp "$source_dir/tools/setup/install-packages.sh" "$tree/tools/setup/"
  printf '%s\n' "# a comment line" "" "$@" >"$tree/packages.txt"
  : >"$tree/plan"
  cat >"$tree/bin/dpkg-query" <<EOF
#!/bin/bash
state="$state"
missing=0
for a in "\$@"; do
  [[ \$a == -* ]] && continue
  if [[ \$state == all || ,\$state, == *",\$a,"* ]]; then
    printf '%s install ok installed\n' "\$a"
  else
    echo "dpkg-query: no packages found matching \$a" >&2
    missing=1
  fi
done
exit \$missing
EOF
  cat >"$tree/bin/apt-get" <<EOF
#!/bin/bash
printf '%s\n' "\$*" >>"$tree/apt-get.log"
[[ \$1 == install ]] || exit 0
if [[ \$2 == -s ]]; then
  status=0
  for a in "\$@"; do
    [[ \$a == -* || \$a == install || \$a == APT::* ]] && continue
    while IFS=\$'\t' read -r package line; do
      [[ \$package == "\$a" ]] || continue
      if [[ \$line == E:* ]]; then echo "\$line" >&2; status=100; else echo "\$line"; fi
    done <"$tree/plan"
  done
  exit \$status
fi
if [[ -e "$tree/install-fails" ]]; then
  echo "Setting up zentrova-broken (1.0) ... its configuration script found no /etc/zentrova-broken.conf"
  echo "E: Sub-process /usr/bin/dpkg returned an error code (1)" >&2
  exit 100
fi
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

# Adds "package<TAB>line" to the simulation plan of case $1.
plan() { printf '%s\t%s\n' "$2" "$3" >>"$work/$1/plan"; }

# Runs the case's script in English (or in the locale given as $2); sets out (stdout and stderr) and status.
run_case() {
  local tree="$work/$1"
  out=$(PATH="$tree/bin:$PATH" LC_ALL="${2:-C}" bash "$tree/tools/setup/install-packages.sh" 2>&1)
  status=$?
}

apt_log() { cat "$work/$1/apt-get.log" 2>/dev/null; }
# What every plan and install is asked with: no recommended packages, and nothing unused removed along the way
# whatever the machine's apt configuration says.
options="--no-install-recommends -o APT::Get::AutomaticRemove=false"
# The calls that would change the machine: an install that is no simulation.
real_installs() { apt_log "$1" | grep '^install' | grep -v '^install -s' || true; }

# 1. A fresh machine with the project's own list: every name of every line is real, so the script passes, plans
#    the first package of each line and installs exactly those, after updating the index, removing nothing.
mapfile -t lines < <(grep -vE '^\s*(#|$)' "$source_dir/packages.txt")
firsts=() once=()
declare -A seen=()
for line in "${lines[@]}"; do
  first=${line%%|*}
  first=${first%%[[:space:]]*}
  firsts+=("$first")
  [[ -n ${seen[$first]:-} ]] || once+=("$first")
  seen[$first]=1
done
make_case project none "${lines[@]}"
run_case project
[[ $status == 0 ]] || fail "fresh machine, project list: exit $status: $out"
# A package two lines choose is installed once.
expected=$(printf 'update -qq\ninstall -s %s %s\ninstall -y -qq %s --no-remove %s' \
  "$options" "${firsts[*]}" "$options" "${once[*]}")
[[ "$(apt_log project)" == "$expected" ]] ||
  fail "fresh machine, project list: apt-get was asked for
$(apt_log project)
instead of
$expected"

# 2. Names that are not real packages, alone or as any alternative of a line: a virtual one (awk, provided by
#    mawk and others) and one that does not exist. Each is named in the message, and apt-get installs nothing.
for bad in awk zentrova-no-such-package; do
  for where in alone first second; do
    case $where in
      alone) line=$bad ;;
      first) line="$bad | fluxbox" ;;
      second) line="fluxbox | $bad" ;;
    esac
    make_case "refuse-$bad-$where" none cmake "$line" ninja-build
    run_case "refuse-$bad-$where"
    [[ $status != 0 ]] || fail "'$line' was accepted"
    [[ "${out##*: }" == "$bad" ]] || fail "the message does not name '$bad' alone as refused in '$line': $out"
    [[ -z "$(real_installs "refuse-$bad-$where")" ]] || fail "apt-get was asked to install despite '$line'"
  done
done

# 3. Lines that are neither a name nor alternatives: refused with their line number before apt-get is asked
#    anything.
for bad in "cmake |" "| cmake" "cmake || ninja-build" "cmake ninja-build" "CMake"; do
  make_case malformed none fluxbox "$bad"
  run_case malformed
  [[ $status != 0 && $out == *"line 4,"*"$bad" ]] || fail "'$bad': exit $status, output '$out'"
  [[ -z "$(apt_log malformed)" ]] || fail "'$bad': apt-get was called: $(apt_log malformed)"
  rm -rf "$work/malformed"
done

# 4. What is installed satisfies its line, whichever alternative it is, and is never asked for again: a table of
#    what dpkg knows, the list, and the packages apt-get must be asked to install ("" for no call at all).
#    name @ installed @ lines (separated by ";") @ installed by the script
table=(
  "all present@all@cmake;libreoffice-writer-nogui | libreoffice-writer;ninja-build@"
  "project list present@all@$(IFS=';'; echo "${lines[*]}")@"
  "second variant present@cmake,libreoffice-writer@cmake;libreoffice-writer-nogui | libreoffice-writer@"
  "first variant present@libreoffice-writer-nogui@cmake;libreoffice-writer-nogui | libreoffice-writer@cmake"
  "other variant present, rest missing@libreoffice-writer@cmake;libreoffice-writer-nogui | libreoffice-writer;ninja-build@cmake ninja-build"
  "nothing present@none@cmake;libreoffice-writer-nogui | libreoffice-writer@cmake libreoffice-writer-nogui"
  "trailing and inner blanks@none@cmake  ;ninja-build	; fluxbox|openbox @cmake ninja-build fluxbox"
)
for row in "${table[@]}"; do
  IFS='@' read -r name state list wants <<<"$row"
  IFS=';' read -ra case_lines <<<"$list"
  make_case variants "$state" "${case_lines[@]}"
  run_case variants
  [[ $status == 0 ]] || fail "$name: exit $status: $out"
  if [[ -z $wants ]]; then
    [[ -z $out && -z "$(apt_log variants)" ]] || fail "$name: output '$out', apt-get called: $(apt_log variants)"
  else
    [[ "$(real_installs variants)" == "install -y -qq $options --no-remove $wants" ]] ||
      fail "$name: apt-get was asked for $(real_installs variants), not for $wants"
    for p in $(apt_log variants | grep '^install'); do
      [[ $p == -* || $p == install || $p == APT::* || " $wants " == *" $p "* ]] || fail "$name: apt-get was asked about $p"
    done
  fi
  rm -rf "$work/variants"
done

# 5. The first variant would take something away (LibreOffice's GUI core, which Calc needs, is installed): the
#    second one, whose plan removes nothing, is installed instead; an upgrade in a plan is no reason to refuse.
make_case core-present libreoffice-core cmake "libreoffice-writer-nogui | libreoffice-writer"
plan core-present libreoffice-writer-nogui "Remv libreoffice-calc [4:7.4.7-1+deb12u14]"
plan core-present libreoffice-writer-nogui "Remv libreoffice-core [4:7.4.7-1+deb12u14] [libreoffice-base-core:amd64 ]"
plan core-present libreoffice-writer "Inst libreoffice-writer (4:7.4.7-1+deb12u14 Debian:12.15/oldstable [amd64])"
plan core-present cmake "Inst libc6 [2.36-9+deb12u9] (2.36-9+deb12u14 Debian:12.15/oldstable [amd64])"
run_case core-present
[[ $status == 0 ]] || fail "first variant in the way: exit $status: $out"
[[ "$(real_installs core-present)" == "install -y -qq $options --no-remove cmake libreoffice-writer" ]] ||
  fail "first variant in the way: apt-get was asked for $(real_installs core-present)"

# 6. apt-get's plan would remove or downgrade what the machine has: refused in one message that names what is
#    in the way and what would take it away, in the person's language, and apt-get never installs.
#    name @ locale @ lines @ plan lines ("package<TAB>line") @ words the message must hold (each separated by ";")
refusals=(
  "a removal@C@cmake;pulseaudio@pulseaudio	Remv pipewire-audio [0.3.65-3+deb12u1]@installing pulseaudio would remove pipewire-audio;never removes or downgrades"
  "two removals@C@cmake;pulseaudio@pulseaudio	Remv pipewire-alsa [0.3.65-3+deb12u1];pulseaudio	Remv gnome-core [1:43+1]@installing pulseaudio would remove pipewire-alsa, gnome-core"
  "a downgrade@C@cmake;pulseaudio@cmake	Inst libzip4 [1.9.2-1] (1.7.3-1 Debian:12.15/oldstable [amd64])@installing cmake would downgrade libzip4 from 1.9.2-1 to 1.7.3-1"
  "a removal in Russian@ru_RU.UTF-8@cmake;pulseaudio@pulseaudio	Remv pipewire-audio [0.3.65-3+deb12u1]@установка pulseaudio удалила бы pipewire-audio;никогда не удаляет"
  "the second variant in the way too@C@cmake;libreoffice-writer-nogui | libreoffice-writer@libreoffice-writer-nogui	Remv libreoffice-core [4:7.4.7-1];libreoffice-writer	Remv libreoffice-writer-nogui [4:7.4.7-1]@installing libreoffice-writer-nogui would remove libreoffice-core"
)
for row in "${refusals[@]}"; do
  IFS='@' read -r name locale list plan_lines words <<<"$row"
  IFS=';' read -ra case_lines <<<"$list"
  make_case refusal none "${case_lines[@]}"
  IFS=';' read -ra entries <<<"$plan_lines"
  printf '%s\n' "${entries[@]}" >"$work/refusal/plan"
  run_case refusal "$locale"
  [[ $status != 0 ]] || fail "$name: accepted: $out"
  [[ -z "$(real_installs refusal)" ]] || fail "$name: apt-get was asked to install: $(real_installs refusal)"
  message=$(grep -v 'setlocale' <<<"$out")
  [[ $(wc -l <<<"$message") == 1 ]] || fail "$name: not one message: $message"
  IFS=';' read -ra needed <<<"$words"
  for w in "${needed[@]}"; do
    [[ $message == *"$w"* ]] || fail "$name: the message lacks '$w': $message"
  done
  rm -rf "$work/refusal"
done

# 7. apt-get's own words are shown when it cannot plan or install, and nothing is installed after a failed plan.
make_case unplannable none cmake ninja-build
plan unplannable ninja-build "E: Unable to correct problems, you have held broken packages."
run_case unplannable
[[ $status != 0 && $out == *"E: Unable to correct problems, you have held broken packages."* ]] ||
  fail "a plan apt-get cannot make: exit $status, output '$out'"
[[ -z "$(real_installs unplannable)" ]] || fail "a plan apt-get cannot make, yet installed: $(real_installs unplannable)"
make_case install-fails none cmake
: >"$work/install-fails/install-fails"
run_case install-fails
[[ $status != 0 && $out == *"found no /etc/zentrova-broken.conf"* && $out == *"E: Sub-process /usr/bin/dpkg"* ]] ||
  fail "a failed install: exit $status, output '$out'"

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the set-up step passed every case"
