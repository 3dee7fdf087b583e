# nlohmann-json (header only) from the source package tools/setup-deps.sh fetches, so every
# platform compiles the layout files against the same header (target orva_json).
set(ORVA_JSON_SOURCE_DIR "${CMAKE_SOURCE_DIR}/build/third_party/nlohmann-json" CACHE PATH "nlohmann-json's source (tools/setup-deps.sh fetches it)")
if(NOT EXISTS "${ORVA_JSON_SOURCE_DIR}/single_include/nlohmann/json.hpp")
  message(FATAL_ERROR "nlohmann-json's source is not in ${ORVA_JSON_SOURCE_DIR}: run tools/setup-deps.sh demo (or set ORVA_JSON_SOURCE_DIR)")
endif()
add_library(orva_json INTERFACE)
target_include_directories(orva_json SYSTEM INTERFACE "${ORVA_JSON_SOURCE_DIR}/single_include")
