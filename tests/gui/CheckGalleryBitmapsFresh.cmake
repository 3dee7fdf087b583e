# Redraws the gallery editor's bitmaps into a scratch folder and fails when a committed one
# in resources/gallery differs from its redrawn file or is missing.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CompareGenerated.cmake")
empty_folder("${WORK}")
run_generator("make_gallery_bitmaps.py" "${PYTHON}" "${GENERATOR}" "${WORK}")
compare_generated("${WORK}" "${COMMITTED}" "gallery bitmaps"
  "tools/gallerybitmaps/make_gallery_bitmaps.py resources/gallery")
