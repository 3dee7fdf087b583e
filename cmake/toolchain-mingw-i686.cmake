# 32-bit Windows (.dll, i686).
set(ORVA_MINGW_PROCESSOR i686)
set(ORVA_WINE_BITS 32)
include("${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake")
