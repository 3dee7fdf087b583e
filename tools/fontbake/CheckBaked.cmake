# Regenerates the font tables into a scratch folder and fails when they differ from the
# committed ones.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CompareGenerated.cmake")
empty_folder("${WORK}")
run_generator("font baker" "${BAKER}" "${REGULAR}" "${BOLD}" "${WORK}/BakedFontData.cpp")
compare_generated("${WORK}" "${COMMITTED}" "font tables" "the font baker and copy its output over gui/platform/raster/generated")
