#!/bin/bash
# Builds all three platforms and runs every test: the Linux tests natively, the Windows
# test programs under Wine (64- and 32-bit) in virtual X displays, the golden check, the
# checks with real hosts and outside tools, the validator on every platform and the sanitizer
# runs. Parts that mostly wait run side by side. Ends with one summary line per part, the
# wall time of each stage and a total.
set -uo pipefail
cd "$(dirname "$0")/.."
summary=()
golden_lines=()
notes=()
total_passed=0
total_failed=0

# timed NAME COMMAND...: runs COMMAND in this shell and notes its wall time for the summary.
timings=()
timed() {
  local name=$1 start=$SECONDS status
  shift
  "$@"
  status=$?
  timings+=("time $name: $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s")
  return $status
}

timed "set-up" tools/setup-deps.sh || exit 1
timed "three builds" tools/build-all.sh || { echo "build failed"; exit 1; }

# ctest_to_log LOG PRESET "CTEST ARGS" COMMAND...: runs ctest for one preset inside COMMAND,
# its output into LOG. record_ctest PRESET LOG records "passed, failed" from its closing line.
ctest_to_log() {
  local log=$1 preset=$2 ctest_args=$3
  shift 3
  "$@" ctest --preset "$preset" --timeout 1500 $ctest_args >"$log" 2>&1
}
record_ctest() {
  local preset=$1 log=$2 line total failed
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [ -z "$line" ]; then
    total=0
    failed=1
  else
    failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  fi
  record "$preset" $((total - failed)) "$failed"
}

record() {
  summary+=("$1: $2 passed, $3 failed")
  total_passed=$((total_passed + $2))
  total_failed=$((total_failed + $3))
}

# The 32-bit runs take a Wine prefix of their own, so they can run beside the 64-bit ones.
win32_prefixes="${ORVA_WINE_PREFIXES:-$HOME/.cache/orva-wine}-win32"
display=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Where the kernel cannot run 32-bit programs, setup-deps.sh registers user-mode emulation
# for them, and every 32-bit program start then costs about a minute: the test programs
# then run as one combined program (one start), each program's results read from its report.
win32_emulated() {
  grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null || [ "${ORVA_EMULATE_WIN32:-0}" = 1 ]
}
win32_labels="-LE combined"
if win32_emulated; then
  win32_labels="-L combined|standalone"
  notes+=("win32 ran under user-mode emulation (qemu-i386): one combined start, and one each for the programs with bitmaps of their own")
  while IFS= read -r line; do
    notes+=("win32 under emulation leaves out ${line%% *#*}:${line#*#}")
  done < <(grep -v '^#' cmake/emulated-exclusions.txt | grep .)
fi

# The three platforms' test programs run side by side: most of a Windows program's time is
# Wine starting and editors waiting on their timers. Each Windows run has a Wine prefix, a
# wineserver (kept up from its first program to its last, cmake/with-wineserver.sh, so no
# program meets a server on its way out) and a virtual display of its own, so programs that
# move the pointer never meet; within a run, such programs hold ctest's "display" lock.
run_test_programs() {
  echo "== test linux-x86_64, win64, win32 (side by side; each log follows when all are done)"
  ctest_to_log "$logs/linux-x86_64" linux-x86_64 "-j2" "${display[@]}" &
  ctest_to_log "$logs/win64" win64 "" "${display[@]}" cmake/with-wineserver.sh &
  ORVA_WINE_PREFIXES="$win32_prefixes" ctest_to_log "$logs/win32" win32 "$win32_labels" "${display[@]}" cmake/with-wineserver.sh &
  wait
  local preset
  for preset in linux-x86_64 win64 win32; do
    echo "== test $preset"
    cat "$logs/$preset"
    record_ctest "$preset" "$logs/$preset"
  done
}
timed "test programs" run_test_programs

