#!/bin/bash
# Host-level checks of every built library in dist/:
#  - each exports exactly `main` and `VSTPluginMain`, each CLAP build exactly `clap_entry`,
#    each VST 3 binary exactly `GetPluginFactory` and the platform's module entry and exit;
#  - Ardour's VST 2 scanner accepts each Linux library and reads the unique ID, vendor and
#    channel counts that `render info` reads from the record;
#  - Ardour's VST 3 scanner accepts each Linux VST 3 bundle and reads the class ID (the
#    suite's prefix and the unique ID), vendor and channel counts of the VST 2 record;
#  - Qtractor's plug-in scanner lists each Linux .clap with the channel and parameter counts
#    it lists for the same library's VST 2 build.
# Prints one line per library and ends with "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
render=build/linux-x86_64/bin/render
scanner=/usr/lib/ardour7/ardour-vst-scanner
vst3_scanner=/usr/lib/ardour7/ardour-vst3-scanner
passed=0
failed=0
ok() { echo "ok    $1"; passed=$((passed + 1)); }
bad() { echo "FAIL  $1: $2"; failed=$((failed + 1)); }

exports_of() {
  case "$1" in
    dist/linux-*.clap) nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ' ;;
    *.clap) objdump -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/\]/ && NR > 1 {print $NF}' | sort | tr '\n' ' ' ;;
    *.vst3/Contents/*-linux/*.so) nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ' ;;
    *.vst3) objdump -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/\]/ && NR > 1 {print $NF}' | sort | tr '\n' ' ' ;;
    *.so) nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ' ;;
    *.dll) objdump -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/\]/ && NR > 1 {print $NF}' | sort | tr '\n' ' ' ;;
  esac
}

field() { sed -n "s/.* $1=\"\([^\"]*\)\".*/\1/p" "$2" | head -1; }

# The record's unique ID, vendor and channel counts as `render info` reads them:
# sets id, vendor, ins and outs.
read_record() {
  local info
  info=$("$render" info "$1") || return 1
  id=$(printf '%d' "$(sed -n 's/^unique id: .*(\(0x[0-9a-f]*\))/\1/p' <<<"$info")")
  vendor=$(sed -n 's/^vendor: *//p' <<<"$info")
  [ -n "$vendor" ] || vendor=Unknown  # what Ardour records for a plug-in without a vendor text
  ins=$(sed -n 's/^channels: *\([0-9]*\) in.*/\1/p' <<<"$info")
  outs=$(sed -n 's/^channels: .* \([0-9]*\) out/\1/p' <<<"$info")
}

# Runs Ardour's VST 3 scanner on a bundle in a cache of its own and prints the cache file's
# class ID, vendor and channel counts as "uid|vendor|ins|outs"; fails when it rejects it.
ardour_vst3_reads() {
  local cache v3i
  cache=$(mktemp -d)
  if ! XDG_CACHE_HOME="$cache" LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$vst3_scanner" "$1" >"$cache/log" 2>&1; then
    echo "rejected: $(tail -1 "$cache/log")"; rm -rf "$cache"; return 1
  fi
  v3i=$(find "$cache" -name '*.v3i' | head -1)
  if [ -z "$v3i" ]; then echo "no cache written"; rm -rf "$cache"; return 1; fi
  echo "$(field uid "$v3i")|$(field vendor "$v3i")|$(field n_inputs "$v3i")|$(field n_outputs "$v3i")"
  rm -rf "$cache"
}

for lib in $(find dist -name '*.vst3' -prune -o \( -name '*.so' -o -name '*.dll' \) -print | sort); do
  got=$(exports_of "$lib")
  if [ "$got" != "VSTPluginMain main " ]; then bad "$lib" "exports '$got'"; continue; fi
  case "$lib" in *.dll) ok "$lib exports"; continue ;; esac

  read_record "$lib" || { bad "$lib" "render info failed"; continue; }

  cache=$(mktemp -d)
  if ! XDG_CACHE_HOME="$cache" LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" -f "$lib" >"$cache/log" 2>&1; then
    bad "$lib" "Ardour's scanner rejected it: $(tail -1 "$cache/log")"
    rm -rf "$cache"
    continue
  fi
  v2i=$(find "$cache" -name '*.v2i' | head -1)
  if [ -z "$v2i" ]; then bad "$lib" "Ardour's scanner wrote no cache"; rm -rf "$cache"; continue; fi
  seen="$(field id "$v2i")|$(field creator "$v2i")|$(field n_inputs "$v2i")|$(field n_outputs "$v2i")"
  want="$id|$vendor|$ins|$outs"
  if [ "$seen" = "$want" ]; then ok "$lib (Ardour: id $id, '$vendor', $ins in, $outs out)"
  else bad "$lib" "Ardour read '$seen', the record says '$want'"; fi
  rm -rf "$cache"
