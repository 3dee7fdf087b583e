#!/usr/bin/env bash
# Checks the Linux VST 3 and CLAP builds in dist/linux-x86_64 with outside tools: the VST 3
# SDK's validator (extensive suite, -e) and pluginval (strictness 10, tests in random order,
# three rounds, editors included) on every VST 3 bundle, and Carla's scanner
# (carla-discovery-native, processing checks on) on every VST 3 bundle and CLAP file.
# Prints one line per check and a closing "format checks: N passed, M failed"; exits non-zero
# on a failure.
# The tools are the test builds in shared/tools beside the checkout; VALIDATOR, PLUGINVAL and
# CARLA_DISCOVERY name them when they are elsewhere. Editors need a display (xvfb-run -a).
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
dist="$root/dist/linux-x86_64"
tools="$root/../shared/tools"
validator="${VALIDATOR:-$tools/vst3-validator/validator}"
pluginval="${PLUGINVAL:-$tools/pluginval/pluginval}"
discovery="${CARLA_DISCOVERY:-$tools/carla/bin/carla-discovery-native}"
passed=0
failed=0

report() {  # report <ok> <text>
  if [ "$1" = 1 ]; then
    passed=$((passed + 1))
    echo "PASS $2"
  else
    failed=$((failed + 1))
    echo "FAIL $2"
  fi
}

for tool in "$validator" "$pluginval" "$discovery"; do
  [ -x "$tool" ] || { echo "missing tool: $tool" >&2; exit 2; }
done

shopt -s nullglob
bundles=("$dist"/vst3/*.vst3)
claps=("$dist"/clap/*.clap)
[ ${#bundles[@]} -gt 0 ] || echo "no VST 3 bundles in $dist/vst3" >&2

# check_validator / check_pluginval BUNDLE: one check of one bundle.
check_validator() {
  local name out status summary ok=0
  name="$(basename "$1")"
  out="$(timeout 300 "$validator" -e "$1" 2>&1)"
  status=$?
  summary="$(grep -E 'Result: [0-9]+ tests passed' <<<"$out" | tail -1 | sed 's/^.*Result: //')"
  [ $status -eq 0 ] && grep -q ', 0 tests failed' <<<"$summary" && ok=1
  report $ok "validator -e $name: ${summary:-no result (exit $status)}"
}

# pluginval prints SUCCESS and exits 0 when every test of every round passed.
check_pluginval() {
  local name out status detail ok=0
  name="$(basename "$1")"
  out="$(timeout 600 "$pluginval" --strictness-level 10 --validate-in-process --randomise --repeat 3 \
    --timeout-ms 120000 --validate "$1" 2>&1)"
  status=$?
  [ $status -eq 0 ] && grep -q 'SUCCESS' <<<"$out" && ok=1
  detail="$(grep -m1 -E '^!!! Test' <<<"$out")"
  report $ok "pluginval $name: ${detail:-$([ $ok = 1 ] && echo "all tests passed, 3 rounds" || echo "exit $status")}"
}

# The scanner finds a plug-in when it prints its init record and a name, and no error.
discover() {  # discover <format> <file>
  local out status name ok=0 detail
  out="$(timeout 120 "$discovery" "$1" "$2" 2>&1)"
  status=$?
  name="$(grep -m1 '^carla-discovery::name::' <<<"$out" | sed 's/^carla-discovery::name:://')"
  if [ $status -eq 0 ] && grep -q '^carla-discovery::init::' <<<"$out" && [ -n "$name" ] &&
     ! grep -q '^carla-discovery::error::' <<<"$out"; then
    ok=1
  fi
  detail="found \"$name\""
  [ $ok = 1 ] || detail="$(grep -m1 '^carla-discovery::error::' <<<"$out" | sed 's/^carla-discovery::error:://')"
  report $ok "carla-discovery $1 $(basename "$2"): ${detail:-nothing found (exit $status)}"
}

# Most of a pluginval run is its own waiting (editor idles, timed rounds), so the checks run
# side by side, ORVA_CHECK_JOBS at a time (default 6); each writes its lines to a file of its
# own and the files are printed in order, so the report reads as a sequential run would.
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
checks=()
for bundle in "${bundles[@]}"; do checks+=("check_validator|$bundle"); done
for bundle in "${bundles[@]}"; do checks+=("check_pluginval|$bundle"); done
for bundle in "${bundles[@]}"; do checks+=("discover|vst3|$bundle"); done
for clap in "${claps[@]}"; do checks+=("discover|clap|$clap"); done
limit=${ORVA_CHECK_JOBS:-6}
for i in "${!checks[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$limit" ]; do wait -n; done
  IFS='|' read -r -a check <<<"${checks[$i]}"
  "${check[@]}" >"$results/$(printf %04d "$i")" 2>&1 &
done
wait
for file in "$results"/*; do
  cat "$file"
  passed=$((passed + $(grep -c '^PASS ' "$file")))
  failed=$((failed + $(grep -c '^FAIL ' "$file")))
done

echo "format checks: $passed passed, $failed failed"
[ $failed -eq 0 ]
