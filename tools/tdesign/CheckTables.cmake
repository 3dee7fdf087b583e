# Makes the committed t-design tables afresh and compares them byte for byte.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/CompareGenerated.cmake")
empty_folder("${WORK}/virtual")
empty_folder("${WORK}/tests")
run_generator("t-design generator" "${GENERATOR}" 240 20 "${WORK}/virtual/TDesign240.inc")
run_generator("t-design generator" "${GENERATOR}" 64 10 "${WORK}/tests/TDesign64.inc")
set(hint "build/linux-x86_64/tools/tdesign/tdesign_gen 240 20 plugins/layout/TDesign240.inc and tdesign_gen 64 10 tests/layout/TDesign64.inc")
compare_generated("${WORK}/virtual" "${SOURCE}/plugins/layout" "virtual loudspeaker designs" "${hint}")
compare_generated("${WORK}/tests" "${SOURCE}/tests/layout" "test layout designs" "${hint}")
