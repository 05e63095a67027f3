// Nine-slice panels without a window: the minimum size and the checks of sizes and slices at construction.

#include "maple_grove/express/graphics/mgx_nine_slice.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Graphics::Sprite;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::theTextureManager;
using MapleGroveExpress::Graphics::NineSlice;

namespace
{
// Fixture that creates a 64 by 64 texture of one uniform pixel value before each test and destroys
// it afterwards.
class NineSliceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::vector<MapleGrove::uint32> pixels(64 * 64, 0xFFFFFFFFu);
        texture = theTextureManager.CreateTextureFromPixelData(
            reinterpret_cast<MapleGrove::uint8 const*>(pixels.data()), 64, 64);
    }
    void TearDown() override { theTextureManager.DestroyTexture(texture); }

    // Slices of the given column widths and row heights.
    std::array<Sprite, 9> Slices(std::array<PixelSpace, 3> widths, std::array<PixelSpace, 3> heights) const
    {
        // Slices are in rows: index % 3 is the column and index / 3 the row. Index 3 is the left
        // of the middle row and index 8 the bottom right. Each sprite takes its column's width and
        // its row's height.
        auto slice = [&](int index) { return Sprite(texture, 0, 0, widths[index % 3], heights[index / 3]); };
        return {slice(0), slice(1), slice(2), slice(3), slice(4), slice(5), slice(6), slice(7), slice(8)};
    }

    TextureHandle texture;
};

TEST_F(NineSliceTest, MinimumSizeIsTheSumOfTheOuterSlices)
{
    // The minimum is the sum of all three: width 10 + 30 + 12 = 52 and height 8 + 4 + 6 = 18. The
    // requested 60 by 20 is kept as the panel size.
    const NineSlice panel(Slices({10, 30, 12}, {8, 4, 6}), 60, 20);
    EXPECT_EQ(panel.MinimumWidth(), 52);
    EXPECT_EQ(panel.MinimumHeight(), 18);
    EXPECT_EQ(panel.GetPixelWidth(), 60);
    EXPECT_EQ(panel.GetPixelHeight(), 20);
}

TEST_F(NineSliceTest, ConstructionChecksSizeAndSlices)
{
    // Slice 3 sits in the left column but is 12 wide against the 16 of the slices above and below
    // it.
    std::array<Sprite, 9> unevenColumn = Slices({16, 16, 16}, {16, 16, 16});
    unevenColumn[3] = Sprite(texture, 0, 0, 12, 16);
    // Slice 8 sits in the bottom row but is 20 high against the 16 of its row.
    std::array<Sprite, 9> unevenRow = Slices({16, 16, 16}, {16, 16, 16});
    unevenRow[8] = Sprite(texture, 0, 0, 16, 20);
    const struct
    {
        char const* name;
        std::array<Sprite, 9> slices;
        MapleGrove::uint16 width, height;
        std::vector<std::string> messages;
    } cases[] = {
        {"fits exactly", Slices({16, 16, 16}, {16, 16, 16}), 48, 48, {}},
        {"narrower than the top row",
         Slices({16, 16, 16}, {16, 16, 16}),
         47,
         48,
         {"mgExternalError: Expected width to be at least the minimum value"}},
        {"lower than the left column",
         Slices({16, 16, 16}, {16, 16, 16}),
         48,
         40,
         {"mgExternalError: Expected height to be at least the minimum value"}},
        {"left column of unequal widths",
         unevenColumn,
         100,
         100,
         {"mgExternalError: Expected each column width to be the same."}},
        {"bottom row of unequal heights",
         unevenRow,
         100,
         100,
         {"mgExternalError: Expected each row height to be the same."}},
    };
    for (auto const& test : cases)
    {
        // Each case gets its own recorder, so a valid panel must report no message at all.
        TestSupport::ErrorRecorder errors;
        const NineSlice panel(test.slices, test.width, test.height);
        EXPECT_EQ(errors.messages, test.messages) << test.name;
    }
}
} // namespace
