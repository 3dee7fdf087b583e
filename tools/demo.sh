#!/bin/bash
# The suite's main job from the shell: builds the Linux deliverables and the tools the demo
# runs (a build tree of its own, build/demo, without tests or benchmarks), renders a short
# stereo signal through panner -> field rotator -> zoom with the command-line host, and
# prints the level of W, X, Y and Z after each stage, so the source can be seen to move.
# The scene is then decoded to the Cube, converted to AmbiX and rendered binaurally to a
# WAV file for headphones. Last, it saves a screenshot of every editor in docs/shots (under
# a virtual display when none is set).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh demo
build=build/demo
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVA_PLATFORM=linux-x86_64 \
  -DORVA_BUILD_TESTS=OFF -DORVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target orva_deliverables render demo_signal wav_rms >/dev/null

bin=$build/bin
dist=dist/linux-x86_64
out=$build/output
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() { "$bin/render" run "$@"; }
levels() { printf '%-20s' "$1"; "$bin/wav_rms" "$2" "${@:3}"; }

"$bin/demo_signal" "$work/stereo.wav" 1
echo "Input: 1 s of stereo at 48 kHz, 220 Hz left and 330 Hz right, -12 dBFS each."
echo

echo "1. orva_panner_effect: both sources together, moved round the listener"
for az in 1.0 0.75 0.5 0.25; do
  deg=$(awk "BEGIN { printf \"%g\", 360 - (1 - $az) * 360 }")
  render "$dist/orva_panner_effect.so" "$work/stereo.wav" "$work/pan_$az.wav" \
    --set "Left Az=$az" --set "Rht Az=$az"
  levels "   Az $deg degrees" "$work/pan_$az.wav" W X Y Z
done
echo "   (inv: opposite polarity to W. X in phase: front, X inv: behind, Y in phase: left, Y inv: right)"
echo

echo "2. orva_field: the front scene turned a quarter turn about Z (Angle1 0.25)"
render "$dist/orva_field.so" "$work/pan_1.0.wav" "$work/field.wav" --set Angle1=0.25
levels "   rotated" "$work/field.wav" W X Y Z
echo

echo "3. orva_zoom: the turned scene pushed towards the right (Zoom 0), neutral (0.5) and away (1)"
for zoom in 0 0.5 1; do
  render "$dist/orva_zoom.so" "$work/field.wav" "$work/zoom_$zoom.wav" \
    --set Azimuth=0.25 --set Elevation=0.25 --set Zoom=$zoom
  levels "   Zoom $zoom" "$work/zoom_$zoom.wav" W X Y Z
done

echo
echo "4. orva_decoder_ui: the front scene decoded to the Cube"
render "$dist/orva_decoder_ui.so" "$work/pan_1.0.wav" "$work/cube.wav" --set Layout=0
echo "   (lower front-left, front-right, back-right, back-left, then the upper four)"
levels "   speakers" "$work/cube.wav" 1 2 3 4 5 6 7 8

echo
echo "5. orva_convert: the turned scene as first-order AmbiX (Direction 'B-format to AmbiX 1st')"
render "$dist/orva_convert.so" "$work/field.wav" "$work/ambix.wav" --set Direction=0 --set Order=0
echo "   (ACN order, SN3D: W 3 dB above the B-format's, the source on the right in Y; no second order)"
levels "   AmbiX" "$work/ambix.wav" W Y Z X V T R S U

echo
echo "6. orva_binaural: the turned scene for headphones"
render "$dist/orva_binaural.so" "$work/field.wav" "$out/binaural.wav" --set Order=0
levels "   ears" "$out/binaural.wav" L R
echo "   (the source on the right: the right ear louder; listen: $out/binaural.wav)"

echo
echo "7. editor screenshots"
ORVA_SHOTS_NO_BUILD=1 ORVA_SHOTS_RENDER="$bin/render" tools/shots.sh
