# 64-bit Windows (.dll, x86_64).
set(ORVA_MINGW_PROCESSOR x86_64)
set(ORVA_WINE_BITS 64)
include("${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake")
