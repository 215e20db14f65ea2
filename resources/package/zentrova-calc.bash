# bash completion for zentrova-calc: its options, and the values of those that take a fixed set.

_zentrova_calc() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local words
  case $prev in
    --view) words='all your birth' ;;
    --storage) words='single double' ;;
    --type) words='0 1 2 3 4 5 6' ;;
    --lang) words='en ru' ;;
    --ics)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0
      ;;
    # A moment or a number of days: nothing to offer.
    --at | --birth | --with | --forecast)
      COMPREPLY=()
      return 0
      ;;
    *) words='--at --view --birth --storage --type --with --json --forecast --lang --ics --batch --help' ;;
  esac
  mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
  return 0
}
complete -F _zentrova_calc zentrova-calc
