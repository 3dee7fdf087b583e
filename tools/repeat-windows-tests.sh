#!/bin/bash
# Runs the win64 and win32 test suites N times in a row, as tools/test-all.sh runs them, on a
# fresh Wine prefix, and counts failed runs and Wine start failures:
#   tools/repeat-windows-tests.sh [N]        (default 10; needs tools/build-all.sh first)
# ORVA_WINE_PREFIXES is pointed at a new temporary folder so the first run creates the prefix.
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
export ORVA_WINE_PREFIXES
ORVA_WINE_PREFIXES=$(mktemp -d)
trap 'rm -rf "$ORVA_WINE_PREFIXES"' EXIT

failed_runs=0
client_errors=0
for ((i = 1; i <= runs; ++i)); do
  for preset in win64 win32; do
    log=$(mktemp)
    labels=()
    [ "$preset" = win32 ] && labels=(-LE combined)
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" cmake/with-wineserver.sh \
      ctest --preset "$preset" --timeout 1500 "${labels[@]}" >"$log" 2>&1
    status=$?
    errors=$(grep -c "wine client error" "$log")
    result=$(grep -E 'tests passed, [0-9]+ tests? failed' "$log" | tail -1)
    echo "run $i $preset: exit $status, ${result:-no result line}, wine client errors: $errors"
    [ "$status" = 0 ] || { failed_runs=$((failed_runs + 1)); grep -E '\*\*\*|Failed' "$log" | head -5; }
    client_errors=$((client_errors + errors))
    rm -f "$log"
  done
done
echo "repeat-windows-tests: $((2 * runs - failed_runs)) passed, $failed_runs failed; wine client errors: $client_errors"
[ "$failed_runs" = 0 ]
