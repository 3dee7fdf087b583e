# Regenerates the editor art into a scratch folder and fails when any committed file
# (bitmaps, resource scripts, docs/art.png) differs from it or is missing.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CompareGenerated.cmake")
empty_folder("${WORK}")
run_generator("orva_art_speakers" "${SPEAKERS_TOOL}" OUTPUT_FILE "${WORK}/speakers.json")
run_generator("make_art.py (it needs ${PYTHON} with cairo, python3-cairo)"
  "${PYTHON}" "${GENERATOR}" "${WORK}/speakers.json" "${WORK}/root")
file(GLOB_RECURSE made RELATIVE "${WORK}/root" "${WORK}/root/*")
list(LENGTH made count)
if(count LESS 30)
  message(FATAL_ERROR "make_art.py made only ${count} files")
endif()
compare_generated("${WORK}/root" "${SOURCE_ROOT}" "art files" "tools/art/make_art.sh")
