#!/bin/bash
# Runs COMMAND with one wineserver kept running for its whole length:
#   with-wineserver.sh COMMAND [ARGS...]
# Without it every Windows test program starts a server that lingers a few seconds after the
# program ends and then shuts down; a program starting in that moment connects to a server on
# its way out and fails before it runs ("wine client error ... Connection reset by peer").
# A persistent server never goes away between programs. It is stopped when COMMAND ends,
# fails or is interrupted, before the virtual display the programs drew in goes away.
set -uo pipefail
source "$(dirname "$0")/wine-prefix.sh"
wine_prefix_ready

# The server leaves the foreground by itself; its output must not hold the caller's pipes.
# A server still lingering after an earlier program refuses a second one: wait for it to end.
start_server() { "$WINESERVER" -p </dev/null >/dev/null 2>&1; }
started=0
stop_server() { [ "$started" = 1 ] && "$WINESERVER" -k >/dev/null 2>&1; return 0; }
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if start_server || { timeout 30 "$WINESERVER" -w; start_server; }; then
  started=1
else
  echo "with-wineserver: another wineserver keeps serving the prefix; programs use that one" >&2
fi
"$@"
