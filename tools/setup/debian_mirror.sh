# shellcheck shell=bash
# Sourced by the scripts that make Debian roots (tools/setup/try_fresh_machine.sh,
# tools/package/try_clean_install.sh):
#
#   debian_mirror SUITE [ROOT]
#
# prints the address of the Debian archive this machine's apt takes SUITE from (bookworm, bookworm-security),
# as its own sources name it, so that a new root is made from the same mirror, proxy or snapshot the machine
# already uses. Read from ROOT/etc/apt (ROOT: default /): sources.list and sources.list.d/*.list (one-line
# `deb [options] URI SUITE COMPONENTS` entries), sources.list.d/*.sources (deb822 stanzas with Types, URIs,
# Suites, Components, Enabled), in apt's order. An entry counts when it is a binary one (deb, not deb-src),
# names SUITE exactly and the component main, and its address is one debootstrap can fetch from (http, https,
# file). Other archives publish a suite named bookworm too: where apt has fetched an entry's release file
# (ROOT/var/lib/apt/lists), one whose Origin is not Debian is passed over, and an entry whose file says Debian
# comes before one whose file apt has not fetched yet. Nothing found: a message on stderr and status 1.

# The entries of a one-line file $1 for suite $2 with main, as "URI" lines.
_debian_mirror_one_line() {
  local line words i
  while IFS= read -r line || [[ -n $line ]]; do
    line=${line%%#*}
    read -ra words <<<"$line"
    [[ ${words[0]:-} == deb ]] || continue
    i=1
    if [[ ${words[1]:-} == '['* ]]; then
      while ((i < ${#words[@]})) && [[ ${words[i]} != *']' ]]; do i=$((i + 1)); done
      i=$((i + 1))
    fi
    [[ ${words[i + 1]:-} == "$2" && " ${words[*]:i+2} " == *" main "* ]] && printf '%s\n' "${words[i]}"
  done <"$1"
  return 0
}

# The entries of a deb822 file $1 for suite $2 with main, as "URI" lines (each stanza's first address).
_debian_mirror_deb822() {
  local line field="" value types="" uris="" suites="" components="" enabled="" uri
  # A blank line ends a stanza; one more after the file ends the last.
  while IFS= read -r line; do
    if [[ $line =~ ^[[:space:]]*$ ]]; then
      read -r uri _ <<<"$uris"
      [[ " $types " == *" deb "* && " $suites " == *" $2 "* && " $components " == *" main "* &&
        ${enabled,,} != no && -n $uri ]] && printf '%s\n' "$uri"
      field="" types="" uris="" suites="" components="" enabled=""
    elif [[ $line == '#'* ]]; then
      continue
    elif [[ $line == [[:space:]]* ]]; then
      # A field's next line (Signed-By may hold a whole key): it belongs to the field above.
      case $field in
        types) types+=" $line" ;;
        uris) uris+=" $line" ;;
        suites) suites+=" $line" ;;
        components) components+=" $line" ;;
      esac
    else
      field=${line%%:*}
      field=${field,,}
      value=""
      [[ $line == *:* ]] && value=${line#*:}
      case $field in
        types) types=$value ;;
        uris) uris=$value ;;
        suites) suites=$value ;;
        components) components=$value ;;
        enabled) read -r enabled _ <<<"$value" ;;
      esac
    fi
  done < <(cat "$1"; printf '\n\n')
  return 0
}

debian_mirror() {
  local suite=${1:?debian_mirror needs a suite} root=${2:-}
  local apt=$root/etc/apt lists=$root/var/lib/apt/lists
  local files=() file uri name release unknown=""
  [[ -f $apt/sources.list ]] && files+=("$apt/sources.list")
  for file in "$apt"/sources.list.d/*; do
    [[ -f $file && ($file == *.list || $file == *.sources) ]] && files+=("$file")
  done
  for file in "${files[@]}"; do
    while IFS= read -r uri; do
      [[ $uri =~ ^(https?|file):// ]] || continue
      uri=${uri%/}
      # apt's name for the entry's release file: the address without its scheme and login, / as _.
      name=${uri#*://}
      name=${name#*@}
      name=${name//\//_}
      release=""
      for release in "$lists/${name}_dists_${suite}_InRelease" "$lists/${name}_dists_${suite}_Release" ""; do
        [[ -z $release || -f $release ]] && break
      done
      if [[ -z $release ]]; then
        [[ -n $unknown ]] || unknown=$uri
      elif [[ $(grep -m1 '^Origin:' "$release") == "Origin: Debian" ]]; then
        printf '%s\n' "$uri"
        return 0
      fi
    done < <(if [[ $file == *.sources ]]; then _debian_mirror_deb822 "$file" "$suite"; else
      _debian_mirror_one_line "$file" "$suite"; fi)
  done
  if [[ -n $unknown ]]; then
    printf '%s\n' "$unknown"
    return 0
  fi
  echo "no apt source of this machine gives Debian's $suite (main): none in $apt/sources.list," \
    "$apt/sources.list.d/*.list or $apt/sources.list.d/*.sources" >&2
  return 1
}
