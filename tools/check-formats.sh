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

for bundle in "${bundles[@]}"; do
  name="$(basename "$bundle")"
  out="$(timeout 300 "$validator" -e "$bundle" 2>&1)"
  status=$?
  summary="$(grep -E 'Result: [0-9]+ tests passed' <<<"$out" | tail -1 | sed 's/^.*Result: //')"
  ok=0
  [ $status -eq 0 ] && grep -q ', 0 tests failed' <<<"$summary" && ok=1
  report $ok "validator -e $name: ${summary:-no result (exit $status)}"
done

# pluginval prints SUCCESS and exits 0 when every test of every round passed.
for bundle in "${bundles[@]}"; do
  name="$(basename "$bundle")"
  out="$(timeout 600 "$pluginval" --strictness-level 10 --validate-in-process --randomise --repeat 3 \
    --timeout-ms 120000 --validate "$bundle" 2>&1)"
  status=$?
  ok=0
  [ $status -eq 0 ] && grep -q 'SUCCESS' <<<"$out" && ok=1
  detail="$(grep -m1 -E '^!!! Test' <<<"$out")"
  report $ok "pluginval $name: ${detail:-$([ $ok = 1 ] && echo "all tests passed, 3 rounds" || echo "exit $status")}"
done

# The scanner finds a plug-in when it prints its init record and a name, and no error.
discover() {  # discover <format> <file>
  local out status
  out="$(timeout 120 "$discovery" "$1" "$2" 2>&1)"
  status=$?
  local name
  name="$(grep -m1 '^carla-discovery::name::' <<<"$out" | sed 's/^carla-discovery::name:://')"
  local ok=0
  if [ $status -eq 0 ] && grep -q '^carla-discovery::init::' <<<"$out" && [ -n "$name" ] &&
     ! grep -q '^carla-discovery::error::' <<<"$out"; then
    ok=1
  fi
  local detail="found \"$name\""
  [ $ok = 1 ] || detail="$(grep -m1 '^carla-discovery::error::' <<<"$out" | sed 's/^carla-discovery::error:://')"
  report $ok "carla-discovery $1 $(basename "$2"): ${detail:-nothing found (exit $status)}"
}

for bundle in "${bundles[@]}"; do discover vst3 "$bundle"; done
for clap in "${claps[@]}"; do discover clap "$clap"; done

echo "format checks: $passed passed, $failed failed"
[ $failed -eq 0 ]
