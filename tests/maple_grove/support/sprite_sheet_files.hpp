#pragma once
// Sprite-sheet fixtures written by the tests: a PNG of numbered cells and the JSON beside it.

#include <string>

namespace TestSupport
{
// A width x height opaque PNG cut into cells of cellSize; every pixel of cell i (row by row) has red = 10 * i,
// green = 255 - 10 * i and blue 7, so a drawn pixel tells which cell it came from.
void WriteCellTexture(std::string const& path, int width, int height, int cellSize);
// The red value of the cell's pixels.
int CellRed(int cell);
} // namespace TestSupport
