# Bakes the binaural filters into a scratch folder and fails when they differ from the
# committed ones.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${BAKER}" "${SOFA}" "${WORK}/BinauralFilterTables.cpp" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "binaural filter baker failed (${rc})")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CompareGenerated.cmake")
compare_generated("${WORK}" "${COMMITTED}" "binaural filters"
  "build/linux-x86_64/tools/hrtfbake/orva_hrtfbake ${SOFA} plugins/binaural/generated/BinauralFilterTables.cpp")
