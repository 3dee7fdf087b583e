# Writes a C++ source that links the bitmaps of resource scripts into a library and
# registers them at load time. -DSCRIPTS=<a.rc|b.rc> -DOUT=<file.cpp>
#
# Each bitmap is an array initialised from a string literal of \xHH escapes, 32 bytes to a
# line: compilers read a literal of several megabytes in a second or two, where an
# initialiser list of as many numbers takes them most of a minute and gigabytes of memory.
# Native builds write the same file with tools/embedbitmaps (this script turns bytes into
# text through regular expressions, some seconds per megabyte); cross builds, which build
# no native tools, run this script.
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(body "")
set(entries "")
set(n 0)
string(REPEAT "." 128 line_of_escapes)
foreach(script IN LISTS scripts)
  get_filename_component(dir "${script}" DIRECTORY)
  file(STRINGS "${script}" lines REGEX "^[ \t]*[0-9]+[ \t]+BITMAP[ \t]+\"[^\"]+\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*([0-9]+)[ \t]+BITMAP.*" "\\1" id "${line}")
    string(REGEX REPLACE "^[ \t]*[0-9]+[ \t]+BITMAP[ \t]+\"([^\"]+)\".*" "\\1" file "${line}")
    file(READ "${dir}/${file}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
    string(REGEX REPLACE "(${line_of_escapes})" "\\1\"\n\"" bytes "${bytes}")
    string(APPEND body "static const std::uint8_t kBitmap${n}[] =\n\"${bytes}\";\n")
    string(APPEND entries "    {${id}, kBitmap${n}, ${size}},\n")
    math(EXPR n "${n} + 1")
  endforeach()
endforeach()
if(n EQUAL 0)
  set(table "static const EmbeddedBitmap* const kTable = nullptr;\n")
else()
  set(table "static const EmbeddedBitmap kTable[] = {\n${entries}};\n")
endif()
file(WRITE "${OUT}.tmp" "// Generated from resource scripts; do not edit.\n#include \"EmbeddedBitmaps.h\"\n\nnamespace {\n${body}${table}// Registered while the library is loaded: a library unloaded from a process whose toolkit\n// outlives it must not leave its table behind.\nstruct Registration {\n    Registration() { registerEmbeddedBitmaps(kTable, ${n}); }\n    ~Registration() { unregisterEmbeddedBitmaps(kTable); }\n} kRegistration;\n}  // namespace\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
