// Copies the installed TrueType file of the framework's built-in font into a C++ source, so the program carries
// its default font without a copy of it in the repository.
//
// Usage: builtin_font <font.ttf> <output.cpp>

#include "embed_writer.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: builtin_font <font.ttf> <output.cpp>\n");
        return 1;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input)
    {
        fprintf(stderr, "cannot open the font %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    // A TrueType file starts with a 12-byte table directory; anything shorter is not the font we were given.
    if (bytes.size() < 12)
    {
        fprintf(stderr, "cannot read the font %s\n", argv[1]);
        return 1;
    }
    return EmbedWriter::Write(argv[2], "mgImplementation", "theCandalFontSourceData", "theCandalFontSourceSize",
                              bytes.data(), bytes.size())
               ? 0
               : 1;
}
