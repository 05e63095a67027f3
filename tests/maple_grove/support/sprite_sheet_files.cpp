/*
 * Writes PNG fixtures in which each pixel's colour is set from the number of the cell it lies in,
 * so a test that samples a drawn pixel can tell which cell it came from.
 */
#include "support/sprite_sheet_files.hpp"

#include <stb_image_write.h>

#include <stdexcept>
#include <vector>

namespace TestSupport
{
int CellRed(int cell)
{
    return 10 * cell;
}

void WriteCellTexture(std::string const& path, int width, int height, int cellSize)
{
    // Cells are numbered row by row. For example, with width 64 and cellSize 32 there are 2
    // columns, so pixel (40, 10) lies in cell 0 * 2 + 1 = 1.
    const int columns = width / cellSize;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const int cell = (y / cellSize) * columns + x / cellSize;
            unsigned char* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            pixel[0] = static_cast<unsigned char>(CellRed(cell));
            pixel[1] = static_cast<unsigned char>(255 - CellRed(cell));
            pixel[2] = 7;
            pixel[3] = 255;
        }
    }
    // The screenshot writer leaves the writer's flip switched on for the whole process.
    stbi_flip_vertically_on_write(0);
    // Each row holds width * 4 bytes. A zero return from the writer means the file was not
    // written, and that becomes an exception.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0)
    {
        throw std::runtime_error("cannot write " + path);
    }
}
} // namespace TestSupport