done
for bundle in $(find dist -name '*.vst3' -type d | sort); do
  name=$(basename "$bundle" .vst3)
  case "$bundle" in
    dist/linux-*) binary="$bundle/Contents/x86_64-linux/$name.so"; want_exports="GetPluginFactory ModuleEntry ModuleExit " ;;
    dist/win32/*) binary="$bundle/Contents/x86-win/$name.vst3"; want_exports="ExitDll GetPluginFactory InitDll " ;;
    *) binary="$bundle/Contents/x86_64-win/$name.vst3"; want_exports="ExitDll GetPluginFactory InitDll " ;;
  esac
  [ -f "$binary" ] || { bad "$bundle" "no binary at $binary"; continue; }
  got=$(exports_of "$binary")
  if [ "$got" != "$want_exports" ]; then bad "$bundle" "exports '$got'"; continue; fi
  case "$bundle" in dist/linux-*) ;; *) ok "$bundle exports"; continue ;; esac
  read_record "dist/linux-x86_64/$name.so" || { bad "$bundle" "render info failed"; continue; }
  seen=$(ardour_vst3_reads "$bundle") || { bad "$bundle" "Ardour's VST 3 scanner: $seen"; continue; }
  want="$(printf '4F5256412D565354332D4944%08X' "$((id & 0xFFFFFFFF))")|$vendor|$ins|$outs"
  if [ "$seen" = "$want" ]; then ok "$bundle (Ardour VST 3: $seen)"
  else bad "$bundle" "Ardour's VST 3 scanner read '$seen', the record says '$want'"; fi
done
for bundle in $(find dist -name '*.clap' | sort); do
  got=$(exports_of "$bundle")
  if [ "$got" = "clap_entry " ]; then ok "$bundle exports"; else bad "$bundle" "exports '$got'"; fi
done
# Qtractor's scanner reads "TYPE:path" lines and answers one line per plug-in:
# TYPE|name|audio in:out|midi in:out|parameters:...|flags|path|index|id. One run (in a
# virtual display, as it needs one) scans every CLAP build and its VST 2 twin.
qtractor_scanner=/usr/lib/x86_64-linux-gnu/qtractor/qtractor_plugin_scan
clap_bundles=$(find dist/linux-x86_64/clap -name '*.clap' | sort)
scan=$(for bundle in $clap_bundles; do
  printf 'CLAP:%s\nVST:%s\n' "$PWD/$bundle" "$PWD/dist/linux-x86_64/$(basename "$bundle" .clap).so"
done | XDG_CONFIG_HOME=$(mktemp -d) timeout 300 xvfb-run -a "$qtractor_scanner" 2>/dev/null)
counts_of() { awk -F'|' -v type="$1" -v path="$2" '$1 == type && $7 == path {print $3 " in:out, " $5 " parameters"}' <<<"$scan"; }
for bundle in $clap_bundles; do
  seen=$(counts_of CLAP "$PWD/$bundle")
  want=$(counts_of VST "$PWD/dist/linux-x86_64/$(basename "$bundle" .clap).so")
  if [ -z "$seen" ]; then bad "$bundle" "Qtractor's scanner did not list it"
  elif [ "$seen" = "$want" ]; then ok "$bundle (Qtractor: $seen)"
  else bad "$bundle" "Qtractor read '$seen', the VST 2 build '$want'"; fi
done
# The install step as a user runs it: tools/install.sh into a fresh folder copies every
# Linux deliverable and testtone.wav, no test-only library, and Ardour's scanner accepts
# each installed library there; the CLAP builds and testtone.wav go into the CLAP folder.
install_dir=$(mktemp -d)
clap_dir=$(mktemp -d)
vst3_dir=$(mktemp -d)
if tools/install.sh --prefix "$install_dir" --clap-prefix "$clap_dir" --vst3-prefix "$vst3_dir" >"$install_dir.log" 2>&1; then
  want=$(cd dist/linux-x86_64/vst3 && ls -d -- *.vst3 | sort | tr '\n' ' ')
  got=$(cd "$vst3_dir" && ls | sort | tr '\n' ' ')
  if [ "$got" = "$want" ]; then ok "install (VST 3): $got"; else bad "install (VST 3)" "installed '$got', expected '$want'"; fi
  for bundle in "$vst3_dir"/*.vst3; do
    if seen=$(ardour_vst3_reads "$bundle"); then ok "installed $(basename "$bundle") (Ardour's VST 3 scanner)"
    else bad "installed $(basename "$bundle")" "Ardour's VST 3 scanner: $seen"; fi
  done
  if [ -f "$vst3_dir/halvane.vst3/Contents/x86_64-linux/testtone.wav" ]; then ok "install (VST 3): halvane's testtone.wav"
  else bad "install (VST 3)" "no testtone.wav beside halvane.so in its bundle"; fi
  want=$(cd dist/linux-x86_64/clap && ls -- *.clap testtone.wav | sort | tr '\n' ' ')
  got=$(cd "$clap_dir" && ls | sort | tr '\n' ' ')
  if [ "$got" = "$want" ]; then ok "install (CLAP): $got"; else bad "install (CLAP)" "installed '$got', expected '$want'"; fi
  want=$(cd dist/linux-x86_64 && ls -- *.so testtone.wav | sort | tr '\n' ' ')
  got=$(cd "$install_dir" && ls | sort | tr '\n' ' ')
  if [ "$got" = "$want" ]; then ok "install: $got"; else bad install "installed '$got', expected '$want'"; fi
  for lib in "$install_dir"/*.so; do
    cache=$(mktemp -d)
    if XDG_CACHE_HOME="$cache" LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" -f "$lib" >"$cache/log" 2>&1 &&
      [ -n "$(find "$cache" -name '*.v2i')" ]; then
      ok "installed $(basename "$lib") (Ardour's scanner)"
    else
      bad "installed $(basename "$lib")" "Ardour's scanner rejected it: $(tail -1 "$cache/log")"
    fi
    rm -rf "$cache"
  done
else
  bad install "tools/install.sh failed: $(tail -1 "$install_dir.log")"
fi
rm -rf "$install_dir" "$install_dir.log" "$clap_dir" "$vst3_dir"

echo "host checks: $passed passed, $failed failed"
[ "$failed" = 0 ]
