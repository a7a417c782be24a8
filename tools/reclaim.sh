#!/usr/bin/env bash
# Makes a folder that make writes (a build folder, the run folder) wholly the user's again when
# files of root are in it: an older make run under sudo built and laid out everything as root.
#   tools/reclaim.sh <folder> [keep]
# Under sudo (root, called by a user whose checkout this is) root's files there are given back to
# that user: chown, which changes the entries it finds and never what a link leads to.
# Run by the user, a folder that holds files of someone else can neither be written nor emptied:
# it is set aside as <folder>.left-by-root (the next free name), and with "keep" (the run folder,
# which holds the players and their scores) its content is copied back into a new <folder> as
# the user's own files; a build folder is made anew by the build. What can be removed of the old
# one is removed. One line says what was done; a folder that is the user's is left as it is.
set -euo pipefail
unset CDPATH
[ $# -ge 1 ] && [ $# -le 2 ] && { [ $# -eq 1 ] || [ "$2" = keep ]; } || {
  echo "usage: tools/reclaim.sh <folder> [keep]" >&2
  exit 2
}
dir=${1%/}
keep=${2:-}
# A link in the folder's place is left alone: make replaces it or fails on it, as the user.
[ -d "$dir" ] && [ ! -L "$dir" ] || exit 0

if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  uid=${SUDO_UID:?} gid=${SUDO_GID:?}
  # Only a folder right in a checkout of the caller's (the current folder): root's files
  # anywhere else, or in someone else's checkout, stay root's.
  [ "$(stat -c %u -- .)" = "$uid" ] && [ "$(cd -P -- "$dir/.." && pwd)" = "$(pwd -P)" ] || exit 0
  [ -n "$(find -P "$dir" -user 0 -print -quit)" ] || exit 0
  chown -R -P --from=0 "$uid:$gid" -- "$dir"
  echo "$dir/ held files of root (from a make run as root under sudo): they are given back to $SUDO_USER."
  exit 0
fi

me=$(id -u)
[ -n "$(find -P "$dir" ! -user "$me" -print -quit 2>/dev/null)" ] || exit 0
if [ -n "$keep" ]; then
  unreadable=$(find -P "$dir" ! -readable -print -quit 2>/dev/null)
  if [ -n "$unreadable" ]; then
    echo "reclaim.sh: $unreadable belongs to root and cannot be read: sudo make run gives it back" >&2
    exit 1
  fi
fi
aside=$dir.left-by-root
n=1
while [ -e "$aside" ] || [ -L "$aside" ]; do
  n=$((n + 1))
  aside=$dir.left-by-root.$n
done
mv -T -- "$dir" "$aside"
done="it is built anew"
if [ -n "$keep" ]; then
  mkdir -- "$dir"
  cp -R -P --preserve=mode,timestamps -- "$aside/." "$dir/"
  done="its files are $(id -un)'s own now (copied)"
fi
rm -rf -- "$aside" 2>/dev/null || true
[ -e "$aside" ] && done="$done; root's files are left in $aside/ (sudo rm -rf $aside)"
echo "$dir/ held files of root (from a make run as root under sudo): $done."
