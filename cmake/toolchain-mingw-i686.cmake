set(ORVA_MINGW_PROCESSOR i686)
set(ORVA_WINE_WORD_SIZE 32)
include("${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake")
