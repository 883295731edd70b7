# cmake -DMO=en.mo -DOUT=en_catalogue.cpp -P embed_catalogue.cmake: the
# compiled English catalogue as bytes in the program, so every build (Linux,
# Windows, the browser) reads the same texts without looking for a file.
file(READ ${MO} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       bytes "${bytes}")
file(WRITE ${OUT}.new "// Made by cmake/embed_catalogue.cmake from po/en.po; not edited by hand.
#include \"platform/language.h\"

namespace {
const unsigned char kEnglish[] = {
${bytes}};
}  // namespace

std::span<const unsigned char> BuiltInEnglishCatalogue() { return kEnglish; }
")
file(RENAME ${OUT}.new ${OUT})
