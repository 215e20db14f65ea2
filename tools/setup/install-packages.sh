#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt. Idempotent: prints nothing and changes nothing when
# every line is already satisfied. Must run as root (or through sudo) when something is missing.
#
# A line of the list is one package or alternatives written `first | second`: a line is satisfied by any of
# its packages being installed, and when none is, the first is installed, or the next one when the first
# would take something away. The machine is a person's own: nothing is ever removed or downgraded. apt-get
# first simulates the whole installation; when it would remove or downgrade a package, the step stops
# before changing anything and names the package in the way.
#
# No check here reads a command's output through a pipe into `grep -q`: grep ends at its first match, the
# writer then dies of SIGPIPE and pipefail turns that into a failure that depends on timing. Outputs are
# taken whole into variables and looked at afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)

# The person's language for what this step says itself; apt-get speaks for itself.
russian() {
  local language=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}
  [[ $language == ru* ]]
}
# $1 English, $2 Russian.
tell() {
  if russian; then printf '%s\n' "$2"; else printf '%s\n' "$1"; fi
}
complain() { tell "$@" >&2; }
# Words joined by ", ".
joined() {
  local text=$1 word
  shift
  for word in "$@"; do text+=", $word"; done
  printf '%s' "$text"
}

# lines[i]: the alternatives of one line, separated by single spaces, in the order written. names: every
# package the list names, alternatives included.
lines=()
names=()
number=0
while IFS= read -r text || [[ -n $text ]]; do
  number=$((number + 1))
  [[ $text =~ ^[[:space:]]*(#|$) ]] && continue
  IFS='|' read -ra parts <<<"$text"
  bars=${text//[^|]/}
  alternatives=()
  for part in "${parts[@]}"; do
    part=${part#"${part%%[![:space:]]*}"}
    part=${part%"${part##*[![:space:]]}"}
    [[ $part =~ ^[a-z0-9][a-z0-9+.-]+$ ]] || { alternatives=(); break; }
    alternatives+=("$part")
  done
  if [[ ${#alternatives[@]} -eq 0 || ${#alternatives[@]} -ne $((${#bars} + 1)) ]]; then
    complain "packages.txt, line $number, is neither a package name nor alternatives written 'first | second': $text" \
      "packages.txt, строка $number, — не имя пакета и не варианты вида «первый | второй»: $text"
    exit 1
  fi
  lines+=("${alternatives[*]}")
  names+=("${alternatives[@]}")
done <"$here/packages.txt"

# One query for the whole list. Names dpkg does not know are left out of its answer (and make it exit 1).
# Installed is installed whatever was selected for the package (a held package counts).
declare -A installed=()
status=$(dpkg-query -W -f='${Package} ${Status}\n' "${names[@]}" 2>/dev/null || true)
while IFS= read -r line; do
  [[ $line == *" ok installed" ]] && installed[${line%% *}]=1
done <<<"$status"
missing=()
for line in "${lines[@]}"; do
  satisfied=
  for p in $line; do
    [[ -n ${installed[$p]:-} ]] && satisfied=1
  done
  [[ -n $satisfied ]] || missing+=("$line")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
# Nothing unused goes along the way either, whatever the machine's apt configuration says.
apt_options=(--no-install-recommends -o APT::Get::AutomaticRemove=false)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq

# A virtual package is never reported as installed, so it would send every run to apt-get: the list must
# name real packages only, every alternative too. A real package has a record of its own in the index; a
# virtual or unknown name has none.
declare -A real=()
records=$(apt-cache show --no-all-versions "${names[@]}" 2>/dev/null || true)
while IFS= read -r line; do
  [[ $line == "Package: "* ]] && real[${line#Package: }]=1
done <<<"$records"
refused=()
for p in "${names[@]}"; do
  [[ -n ${real[$p]:-} ]] || refused+=("$p")
done
if [ ${#refused[@]} -gt 0 ]; then
  complain "packages.txt names what is not a real Debian package here (virtual or unknown): ${refused[*]}" \
    "в packages.txt названо то, что здесь не настоящий пакет Debian (виртуальный или неизвестный): ${refused[*]}"
  exit 1
fi

# apt-get's plan for installing the packages given, without changing anything. Sets plan (its words),
# plan_status, and in_the_way: what the plan would remove ("name") or downgrade ("name installed new").
simulate() {
  plan_status=0
  plan=$("${sudo_cmd[@]}" apt-get install -s "${apt_options[@]}" "$@" 2>&1) || plan_status=$?
  in_the_way=()
  local line removal='^(Remv|Purg) ([^ ]+)' replacing='^Inst ([^ ]+) \[([^]]+)\] \(([^ ]+)'
  while IFS= read -r line; do
    if [[ $line =~ $removal ]]; then
      in_the_way+=("${BASH_REMATCH[2]}")
    elif [[ $line =~ $replacing ]] &&
      dpkg --compare-versions "${BASH_REMATCH[3]}" lt "${BASH_REMATCH[2]}"; then
      in_the_way+=("${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}")
    fi
  done <<<"$plan"
}

# The first package of each missing line; where that plan takes something away, a line with alternatives
# takes the first of them that installs on its own without doing so.
chosen=()
for line in "${missing[@]}"; do chosen+=("${line%% *}"); done
simulate "${chosen[@]}"
if [[ $plan_status -eq 0 && ${#in_the_way[@]} -gt 0 ]]; then
  for i in "${!missing[@]}"; do
    read -ra alternatives <<<"${missing[i]}"
    [[ ${#alternatives[@]} -gt 1 ]] || continue
    for p in "${alternatives[@]}"; do
      simulate "$p"
      if [[ $plan_status -eq 0 && ${#in_the_way[@]} -eq 0 ]]; then
        chosen[i]=$p
        break
      fi
    done
  done
  simulate "${chosen[@]}"
fi

if [[ $plan_status -ne 0 ]]; then
  printf '%s\n' "$plan" >&2
  complain "Nothing was installed: apt-get cannot install ${chosen[*]} here (its words above)." \
    "Ничего не установлено: apt-get не может установить здесь ${chosen[*]} (его ответ выше)."
  exit 1
fi
if [[ ${#in_the_way[@]} -gt 0 ]]; then
  # Which wanted package takes what away, each asked alone; what only the whole set does is named as such.
  declare -A blamed=()
  english=() russian=()
  for p in "${chosen[@]}"; do
    simulate "$p"
    [[ ${#in_the_way[@]} -gt 0 ]] || continue
    removes=() downgrades=() removes_ru=() downgrades_ru=()
    for what in "${in_the_way[@]}"; do
      read -r name old new <<<"$what"
      blamed[$name]=1
      if [[ -n ${new:-} ]]; then
        downgrades+=("$name from $old to $new")
        downgrades_ru+=("$name с $old до $new")
      else
        removes+=("$name")
        removes_ru+=("$name")
      fi
    done
    if [[ ${#removes[@]} -gt 0 ]]; then
      english+=("installing $p would remove $(joined "${removes[@]}")")
      russian+=("установка $p удалила бы $(joined "${removes_ru[@]}")")
    fi
    if [[ ${#downgrades[@]} -gt 0 ]]; then
      english+=("installing $p would downgrade $(joined "${downgrades[@]}")")
      russian+=("установка $p понизила бы версию $(joined "${downgrades_ru[@]}")")
    fi
  done
  simulate "${chosen[@]}"
  together=()
  for what in "${in_the_way[@]}"; do
    [[ -n ${blamed[${what%% *}]:-} ]] || together+=("${what%% *}")
  done
  if [[ ${#together[@]} -gt 0 ]]; then
    english+=("installing them together would remove or downgrade $(joined "${together[@]}")")
    russian+=("их установка вместе удалила бы или понизила бы версию $(joined "${together[@]}")")
  fi
  complain "Nothing was installed: $(joined "${english[@]}"). The set-up never removes or downgrades a package. Decide yourself what to keep: either install the missing packages yourself (apt-get install --no-install-recommends ${chosen[*]} shows what it would take away and asks first) and run the set-up again, or keep things as they are and run the set-up in a Debian 12 root of its own (sudo bash tools/setup/try_fresh_machine.sh)." \
    "Ничего не установлено: $(joined "${russian[@]}"). Подготовка никогда не удаляет пакеты и не понижает их версии. Решите сами, что оставить: либо установите недостающие пакеты сами (apt-get install --no-install-recommends ${chosen[*]} покажет, что будет убрано, и спросит перед этим) и запустите подготовку снова, либо оставьте всё как есть и выполните подготовку в отдельном корне Debian 12 (sudo bash tools/setup/try_fresh_machine.sh)."
  exit 1
fi

# Two lines may choose the same package (pulseaudio for the sound server and for its session manager).
declare -A named=()
installing=()
for p in "${chosen[@]}"; do
  [[ -n ${named[$p]:-} ]] || installing+=("$p")
  named[$p]=1
done
tell "Installing: ${installing[*]}" "Установка: ${installing[*]}"
# apt-get's words are kept and shown when it fails; a success stays quiet. --no-remove: should the machine
# have changed since the plan, apt-get stops rather than remove anything; with -y it refuses downgrades
# anyway (that needs --allow-downgrades).
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "${sudo_cmd[@]}" apt-get install -y -qq "${apt_options[@]}" --no-remove "${installing[@]}" >"$log" 2>&1; then
  cat "$log" >&2
  complain "Installing ${installing[*]} failed (apt-get's words above)." \
    "Установка ${installing[*]} не удалась (ответ apt-get выше)."
  exit 1
fi
