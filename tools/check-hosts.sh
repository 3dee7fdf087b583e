#!/bin/bash
# Host-level checks of every built library in dist/:
#  - each exports exactly `main` and `VSTPluginMain`, each CLAP build exactly `clap_entry`,
#    each VST 3 binary exactly `GetPluginFactory` and the platform's module entry and exit,
#    each LV2 bundle's library exactly `lv2_descriptor` and `lv2ui_descriptor`;
#  - Ardour's VST 2 scanner accepts each Linux library and reads the unique ID, vendor and
#    channel counts that `render info` reads from the record;
#  - Ardour's VST 3 scanner accepts each Linux VST 3 bundle and reads the class ID (the
#    suite's prefix and the unique ID), vendor (the suite's where the record names none) and
#    channel counts of the VST 2 record (test-only bundles: exports only);
#  - Qtractor's plug-in scanner lists each Linux .clap with the channel and parameter counts
#    it lists for the same library's VST 2 build (its scanner takes no LV2 bundle: Qtractor
#    reads LV2 plug-ins in its own process);
#  - Ardour's engine renders the same bits through the effect panner's VST 2 library, its
#    VST 3 bundle, its LV2 bundle and `render`, and they are the panner's B-format for the
#    input.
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
# sets id, vendor, ins and outs, and vst3_vendor, the vendor the VST 3 and CLAP builds
# declare (the record's, else the suite's).
read_record() {
  local info
  info=$("$render" info "$1") || return 1
  id=$(printf '%d' "$(sed -n 's/^unique id: .*(\(0x[0-9a-f]*\))/\1/p' <<<"$info")")
  vendor=$(sed -n 's/^vendor: *//p' <<<"$info")
  vst3_vendor=${vendor:-Venmor Arts Lab.}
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

for lib in $(find dist \( -name '*.vst3' -o -name '*.lv2' \) -prune -o \( -name '*.so' -o -name '*.dll' \) -print | sort); do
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
  # Test-only bundles declare test texts of their own: their exports are checked, no more.
  case "$bundle" in */test-only/*) ok "$bundle exports"; continue ;; esac
  read_record "dist/linux-x86_64/$name.so" || { bad "$bundle" "render info failed"; continue; }
  seen=$(ardour_vst3_reads "$bundle") || { bad "$bundle" "Ardour's VST 3 scanner: $seen"; continue; }
  want="$(printf '4F5256412D565354332D4944%08X' "$((id & 0xFFFFFFFF))")|$vst3_vendor|$ins|$outs"
  if [ "$seen" = "$want" ]; then ok "$bundle (Ardour VST 3: $seen)"
  else bad "$bundle" "Ardour's VST 3 scanner read '$seen', the record says '$want'"; fi
done
for bundle in $(find dist -name '*.lv2' -type d | sort); do
  binary="$bundle/$(basename "$bundle" .lv2).so"
  [ -f "$binary" ] || { bad "$bundle" "no binary at $binary"; continue; }
  got=$(exports_of "$binary")
  if [ "$got" = "lv2_descriptor lv2ui_descriptor " ]; then ok "$bundle exports"; else bad "$bundle" "exports '$got'"; fi
done
for bundle in $(find dist -name '*.clap' | sort); do
  got=$(exports_of "$bundle")
  if [ "$got" = "clap_entry " ]; then ok "$bundle exports"; else bad "$bundle" "exports '$got'"; fi
done
# Qtractor's scanner reads "TYPE:path" lines and answers one line per plug-in:
# TYPE|name|audio in:out|midi in:out|parameters:...|flags|path|index|id. One run (in a
# virtual display, as it needs one) scans every CLAP build and its VST 2 twin. The scanner
# of Qtractor 0.9.31 knows LADSPA, DSSI, VST and CLAP only and stops, answering nothing, at
# the first line of another type ("LV2:" with a bundle, its library or its URI alike);
# Qtractor itself reads LV2 plug-ins through lilv in its own process, so no LV2 line is sent.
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

# Audio through Ardour's own engine: a session (built by ardour7-lua on the dummy backend:
# no audio hardware, no server, no timing) with one stereo region on a track that carries
# the effect panner, exported by ardour7-export as 32-bit float (no dither, no
# normalising, at the session's rate, so no resampling), once with the VST 2 library, once
# with the VST 3 bundle and once with the LV2 bundle. The VST 3 and LV2 exports must carry
# the VST 2 export's bits, the VST 2 export the bits `render` makes of the same input with
# the same settings, and each must hold the panner's B-format pattern for its settings
# (tools/ardour-render/wavs.py).
# "Left Az" 270° (hard left), "Rht Az" 45° (right): the VST 2 and VST 3 normalised values,
# and the LV2 control ports' values too, as a continuous parameter's port takes the same 0
# to 1 value.
ardour_render_settings=(0=0.75 8=0.125)
ardour_render_frames=120000              # wavs.py's silent lead-in and signal
ardour_render_dir=$(mktemp -d)

# ardour_attempts LOG CLEAN-UP ARG COMMAND...: runs COMMAND (output into LOG) up to five
# times, until it exits 0, each attempt stopped after 30 s (one takes 3 to 4); between
# attempts runs `sh -c CLEAN-UP ARG`. Ardour 7.3's session tools fail now and then with any
# session, a plug-in of ours in it or not: ardour7-export aborts or crashes in about one run
# in eight, some of those after writing a few damaged samples, and about one in forty
# deadlocks as the export starts (its main thread waiting for the butler, the butler for
# a lock). In our trials every run that exited 0 and was not all silent exported the same
# samples. Each failed
# attempt adds a line to $ardour_render_dir/retried; fails when no attempt succeeded.
ardour_attempts() {
  local log=$1 clean_up=$2 clean_arg=$3 attempt status
  shift 3
  for attempt in 1 2 3 4 5; do
    timeout -k 5 30 "$@" >"$log" 2>&1 && return 0
    status=$?
    echo "${1##*/} exit status $status$([ $status = 124 ] && echo " (stopped after 30 s)")" >>"$ardour_render_dir/retried"
    sh -c "$clean_up" "$clean_arg"
  done
  return 1
}

