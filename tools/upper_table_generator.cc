// Writes the table of Unicode simple upper-case mappings that the tool compiles in: one
// "{from, to}," line for every code point above ASCII that ICU maps to another one, ascending.
#include <cstdio>

#include <unicode/uchar.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  for (UChar32 c = 0x80; c <= 0x10FFFF; ++c) {
    const UChar32 upper = u_toupper(c);
    if (upper != c)
      std::fprintf(out, "{0x%X, 0x%X},\n", static_cast<unsigned>(c), static_cast<unsigned>(upper));
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
