# Sourced by the Wine runners: the one prefix every Windows test program runs in, and its
# creation. Both word sizes share one 64-bit prefix: 32-bit programs run on its WoW64 side
# with the 32-bit loader, as on 64-bit Windows. The prefix is always served by the native
# 64-bit wineserver.
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: their install prompts would stall a headless prefix set-up.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
export WINEPREFIX="${ORVA_WINE_PREFIXES:-$HOME/.cache/orva-wine}/win64"
export WINESERVER=/usr/lib/wine/wineserver64
wine64=/usr/lib/wine/wine64

# Creates the prefix once, natively, before any 32-bit program needs it; the lock keeps
# parallel test runs from creating it twice. Waiting for the server to end lets the set-up's
# own services finish writing the registry; a server kept running (with-wineserver.sh) is
# only started once the prefix exists, so this wait never meets it.
wine_prefix_ready() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      "$wine64" wineboot --init >/dev/null 2>&1
      "$WINESERVER" -w
    fi
  ) 9>"$WINEPREFIX.lock"
}
