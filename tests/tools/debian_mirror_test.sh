#!/usr/bin/env bash
# The mirror the scripts that make Debian roots take from a machine's apt sources (tools/setup/debian_mirror.sh),
# read from small roots of its own: each case writes its etc/apt (and, where it matters, the release files apt
# has fetched) and names the address it must give for bookworm and for bookworm-security, or "-" where none
# may be found.
#   debian_mirror_test.sh <source folder>
set -uo pipefail
source_dir=$(cd "$1" && pwd)
source "$source_dir/tools/setup/debian_mirror.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# $1 case, $2 path in the root, stdin the file's text.
put() {
  mkdir -p "$(dirname "$work/$1/$2")"
  cat >"$work/$1/$2"
}
# $1 case, $2 address, $3 suite, $4 origin: the release file apt keeps for that entry.
fetched() {
  local name=${2#*://}
  printf 'Origin: %s\nLabel: %s\nSuite: %s\n' "$4" "$4" "$3" |
    put "$1" "var/lib/apt/lists/${name//\//_}_dists_${3}_InRelease"
}

put deb822 etc/apt/sources.list.d/debian.sources <<'EOF'
Types: deb
# http://snapshot.example.org/archive/debian/20250520T000000Z
URIs: http://mirror.example.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://security.example.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF

put one-line etc/apt/sources.list <<'EOF'
# deb cdrom:[Debian GNU/Linux 12.11.0 _Bookworm_ - Official amd64 DVD Binary-1]/ bookworm main

#deb http://commented.example.org/debian bookworm main
deb-src http://source.example.org/debian bookworm main
deb http://security.example.org/debian-security bookworm-security main contrib
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example.net/debian/ bookworm main non-free-firmware # the release
deb http://mirror.example.net/debian/ bookworm-updates main
EOF

# Options with blanks inside the brackets, a cdrom entry first, in a .list of sources.list.d; the security
# suite's old name is not bookworm-security.
put options etc/apt/sources.list.d/local.list <<'EOF'
deb cdrom:[Debian GNU/Linux 12]/ bookworm main
deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] https://mirror.example.com/debian bookworm contrib main
deb http://security.example.com/debian-security bookworm/updates main
EOF

# Stanzas that do not count: switched off, sources only, another component, a suite that only begins with
# bookworm; then one that counts, its addresses on the lines after the field's name, with a key written into
# Signed-By whose lines look like fields; no newline at the end.
put passed-over etc/apt/sources.list.d/debian.sources <<'EOF'
Types: deb
URIs: http://disabled.example.org/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb-src
URIs: http://source.example.org/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://updates.example.org/debian
Suites: bookworm-updates bookworm-backports
Components: main

Types: deb
URIs: http://nonfree.example.org/debian
Suites: bookworm
Components: non-free

types: deb deb-src
uris:
 http://first.example.org/debian/
 http://second.example.org/debian
suites: bookworm
components: main contrib
signed-by:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 URIs: http://inside-the-key.example.org/debian
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD9K7pgvRJx7yN3YDT
 -----END PGP PUBLIC KEY BLOCK-----
EOF
printf 'Types: deb\nURIs: http://last.example.org/debian\nSuites: bookworm-security\nComponents: main' |
  put passed-over etc/apt/sources.list.d/zz-security.sources

# Another archive publishes bookworm main too (listed first); files that are no sources (saved, switched off).
put other-archive etc/apt/sources.list <<'EOF'
deb [signed-by=/usr/share/keyrings/php.gpg] https://packages.example.com/php/ bookworm main
deb https://repo.example.com/tools bookworm main
deb http://mirror.example.org/debian bookworm main
EOF
fetched other-archive https://packages.example.com/php bookworm "PHP packages"
fetched other-archive http://mirror.example.org/debian bookworm Debian
printf 'deb http://saved.example.org/debian bookworm main\n' | put other-archive etc/apt/sources.list.d/old.list.save
printf 'Types: deb\nURIs: http://off.example.org/debian\nSuites: bookworm\nComponents: main\n' |
  put other-archive etc/apt/sources.list.d/off.sources.disabled

# Only other archives, and only a security entry: nothing to make a root from.
put only-other etc/apt/sources.list <<'EOF'
deb [arch=amd64 signed-by=/etc/apt/keyrings/docker.asc] https://download.example.com/linux/debian bookworm stable
deb https://packages.example.com/php/ bookworm main
EOF
fetched only-other https://packages.example.com/php bookworm "PHP packages"
put only-security etc/apt/sources.list <<'EOF'
deb http://security.example.org/debian-security bookworm-security main
EOF
mkdir -p "$work/empty/etc/apt"

#   case          | bookworm                            | bookworm-security
cases=(
  "deb822         | http://mirror.example.org/debian    | http://security.example.org/debian-security"
  "one-line       | http://mirror.example.net/debian    | http://security.example.org/debian-security"
  "options        | https://mirror.example.com/debian   | -"
  "passed-over    | http://first.example.org/debian     | http://last.example.org/debian"
  "other-archive  | http://mirror.example.org/debian    | -"
  "only-other     | -                                   | -"
  "only-security  | -                                   | http://security.example.org/debian-security"
  "empty          | -                                   | -"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name main security <<<"${row// /}"
  for suite in bookworm bookworm-security; do
    expected=$main
    [[ $suite == bookworm-security ]] && expected=$security
    answer=$(debian_mirror "$suite" "$work/$name" 2>"$work/stderr")
    status=$?
    if [[ $expected == - ]]; then
      [[ $status != 0 && -z $answer ]] || fail "$name, $suite: found '$answer' (exit $status) where none is"
      [[ "$(cat "$work/stderr")" == *"Debian's $suite (main)"*"$work/$name/etc/apt/sources.list"* ]] ||
        fail "$name, $suite: the message does not say what is missing where: $(cat "$work/stderr")"
    else
      [[ $status == 0 && $answer == "$expected" ]] ||
        fail "$name, $suite: '$answer' (exit $status, $(cat "$work/stderr")) instead of '$expected'"
    fi
  done
done

# The scripts that make roots take the mirror from here, and name no archive of their own.
for script in tools/setup/try_fresh_machine.sh tools/package/try_clean_install.sh; do
  text=$(cat "$source_dir/$script")
  [[ $text == *'source "'*'/debian_mirror.sh"'* ]] || fail "$script does not read the mirror with debian_mirror.sh"
  [[ ! $text =~ [a-z]+://[a-z] ]] || fail "$script names an address of its own: ${BASH_REMATCH[0]}"
done

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the mirror was read right in every case"
