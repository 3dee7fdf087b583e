# Bakes the binaural filters (B-format and AmbiX) into a scratch folder and fails when they
# differ from the committed ones by more than the last bits the C library's maths may vary
# in between processors (compare_tables.py).
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CompareGenerated.cmake")
empty_folder("${WORK}")
run_generator("binaural filter baker" "${BAKER}" "${SOFA}" "${WORK}/BinauralFilterTables.cpp"
  "${WORK}/AmbixFilterTables.cpp")
foreach(table BinauralFilterTables AmbixFilterTables)
  execute_process(COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/compare_tables.py"
    "${WORK}/${table}.cpp" "${COMMITTED}/${table}.cpp" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the binaural filter tables (${table}.cpp) are out of date; run "
      "build/linux-x86_64/tools/hrtfbake/orva_hrtfbake ${SOFA} plugins/binaural/generated/BinauralFilterTables.cpp "
      "plugins/binaural/generated/AmbixFilterTables.cpp")
  endif()
endforeach()
