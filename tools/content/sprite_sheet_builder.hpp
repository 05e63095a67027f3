#pragma once
// Packs drawn sprites into one texture and writes it with its sprite-sheet file (version 2): each sprite a named
// rectangle of the texture. Images are packed in rows, tallest first, each into the first row with room left,
// kGap pixels apart, and each image's edge pixels fill the half of the gap beside it: a sprite drawn down to half
// its size reads only its own colours at its edges, never its neighbour's. The texture is as tall as the rows need.

#include "canvas.hpp"

#include <string>
#include <vector>

namespace Content
{
class Output;

class SpriteSheetBuilder
{
public:
    // Pixels between two images of a sheet; each image's edges are repeated over the half of it next to them.
    static constexpr int kGap = 4;

    explicit SpriteSheetBuilder(int width) : mWidth(width) {}

    void Add(std::string const& name, Canvas image);
    // One image cut into named cells of a columns x rows grid (a nine-slice panel: 3 x 3, row by row).
    void AddGrid(std::vector<std::string> const& names, int columns, int rows, Canvas image);

    // Writes the texture at `texturePath` and the sheet at `sheetPath`; the sheet names the texture by the path
    // the game loads it from.
    void Write(Output& output, std::string const& sheetPath, std::string const& texturePath) const;

private:
    // A rectangle of one image, relative to the image's top-left corner.
    struct Entry
    {
        std::string name;
        size_t image;
        int x;
        int y;
        int width;
        int height;
    };

    int mWidth;
    std::vector<Canvas> mImages;
    std::vector<Entry> mEntries;
};
} // namespace Content
