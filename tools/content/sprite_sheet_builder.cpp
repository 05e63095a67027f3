#include "sprite_sheet_builder.hpp"

#include "content_output.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

namespace Content
{
namespace
{
// Texture rows come in fours, so that every level of the mip chain down to a quarter keeps whole rows.
constexpr int kHeightStep = 4;
} // namespace

void SpriteSheetBuilder::Add(std::string const& name, Canvas image)
{
    const int width = image.Width();
    const int height = image.Height();
    mEntries.push_back({name, mImages.size(), 0, 0, width, height});
    mImages.push_back(std::move(image));
}

void SpriteSheetBuilder::AddGrid(std::vector<std::string> const& names, int columns, int rows, Canvas image)
{
    const int cellWidth = image.Width() / columns;
    const int cellHeight = image.Height() / rows;
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            mEntries.push_back({names[static_cast<size_t>(row * columns + column)], mImages.size(),
                                column * cellWidth, row * cellHeight, cellWidth, cellHeight});
        }
    }
    mImages.push_back(std::move(image));
}

void SpriteSheetBuilder::Write(Output& output, std::string const& sheetPath, std::string const& texturePath) const
{
    // Tallest first, in the order added among equals, so the sheet is the same on every run and no image is taller
    // than the row it joins.
    std::vector<size_t> order(mImages.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return mImages[a].Height() > mImages[b].Height(); });
    // Each image goes into the first row with room beside what it holds, or starts a row of its own: the short
    // images fill the space the wide ones leave.
    struct Row
    {
        int y;
        int height;
        int used;
    };
    std::vector<Row> rows;
    std::vector<std::pair<int, int>> places(mImages.size());
    int height = 0;
    for (size_t index : order)
    {
        Canvas const& image = mImages[index];
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](Row const& r) { return r.used + kGap + image.Width() <= mWidth; });
        if (row == rows.end())
        {
            const int y = rows.empty() ? 0 : height + kGap;
            rows.push_back({y, image.Height(), 0});
            height = y + image.Height();
            places[index] = {0, y};
            rows.back().used = image.Width();
            continue;
        }
        places[index] = {row->used + kGap, row->y};
        row->used += kGap + image.Width();
    }
    Canvas texture(mWidth, std::max(kHeightStep, (height + kHeightStep - 1) / kHeightStep * kHeightStep));
    for (size_t i = 0; i < mImages.size(); ++i)
    {
        texture.Place(mImages[i], places[i].first, places[i].second, kGap / 2);
    }
    output.WritePng(texturePath, texture.Width(), texture.Height(), texture.ToStraightRgba());

    using MapleGrove::Core::DynamicStructure;
    DynamicStructure sprites;
    for (const Entry& entry : mEntries)
    {
        sprites.PushValue(DynamicStructure{{"name", entry.name},
                                           {"x", places[entry.image].first + entry.x},
                                           {"y", places[entry.image].second + entry.y},
                                           {"width", entry.width},
                                           {"height", entry.height}});
    }
    output.WriteJson(sheetPath, DynamicStructure{{"version", 2}, {"texture", texturePath}, {"sprites", sprites}});
}
} // namespace Content