# ardour_render LXVST|VST3|LV2 OUT.wav: renders the input through Ardour with the panner in
# that format, in a home, cache and configuration of its own; prints why when it fails.
ardour_render() {
  local format=$1 out=$2 box="$ardour_render_dir/$1" name=orva_panner_effect
  mkdir -p "$box/home/.vst3" "$box/lxvst" "$box/lv2" "$box/cache" "$box/config" "$box/data"
  # LV2_PATH replaces lilv's default folders (~/.lv2, /usr/lib/lv2, ...), so Ardour finds no
  # LV2 bundle but the copy here and its own.
  local -x HOME="$box/home" XDG_CACHE_HOME="$box/cache" XDG_CONFIG_HOME="$box/config" \
    XDG_DATA_HOME="$box/data" LXVST_PATH="$box/lxvst" LV2_PATH="$box/lv2"
  local plugin=$name
  case "$format" in
    LXVST) cp "dist/linux-x86_64/$name.so" "$box/lxvst/" ;;
    VST3)
      cp -r "dist/linux-x86_64/vst3/$name.vst3" "$box/home/.vst3/"
      read_record "dist/linux-x86_64/$name.so" || { echo "render info failed"; return 1; }
      plugin=$(printf '4F5256412D565354332D4944%08X' "$((id & 0xFFFFFFFF))")
      ;;
    LV2)
      cp -r "dist/linux-x86_64/lv2/$name.lv2" "$box/lv2/"
      plugin="urn:orva:lv2:$name"
      ;;
  esac
  # Ardour's list names VST 3 and LV2 plug-ins by their display name; the session asks for
  # the unique ID instead (the class ID, the URI), which no rename changes.
  # Ardour takes a plug-in from its cache only when the cache entry is not older than the
  # plug-in's file, and its scanners date the entry with the scan's time cut to the whole
  # second: a copy made within the second of the scan would look newer than its entry and
  # be left out. The copies are dated long before.
  # No scanner and no cache for LV2: Ardour reads the bundle's Turtle through lilv as each
  # of its tools starts.
  find "$box/lxvst" "$box/home/.vst3" -mindepth 1 -exec touch -h -d '2000-01-01 00:00:00' {} +
  case "$format" in
    LXVST) LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$scanner" -f "$box/lxvst/$name.so" >"$box/scan.log" 2>&1 ;;
    VST3) LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 "$vst3_scanner" "$box/home/.vst3/$name.vst3" >"$box/scan.log" 2>&1 ;;
  esac || { echo "the scanner rejected it: $(tail -1 "$box/scan.log")"; return 1; }
  if ! ardour_attempts "$box/build.log" 'rm -rf "$0/session"' "$box" \
      ardour7-lua tools/ardour-render/build-session.lua "$box/session" "$format" "$plugin" \
      "$ardour_render_frames" "${ardour_render_settings[@]}" || ! grep -qx 'session saved' "$box/build.log"; then
    echo "ardour7-lua built no session: $(grep -v '^\[\|^MIDI\|^MTC\|pool trash' "$box/build.log" | tail -1)"
    return 1
  fi
  # The region's sources, bounced as silence, become the input's two channels.
  local channel source
  for channel in 0:left 1:right; do
    source=$(sed -n "s/^source ${channel%%:*} //p" "$box/build.log")
    cp "$ardour_render_dir/in-${channel#*:}.wav" "$source" || { echo "no source file for ${channel#*:}"; return 1; }
  done
  # The range over the region becomes the session range, which ardour7-export exports.
  sed -i 's/name="range1" \(.*\) flags="IsRangeMarker"/name="session" \1 flags="IsSessionRange"/' \
    "$box/session/session.ardour"
  grep -q 'flags="IsSessionRange"' "$box/session/session.ardour" || { echo "no range in the session"; return 1; }
  # An export that exits 0 has come back all silent now and then on a loaded machine: such an
  # export counts as a failed attempt too.
  if ! ardour_attempts "$box/export.log" 'rm -f "$0"' "$out" \
      sh -c 'ardour7-export -b float -o "$1" "$2" session && python3 tools/ardour-render/wavs.py sounding "$1"' \
      export "$out" "$box/session" || [ ! -s "$out" ]; then
    echo "ardour7-export wrote no file: $(tail -1 "$box/export.log")"
    return 1
  fi
}

