#!/usr/bin/env bash
# Runs a command as the user who called sudo, with that user's home, name, groups and desktop
# session:
#   tools/as-caller.sh <command> [<argument>...]
# sudo leaves out most of the session: of its variables it keeps DISPLAY, XAUTHORITY and
# XDG_CURRENT_DESKTOP, and removes XDG_RUNTIME_DIR, WAYLAND_DISPLAY, DBUS_SESSION_BUS_ADDRESS and
# PULSE_SERVER. XDG_RUNTIME_DIR is set again to the caller's runtime folder, /run/user/<uid>, when
# it is there and theirs, and unset otherwise. The session bus and the sound server need nothing
# more: without DBUS_SESSION_BUS_ADDRESS and PULSE_SERVER, libdbus and libpulse connect to
# $XDG_RUNTIME_DIR/bus and $XDG_RUNTIME_DIR/pulse/native. WAYLAND_DISPLAY, when not set, is found
# in that folder (below), so that the program runs on the caller's Wayland desktop, not through
# XWayland. The rest of the environment, with what sudo -E or a sudoers env_keep kept, is passed
# on as it is.
# Outside sudo (or when root called sudo, or sudo was asked for another user than root) the
# command runs as it is.
set -euo pipefail
unset CDPATH
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  account=$(getent passwd -- "$SUDO_USER") || account=""
  IFS=: read -r _ _ uid _ _ home _ <<<"$account"
  if [ -z "$account" ] || [ -z "$home" ]; then
    echo "as-caller.sh: no account $SUDO_USER (who called sudo)" >&2
    exit 1
  fi
  runtime=/run/user/$uid
  if [ -d "$runtime" ] && [ ! -L "$runtime" ] && [ "$(stat -c %u -- "$runtime")" = "$uid" ]; then
    export XDG_RUNTIME_DIR=$runtime
    # The compositor's socket wayland-<n>, a socket of the caller's and no link, named relative to
    # the runtime folder as compositors set WAYLAND_DISPLAY. Of several (a second compositor
    # takes the next free number), the lowest: wayland-0 when it is there.
    if [ -z "${WAYLAND_DISPLAY:-}" ]; then
      display="" lowest=""
      for socket in "$runtime"/wayland-*; do
        n=${socket##*/wayland-}
        case $n in "" | *[!0-9]* | 0?*) continue ;; esac
        [ -S "$socket" ] && [ ! -L "$socket" ] && [ "$(stat -c %u -- "$socket")" = "$uid" ] || continue
        # Numbers without leading zeros: the shorter is the lower, else the first in order.
        if [ -z "$lowest" ] || [ ${#n} -lt ${#lowest} ] \
          || { [ ${#n} -eq ${#lowest} ] && [[ $n < $lowest ]]; }; then
          display=wayland-$n lowest=$n
        fi
      done
      if [ -n "$display" ]; then
        export WAYLAND_DISPLAY=$display
      fi
    fi
  else
    unset XDG_RUNTIME_DIR
  fi
  # runuser is among the system's commands (/usr/sbin), which a user's PATH may leave out.
  runuser=$(PATH=$PATH:/usr/sbin:/sbin command -v runuser) || { echo "as-caller.sh: no runuser" >&2; exit 1; }
  exec "$runuser" -u "$SUDO_USER" -- env HOME="$home" USER="$SUDO_USER" LOGNAME="$SUDO_USER" "$@"
fi
exec "$@"
