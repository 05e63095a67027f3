#pragma once
// What the fuzz targets of the express extras share: small images of their own beside the input, and the
// token in an input that stands for an image's path wherever the corpus is replayed.
#include "fuzz_support.hpp"

#include <stb_image_write.h>

#include <string>
#include <vector>

namespace FuzzSupport
{
// A flat-coloured PNG in the scratch folder; its path.
inline std::string WritePng(const std::string& name, int width, int height)
{
    const std::string path = ScratchFolder() + "/" + name;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 150);
    stbi_flip_vertically_on_write(0);
    stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    return path;
}

inline std::string ReplaceToken(std::string text, const std::string& token, const std::string& value)
{
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    {
        text.replace(at, token.size(), value);
    }
    return text;
}
} // namespace FuzzSupport
