#!/usr/bin/env bash
# The Linux LV2 bundles in real LV2 tools: lilv's lv2ls lists every deliverable, lv2info shows
# each one's ports (the VST 2 build's channels and parameters), ranges and presets (its
# programs), lv2apply renders four of them with settings other than the defaults to the bits
# `render run` makes of the VST 2 build with the same settings, and Carla's scanner finds
# every bundle with the VST 2 build's counts. One line per check, then
# "lv2 checks: N passed, M failed". Needs a built Linux tree (build/linux-x86_64).
set -u
cd "$(dirname "$0")/.."
dist=dist/linux-x86_64
render=build/linux-x86_64/bin/render
# Carla is the test build in shared/tools beside the checkout (ORVA_CARLA_DIR names another).
carla=${ORVA_CARLA_DIR:-$PWD/../shared/tools/carla}/bin/carla-discovery-native
export LV2_PATH="$PWD/$dist/lv2"
# Every bundle the build put into dist/ (one per deliverable).
names=()
for bundle in "$dist"/lv2/*.lv2; do
  [ -d "$bundle" ] && names+=("$(basename "$bundle" .lv2)")
done
passed=0
failed=0
check() {  # check NAME COMMAND...: one line, counted
  local name=$1
  shift
  if "$@"; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
  fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What `render info` says of the VST 2 build: channel counts, parameter names, program count.
vst2_field() { "$render" info "$dist/$1.so" | sed -n "s/^$2: *//p"; }
vst2_param_names() {
  "$render" info "$dist/$1.so" | awk '/^parameters:/{p=1;next} /^[a-z]/{p=0} p' |
    sed -E 's/^ *[0-9]+ +"([^"]*)".*/\1/' | sed -E 's/^ +//; s/ +$//'
}
vst2_programs() { vst2_field "$1" programs; }

lv2ls_lists() { lv2ls 2>/dev/null | grep -qx "urn:orva:lv2:$1"; }

lv2info_matches() {
  local name=$1 info channels inputs outputs params programs ports presets
  info=$(lv2info "urn:orva:lv2:$name" 2>/dev/null) || return 1
  channels=$(vst2_field "$name" channels)
  inputs=$(sed -E 's/^([0-9]+) in.*/\1/' <<<"$channels")
  outputs=$(sed -E 's/.*, ([0-9]+) out.*/\1/' <<<"$channels")
  params=$(vst2_param_names "$name")
  programs=$(vst2_programs "$name")
  ports=$(grep -c "^	Port [0-9]*:" <<<"$info")
  [ "$ports" -eq $((inputs + outputs + $(grep -c . <<<"$params"))) ] || { echo "  $ports ports"; return 1; }
  [ "$(grep -c 'lv2core#AudioPort' <<<"$info")" -eq $((inputs + outputs)) ] || { echo "  audio ports"; return 1; }
  # Control names in port order are the parameter names; each default lies in its range.
  diff <(sed -n 's/^		Name: *//p' <<<"$info" | tail -n +$((inputs + outputs + 1))) <(echo "$params") >/dev/null ||
    { echo "  control names differ"; return 1; }
  awk '/Minimum:/{lo=$2} /Maximum:/{hi=$2} /Default:/{if ($2 < lo || $2 > hi || lo >= hi) bad=1} END{exit bad}' <<<"$info" ||
    { echo "  a default outside its range"; return 1; }
  presets=$(sed -n '/^	Presets:/,/^$/p' <<<"$info" | grep -c '^	 ')
  [ "$presets" -eq "$programs" ] || { echo "  $presets presets, $programs programs"; return 1; }
}

carla_finds() {
  local name=$1 out channels
  out=$(CARLA_DISCOVERY_NO_PROCESSING_CHECKS=1 timeout 60 "$carla" lv2 "$PWD/$dist/lv2/$name.lv2" 2>&1) || return 1
  channels=$(vst2_field "$name" channels)
  grep -q "audio.ins::$(sed -E 's/^([0-9]+) in.*/\1/' <<<"$channels")$" <<<"$out" &&
    grep -q "audio.outs::$(sed -E 's/.*, ([0-9]+) out.*/\1/' <<<"$channels")$" <<<"$out" &&
    grep -q "parameters.ins::$(vst2_param_names "$name" | grep -c .)$" <<<"$out"
}

# lv2apply NAME CHANNELS "SYM VALUE ..." "INDEX=HOSTVALUE ...": the LV2 render of a noise file
# against `render run` of the VST 2 build. lv2apply runs one frame per call, so the VST 2
# render does too.
renders_as_vst2() {
  local name=$1 channels=$2 controls=$3 sets=$4 args=() set
  sox -R -n -r 44100 -c "$channels" -b 32 -e floating-point "$work/$name-in.wav" synth 0.5 whitenoise vol 0.5 || return 1
  read -ra pairs <<<"$controls"
  for ((i = 0; i < ${#pairs[@]}; i += 2)); do args+=(-c "${pairs[i]}" "${pairs[i + 1]}"); done
  lv2apply -i "$work/$name-in.wav" -o "$work/$name-lv2.wav" "${args[@]}" "urn:orva:lv2:$name" >/dev/null 2>&1 || return 1
  local vstargs=()
  for set in $sets; do vstargs+=(--set "$set"); done
  "$render" run "$dist/$name.so" "$work/$name-in.wav" "$work/$name-vst2.wav" "${vstargs[@]}" --block 1 \
    --plain-wav >/dev/null || return 1
  cmp -s <(sox "$work/$name-lv2.wav" -t f32 - 2>/dev/null) <(sox "$work/$name-vst2.wav" -t f32 - 2>/dev/null) &&
    [ "$(sox --i -s "$work/$name-lv2.wav")" -gt 0 ]
}

for name in "${names[@]}"; do
  check "lv2ls lists $name" lv2ls_lists "$name"
  check "lv2info $name: ports, ranges and presets as the VST 2 build declares" lv2info_matches "$name"
  check "Carla's scanner finds $name" carla_finds "$name"
done
check "lv2apply orva_panner_effect = render (Left Az 0.25, Rht Az 0.75)" \
  renders_as_vst2 orva_panner_effect 2 "left_az 0.25 rht_az 0.75" "0=0.25 8=0.75"
check "lv2apply orva_field = render (Angle1 0.25, Angle2 0.1, Order of Processing step 2 of 5)" \
  renders_as_vst2 orva_field 4 "angle1 0.25 angle2 0.1 order_of_processing 2" "0=0.25 1=0.1 3=0.4"
check "lv2apply halvane = render (1stOrd on, Volume 0.5)" \
  renders_as_vst2 halvane 9 "p_1stord 1 volume 0.5" "3=1 2=0.5"
check "lv2apply orva_binaural = render (first order, Yaw 0.25, Gain 0.6)" \
  renders_as_vst2 orva_binaural 9 "order 0 yaw 0.25 gain 0.6" "0=0 1=0.25 4=0.6"

echo "lv2 checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