# The same renders from every platform's build, compared sample by sample with Linux's.
echo "== golden check"
goldenlog=$(mktemp)
build/linux-x86_64/bin/golden_compare build/linux-x86_64/golden \
  win64=build/win64/golden win32=build/win32/golden | tee "$goldenlog"
record golden "$(grep -vc FAIL "$goldenlog")" "$(grep -c FAIL "$goldenlog")"
while IFS= read -r line; do golden_lines+=("$line"); done <"$goldenlog"
rm -f "$goldenlog"

# count_log NAME PREFIX LOG: records the counts of LOG's last line "PREFIX N passed, M failed";
# a log without such a line counts as one failure.
count_log() {
  local name=$1 prefix=$2 line
  line=$(grep -E "^$prefix[0-9]+ passed, [0-9]+ failed" "$3" | tail -1)
  if [ -z "$line" ]; then
    record "$name" 0 1
  else
    local counts=${line#"$prefix"}
    record "$name" "${counts%% passed*}" "$(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$counts")"
  fi
}

# side_by_side NAME PREFIX FUNCTION [NAME PREFIX FUNCTION ...]: runs the checkers at once,
# each into a log of its own, then prints the logs in the order given and counts each one.
side_by_side() {
  local args=("$@") i
  for ((i = 0; i < ${#args[@]}; i += 3)); do
    "${args[i + 2]}" >"$logs/check$i" 2>&1 &
  done
  wait
  for ((i = 0; i < ${#args[@]}; i += 3)); do
    echo "== ${args[i]}"
    cat "$logs/check$i"
    count_log "${args[i]}" "${args[i + 1]}" "$logs/check$i"
  done
}

# The checkers with outside programs; most of their time is those programs waiting (Ardour's
# engine, pluginval's timed rounds, Wine starting), so they run side by side.
host_checks() { tools/check-hosts.sh; }
lv2_checks() { tools/check-lv2.sh; }  # lilv's tools and Carla's scanner on the LV2 bundles
# The VST 3 SDK's validator, pluginval and Carla's scanner on the Linux VST 3 and CLAP builds.
format_checks() { "${display[@]}" tools/check-formats.sh; }
# The validator on every deliverable of each platform (a Wine prefix each for the two
# Windows runs, as for their test programs).
validate_linux() { tools/validate/validate-dist.sh linux-x86_64; }
validate_win64() { tools/validate/validate-dist.sh win64; }
validate_win32() { ORVA_WINE_PREFIXES="$win32_prefixes" tools/validate/validate-dist.sh win32; }
timed "host, LV2 and format checks" side_by_side hosts "host checks: " host_checks \
  lv2 "lv2 checks: " lv2_checks formats "format checks: " format_checks
timed validators side_by_side "validate linux-x86_64" "validate: " validate_linux \
  "validate win64" "validate: " validate_win64 "validate win32" "validate: " validate_win32

# Sanitizer builds of the Linux tests and the fuzzers, 30 s each (tools/sanitize.sh);
# ORVA_SKIP_SANITIZERS=1 leaves them out.
if [ "${ORVA_SKIP_SANITIZERS:-0}" != 1 ]; then
  for mode in asan tsan fuzz; do
    echo "== sanitize $mode"
    timed "sanitize $mode" tools/sanitize.sh "$mode" >"$logs/sanitize-$mode" 2>&1
    cat "$logs/sanitize-$mode"
    count_log "sanitize $mode" "sanitize $mode: " "$logs/sanitize-$mode"
  done
fi

echo
echo "== summary"
for s in "${summary[@]}"; do echo "$s"; done
for s in "${golden_lines[@]}"; do echo "$s"; done
for s in "${notes[@]}"; do echo "note: $s"; done
for s in "${timings[@]}"; do echo "$s"; done
echo "time whole run: $((SECONDS / 60)) min $((SECONDS % 60)) s"
echo "total: $total_passed passed, $total_failed failed"
[ "$total_failed" = 0 ]
