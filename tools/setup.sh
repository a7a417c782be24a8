#!/usr/bin/env bash
# Installs the Debian packages of the given lists (tools/packages-*.txt) that are not installed yet.
#   tools/setup.sh run        what building and playing need (make run)
#   tools/setup.sh run test   and the test tools (make test, make sanitize)
# A line "a | b" is satisfied by any of its packages already installed; otherwise the first is
# installed. Nothing installed is ever removed or replaced.
set -euo pipefail
unset CDPATH
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- run

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for list in "$@"; do
  file="$here/packages-$list.txt"
  [ -f "$file" ] || { echo "setup.sh: no package list $file" >&2; exit 2; }
  while read -r line; do
    line=${line%%#*}
    [ -n "${line//[[:space:]]/}" ] || continue
    IFS='|' read -ra choices <<< "$line"
    have=""
    for p in "${choices[@]}"; do
      p=$(echo "$p" | xargs)
      if installed "$p"; then have=$p; break; fi
    done
    [ -n "$have" ] || missing+=("$(echo "${choices[0]}" | xargs)")
  done < "$file"
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
