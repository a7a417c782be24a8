#!/usr/bin/env bash
# Runs a command as the user who called sudo, with that user's home, name, groups and desktop
# session:
#   tools/as-caller.sh <command> [<argument>...]
# sudo leaves out most of the session. XDG_RUNTIME_DIR is set again to the caller's runtime
# folder, /run/user/<uid>, when it is there and theirs (the sound server's and the session bus's
# sockets are there), and unset otherwise; DBUS_SESSION_BUS_ADDRESS, DISPLAY, WAYLAND_DISPLAY,
# XAUTHORITY and PULSE_SERVER, where set, are passed on, as is the rest of the environment.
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
  else
    unset XDG_RUNTIME_DIR
  fi
  # runuser is among the system's commands (/usr/sbin), which a user's PATH may leave out.
  runuser=$(PATH=$PATH:/usr/sbin:/sbin command -v runuser) || { echo "as-caller.sh: no runuser" >&2; exit 1; }
  exec "$runuser" -u "$SUDO_USER" -- env HOME="$home" USER="$SUDO_USER" LOGNAME="$SUDO_USER" "$@"
fi
exec "$@"
