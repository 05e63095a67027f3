#include "sprite_sheet_builder.hpp"

#include "content_output.hpp"

#include <algorithm>
#include <utility>

namespace Content
{
namespace
{
constexpr int kGap = 2;
}

void SpriteSheetBuilder::Place(Canvas image, int& x, int& y)
{
    if (mCursorX + image.Width() > mWidth)
    {
        mCursorX = 0;
        mCursorY += mRowHeight + kGap;
        mRowHeight = 0;
    }
    x = mCursorX;
    y = mCursorY;
    mCursorX += image.Width() + kGap;
    mRowHeight = std::max(mRowHeight, image.Height());
    mImages.push_back(std::move(image));
    mPlaces.emplace_back(x, y);
}

void SpriteSheetBuilder::Add(std::string const& name, Canvas image)
{
    int x = 0;
    int y = 0;
    const int width = image.Width();
    const int height = image.Height();
    Place(std::move(image), x, y);
    mEntries.push_back({name, x, y, width, height});
}

void SpriteSheetBuilder::AddGrid(std::vector<std::string> const& names, int columns, int rows, Canvas image)
{
    int x = 0;
    int y = 0;
    const int cellWidth = image.Width() / columns;
    const int cellHeight = image.Height() / rows;
    Place(std::move(image), x, y);
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            mEntries.push_back({names[static_cast<size_t>(row * columns + column)], x + column * cellWidth,
                                y + row * cellHeight, cellWidth, cellHeight});
        }
    }
}

void SpriteSheetBuilder::Write(Output& output, std::string const& sheetPath, std::string const& texturePath) const
{
    int height = mCursorY + mRowHeight;
    // Power-of-two heights keep every driver's texture path simple.
    int textureHeight = 1;
    while (textureHeight < height)
    {
        textureHeight *= 2;
    }
    Canvas texture(mWidth, textureHeight);
    for (size_t i = 0; i < mImages.size(); ++i)
    {
        texture.Draw(mImages[i], mPlaces[i].first, mPlaces[i].second);
    }
    output.WritePng(texturePath, texture.Width(), texture.Height(), texture.ToStraightRgba());

    using MapleGrove::Core::DynamicStructure;
    DynamicStructure sprites;
    for (const Entry& entry : mEntries)
    {
        sprites.PushValue(DynamicStructure{
            {"name", entry.name}, {"x", entry.x}, {"y", entry.y}, {"width", entry.width}, {"height", entry.height}});
    }
    output.WriteJson(sheetPath, DynamicStructure{{"version", 2}, {"texture", texturePath}, {"sprites", sprites}});
}
} // namespace Content
