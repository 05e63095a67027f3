#pragma once
// Writes bytes made by a generator as a C++ source: an array and its size in a namespace.

#include <cstddef>
#include <cstdio>
#include <string>

namespace EmbedWriter
{
// Writes to a temporary file and renames it, so an interrupted build never leaves half a source behind.
inline bool Write(const std::string& path, const char* space, const char* arrayName, const char* sizeName,
                  const unsigned char* bytes, size_t length)
{
    const std::string temporary = path + ".tmp";
    FILE* out = fopen(temporary.c_str(), "w");
    if (out == nullptr)
    {
        fprintf(stderr, "cannot write %s\n", temporary.c_str());
        return false;
    }
    fprintf(out, "// Generated at build time; do not edit.\n#include <cstddef>\n\nnamespace %s\n{\n", space);
    fprintf(out, "extern const unsigned char %s[];\nextern const size_t %s;\n", arrayName, sizeName);
    fprintf(out, "const unsigned char %s[] = {", arrayName);
    for (size_t i = 0; i < length; ++i)
    {
        fprintf(out, "%s%u,", (i % 20 == 0) ? "\n    " : "", bytes[i]);
    }
    fprintf(out, "\n};\nconst size_t %s = %zu;\n} // namespace %s\n", sizeName, length, space);
    const bool ok = fflush(out) == 0 && !ferror(out);
    fclose(out);
    return ok && std::rename(temporary.c_str(), path.c_str()) == 0;
}
} // namespace EmbedWriter
