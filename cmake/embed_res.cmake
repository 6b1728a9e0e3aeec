cmake_minimum_required(VERSION 3.20)
# Writes OUT, a C++ source that holds the bytes of the .res file IN and hands them to the
# platform before WinMain runs.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
get_filename_component(name ${IN} NAME)
file(WRITE ${OUT} "// Generated from ${name}.
#include <cstddef>

extern \"C\" void virurirar_register_resources(const unsigned char *bytes, size_t size);

namespace {
alignas(8) const unsigned char resourceBytes[${size} + 1] = {
${bytes}};
struct Registration {
  Registration() { virurirar_register_resources(resourceBytes, ${size}); }
} registration;
}  // namespace
")
