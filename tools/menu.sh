#!/usr/bin/env bash
# The game's entry in the desktop's menu, for the user who runs this (under sudo, the user who
# called sudo: never root's menu).
#   tools/menu.sh install <run folder> <icon folder>
#       puts the entry tastevolo.desktop into $XDG_DATA_HOME/applications (~/.local/share/
#       applications by default): it starts <run folder>/tastevolo with <run folder> as its
#       current folder. The icons of <icon folder> (tastevolo-<size>.png, tastevolo.svg) go into
#       the user's hicolor icon theme. An entry and icons already there are replaced.
#   tools/menu.sh uninstall
#       takes the entry and the icons away again.
set -euo pipefail
unset CDPATH
shopt -u patsub_replacement 2>/dev/null || true
here=$(cd "$(dirname "$0")" && pwd)
name=tastevolo

die() {
  echo "menu.sh: $*" >&2
  exit 1
}

usage() {
  echo "usage: tools/menu.sh install <run folder> <icon folder>" >&2
  echo "       tools/menu.sh uninstall" >&2
  exit 2
}

[ $# -ge 1 ] || usage
action=$1
shift
case "$action" in
  install) [ $# -eq 2 ] || usage ;;
  uninstall) [ $# -eq 0 ] || usage ;;
  *) usage ;;
esac

# Under sudo the menu is the calling user's: the folders are theirs and so are the files made.
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  exec "$here/as-caller.sh" "$here/menu.sh" "$action" "$@"
fi

[ -n "${HOME:-}" ] || die "HOME is not set"
# XDG_DATA_HOME counts only as an absolute path (the XDG Base Directory rule).
case "${XDG_DATA_HOME:-}" in
  /*) data=$XDG_DATA_HOME ;;
  *) data=$HOME/.local/share ;;
esac
export XDG_DATA_HOME=$data
apps=$data/applications
theme=$data/icons/hicolor

# A string value of a desktop entry: a backslash doubled, a line end or tab escaped.
desktop_string() {
  local s=$1
  s=${s//\\/\\\\}
  s=${s//$'\n'/\\n}
  s=${s//$'\t'/\\t}
  s=${s//$'\r'/\\r}
  printf '%s' "$s"
}

# One argument of Exec, quoted: inside double quotes ", `, $ and \ take a backslash, and a
# percent sign is doubled (it would start a field code); then it is written as a string value.
exec_argument() {
  local s=$1
  s=${s//\\/\\\\}
  s=${s//\"/\\\"}
  s=${s//\`/\\\`}
  s=${s//\$/\\\$}
  s=${s//%/%%}
  desktop_string "\"$s\""
}

remove_icons() {
  local png size
  for png in "$theme"/*/apps/"$name".png; do
    [ -e "$png" ] || continue
    size=${png%/apps/*}
    size=${size##*/}
    xdg-icon-resource uninstall --noupdate --mode user --context apps --size "${size%%x*}" "$name"
  done
  rm -f "$theme/scalable/apps/$name.svg"
}

if [ "$action" = uninstall ]; then
  rm -f "$apps/$name.desktop"
  remove_icons
  [ -d "$theme" ] && xdg-icon-resource forceupdate --mode user
  echo "Menu: the Tastevolo entry and its icons are removed ($apps)."
  exit 0
fi

run=$(cd "$1" && pwd -P) || die "no run folder $1"
icons=$(cd "$2" && pwd -P) || die "no icon folder $2"
[ -x "$run/$name" ] || die "no program $run/$name"
[ -f "$icons/$name.svg" ] || die "no icon $icons/$name.svg"
pngs=("$icons/$name"-*.png)
[ -f "${pngs[0]}" ] || die "no icon $icons/$name-<size>.png"
case "$run" in
  *%*) echo "menu.sh: warning: the run folder's path holds a %; desktops that read their menu" \
         "through GLib (GNOME) do not list such an entry: a folder without % serves them" >&2 ;;
esac

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
entry=$(<"$here/$name.desktop.in")
entry=${entry//@EXEC@/"$(exec_argument "$run/$name")"}
entry=${entry//@PATH@/"$(desktop_string "$run")"}
printf '%s\n' "$entry" >"$tmp/$name.desktop"
mkdir -p "$apps"
# desktop-file-install checks the entry and replaces one of the same name.
desktop-file-install --dir="$apps" "$tmp/$name.desktop"

remove_icons
for png in "${pngs[@]}"; do
  size=${png##*-}
  size=${size%.png}
  xdg-icon-resource install --noupdate --novendor --mode user --context apps --size "$size" "$png" "$name"
done
mkdir -p "$theme/scalable/apps"
cp "$icons/$name.svg" "$theme/scalable/apps/$name.svg"
xdg-icon-resource forceupdate --mode user
echo "Menu: Tastevolo is in the desktop's menu ($apps/$name.desktop), started in $run."
