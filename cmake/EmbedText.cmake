# cmake -DINPUT=file -DOUTPUT=source.cpp -DHEADER=dir/Header.h -DFUNCTION=name -P EmbedText.cmake
# Writes a C++ source whose function `FUNCTION` returns the bytes of INPUT as a std::string_view,
# so that the program carries the file as it was built.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Lines of 16 bytes keep the source readable to tools.
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
"// Made by the build from ${INPUT}; edit that file instead.\n"
"#include \"${HEADER}\"\n\n"
"namespace discup {\n"
"namespace {\n"
"constexpr unsigned char kBytes[] = {\n${bytes}\n0};\n"
"}  // namespace\n\n"
"std::string_view ${FUNCTION}() { return {reinterpret_cast<const char*>(kBytes), sizeof kBytes - 1}; }\n\n"
"}  // namespace discup\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
