#!/bin/bash
# Runs a Windows test program under Wine: wine-run.sh 64|32 PROGRAM [ARGS...].
#
# Both word sizes run in one 64-bit prefix (wine-prefix.sh). Where the kernel cannot run
# 32-bit programs and the 32-bit loader runs under user-mode emulation (qemu-i386
# registered with binfmt_misc, see setup-deps.sh), only the test program itself is emulated.
set -uo pipefail
arch="$1"
shift
source "$(dirname "$0")/wine-prefix.sh"
wine_prefix_ready

loader=("$wine64")
if [ "$arch" = 32 ]; then
  # 32-bit: runs natively where the kernel can; otherwise (or with ORVA_EMULATE_WIN32=1,
  # which runs the loader through the emulator explicitly) under qemu-i386.
  loader=(/usr/lib/wine/wine)
  if [ "${ORVA_EMULATE_WIN32:-0}" = 1 ] && ! grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null; then
    loader=(qemu-i386-static "${loader[@]}")
    # Without this the loader re-executes itself, and the kernel would run that natively.
    export WINELOADERNOEXEC=1
  fi
  if grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null || [ ${#loader[@]} = 2 ]; then
    # The emulator's default guest address space lets its own mappings land on the page
    # Wine needs at 0x7ffe0000 ("failed to map the shared user data"); reserving the whole
    # 4 GiB up front keeps the layout the loader expects.
    export QEMU_RESERVED_VA="${QEMU_RESERVED_VA:-0xffff0000}"
    # Tests the emulator does not run reliably (docs/testing.md, on 32-bit Windows under emulation),
    # left out of emulated runs only, unless a filter is given.
    excluded=$(sed -n 's/^ *\([A-Za-z0-9_]*\.[A-Za-z0-9_]*\) *#.*/\1/p' "$(dirname "$0")/emulated-exclusions.txt" | paste -sd:)
    if [ -n "$excluded" ] && [ -z "${GTEST_FILTER:-}" ]; then
      export GTEST_FILTER="-$excluded"
      echo "wine-run: emulated 32-bit run; left out: $excluded" >&2
    fi
  fi
fi

# Wine can fail before the program starts: the emulated loader may not map the shared user
# data, and a program starting while the previous program's wineserver shuts down gets
# "wine client error ... Connection reset by peer". Such a start printed nothing, so it is
# run once more; a program that ran and failed is never run again.
# Output goes through files, not pipes: the wineserver and the session's services a first
# start launches inherit them and outlive the program, and a reader of a pipe would wait
# for them.
output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
failed_before_start() {
  [ ! -s "$output" ] || return 1
  grep -q "failed to map the shared user data" "$errors" && return 0
  [ "$status" != 0 ] && grep -q "wine client error" "$errors"
}
for attempt in 1 2; do
  "${loader[@]}" "$@" >"$output" 2>"$errors"
  status=$?
  cat "$output"
  cat "$errors" >&2
  failed_before_start || break
  [ "$attempt" = 1 ] && echo "wine-run: Wine failed before the program started; running it once more" >&2
done
exit "$status"
