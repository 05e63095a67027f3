// Copies the installed TrueType file of one of the framework's built-in fonts into a C++ source, so the program
// carries it without a copy of it in the repository. The name makes the symbols:
// mgImplementation::the<Name>FontSourceData and the<Name>FontSourceSize.
//
// Usage: builtin_font <font.ttf> <Name> <output.cpp>

#include "embed_writer.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        fprintf(stderr, "usage: builtin_font <font.ttf> <Name> <output.cpp>\n");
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
    const std::string name = argv[2];
    const std::string data = "the" + name + "FontSourceData";
    const std::string size = "the" + name + "FontSourceSize";
    return EmbedWriter::Write(argv[3], "mgImplementation", data.c_str(), size.c_str(), bytes.data(), bytes.size()) ? 0
                                                                                                                   : 1;
}
