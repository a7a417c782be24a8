#!/usr/bin/env bash
# Runs a command as the user who called sudo, with that user's home, name and groups:
#   tools/as-caller.sh <command> [<argument>...]
# Outside sudo (or when root called sudo, or sudo was asked for another user than root) the
# command runs as it is. The rest of the environment is kept (the display, the XDG folders that
# sudo carried over).
set -euo pipefail
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  home=$(getent passwd "$SUDO_USER" | cut -d: -f6)
  if [ -z "$home" ]; then
    echo "as-caller.sh: no account $SUDO_USER (who called sudo)" >&2
    exit 1
  fi
  exec runuser -u "$SUDO_USER" -- env HOME="$home" USER="$SUDO_USER" LOGNAME="$SUDO_USER" "$@"
fi
exec "$@"
