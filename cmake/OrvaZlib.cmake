# zlib as a static library of this platform's compiler (target orva_zlib), from the source
# package tools/setup-deps.sh fetches: the editors inflate their bitmaps with it. Built here
# rather than taken from the system, since Debian's libz.a cannot go into a shared library
# (it is not position-independent) and the Windows targets have none.
set(ORVA_ZLIB_SOURCE_DIR "${CMAKE_SOURCE_DIR}/build/third_party/zlib" CACHE PATH "zlib's source (tools/setup-deps.sh fetches it)")
if(NOT EXISTS "${ORVA_ZLIB_SOURCE_DIR}/inflate.c")
  message(FATAL_ERROR "zlib's source is not in ${ORVA_ZLIB_SOURCE_DIR}: run tools/setup-deps.sh demo (or set ORVA_ZLIB_SOURCE_DIR)")
endif()
set(orva_zlib_sources adler32.c crc32.c inflate.c inffast.c inftrees.c uncompr.c zutil.c compress.c deflate.c trees.c)
list(TRANSFORM orva_zlib_sources PREPEND "${ORVA_ZLIB_SOURCE_DIR}/")
add_library(orva_zlib STATIC ${orva_zlib_sources})
target_include_directories(orva_zlib SYSTEM PUBLIC "${ORVA_ZLIB_SOURCE_DIR}")
# Not our code: its warnings are not ours to fix.
target_compile_options(orva_zlib PRIVATE -w)