if python3 tools/ardour-render/wavs.py input "$ardour_render_dir" >"$ardour_render_dir/input.log" 2>&1; then
  for format in LXVST VST3 LV2; do
    case $format in
      LXVST) label="Ardour render, VST 2 library" ;;
      VST3) label="Ardour render, VST 3 bundle" ;;
      LV2) label="Ardour render, LV2 bundle" ;;
    esac
    rm -f "$ardour_render_dir/retried"
    if why=$(ardour_render "$format" "$ardour_render_dir/$format.wav"); then
      # Ardour's failed runs stay visible in the line, so a plug-in that makes them more
      # frequent shows.
      retried=""
      [ -f "$ardour_render_dir/retried" ] &&
        retried="; retried after $(paste -sd, "$ardour_render_dir/retried" | sed 's/,/, /g')"
      if seen=$(python3 tools/ardour-render/wavs.py panner "$ardour_render_dir/in.wav" "$ardour_render_dir/$format.wav"); then
        ok "$label: the panner's B-format ($seen$retried)"
      else bad "$label" "$seen$retried"; fi
    else
      bad "$label" "$why"
    fi
  done
  for format in VST3 LV2; do
    label=$([ $format = VST3 ] && echo "VST 3 bundle" || echo "LV2 bundle")
    if seen=$(python3 tools/ardour-render/wavs.py same "$ardour_render_dir/LXVST.wav" "$ardour_render_dir/$format.wav"); then
      ok "Ardour render: $label and VST 2 library give the same bits ($seen)"
    else bad "Ardour render: $label against VST 2 library" "$seen"; fi
  done
  set_args=()
  for setting in "${ardour_render_settings[@]}"; do set_args+=(--set "$setting"); done
  if ! "$render" run dist/linux-x86_64/orva_panner_effect.so "$ardour_render_dir/in.wav" \
      "$ardour_render_dir/render.wav" "${set_args[@]}" >"$ardour_render_dir/render.log" 2>&1; then
    bad "Ardour render against render" "render failed: $(tail -1 "$ardour_render_dir/render.log")"
  elif seen=$(python3 tools/ardour-render/wavs.py same "$ardour_render_dir/render.wav" "$ardour_render_dir/LXVST.wav"); then
    ok "Ardour render: the VST 2 library gives render's bits ($seen)"
  else bad "Ardour render against render" "$seen"; fi
else
  bad "Ardour render" "no input: $(tail -1 "$ardour_render_dir/input.log")"
fi
rm -rf "$ardour_render_dir"

echo "host checks: $passed passed, $failed failed"
[ "$failed" = 0 ]
