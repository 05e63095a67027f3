/*
 * Tests GraphicList: children kept in depth order settled when each is added, drawing and updating
 * them through Render and Update, ownership of children handed over by pointer versus borrowed by
 * reference, colour passed down through nested lists, and anchors on a list with no size. Probe
 * logs its name into a shared vector when drawn or updated, and QuietList also makes its transform
 * calls do nothing, so the log is all there is to compare.
 */
#include "maple_grove/graphics/mg_graphic_list.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::ColorPalette;
using MapleGrove::Graphics::Graphic;
using MapleGrove::Graphics::GraphicList;

namespace
{
// A graphic that writes its name to a shared log when drawn and counts its deletion. Its transform is left out,
// so drawing order is tested on its own.
class Probe : public Graphic
{
public:
    // SetDepth runs before the probe is added, so the list sees this depth at insertion.
    Probe(std::string name, float depth, std::vector<std::string>& drawn, int* deletions = nullptr)
        : mName(std::move(name)), mDrawn(drawn), mDeletions(deletions)
    {
        SetDepth(depth);
    }
    ~Probe() override
    {
        // Counts only when given a counter, so probes that no test deletes can leave it out.
        if (mDeletions != nullptr)
        {
            ++*mDeletions;
        }
    }
    void OnRender() const override { mDrawn.push_back(mName); }
    void OnUpdate(float) override { mDrawn.push_back("update " + mName); }
    void ApplyTransform() const override {}
    void PopTransform() const override {}

private:
    std::string mName;
    std::vector<std::string>& mDrawn;
    int* mDeletions;
};

class QuietList : public GraphicList
{
public:
    void ApplyTransform() const override {}
    void PopTransform() const override {}
};

// Returns a copy of the log, so the clear at the next Draw does not touch results already being
// compared.
std::vector<std::string> Draw(QuietList const& list, std::vector<std::string>& drawn)
{
    drawn.clear();
    list.Render();
    return drawn;
}

using Names = std::vector<std::string>;

TEST(GraphicListTest, ChildrenDrawBackToFrontAndEqualDepthsInOrderAdded)
{
    std::vector<std::string> drawn;
    QuietList list;
    Probe a("a", 0.0f, drawn), b("b", 2.0f, drawn), c("c", 1.0f, drawn), d("d", 1.0f, drawn);
    Probe e("e", -1.5f, drawn), f("f", 2.0f, drawn);
    for (Probe* probe : {&a, &b, &c, &d, &e, &f})
    {
        list.AddGraphic(*probe);
    }
    // Ascending depth: e at -1.5 first, then a at 0; c and d share 1 and b and f share 2, each
    // pair in the order added, so a new child goes after others of equal depth.
    EXPECT_EQ(Draw(list, drawn), (Names{"e", "a", "c", "d", "b", "f"}));
}

TEST(GraphicListTest, OrderIsSettledAtInsertion)
{
    std::vector<std::string> drawn;
    QuietList list;
    Probe a("a", 0.0f, drawn), b("b", 1.0f, drawn), c("c", 2.0f, drawn);
    list.AddGraphic(a);
    list.AddGraphic(b);
    list.AddGraphic(c);

    // Changing depth after insertion does not move a child: a keeps its place at the front.
    a.SetDepth(5.0f);
    EXPECT_EQ(Draw(list, drawn), (Names{"a", "b", "c"}));

    list.RemoveGraphic(&a);
    // Re-adding places a, now at depth 5, after c at 2.
    list.AddGraphic(a);
    EXPECT_EQ(Draw(list, drawn), (Names{"b", "c", "a"}));

    // Insertion walks the list as it stands, even when depth changes left it unsorted: the first child deeper
    // than 3 is now b, at the front.
    b.SetDepth(10.0f);
    Probe n("n", 3.0f, drawn);
    list.AddGraphic(n);
    EXPECT_EQ(Draw(list, drawn), (Names{"n", "b", "c", "a"}));
}

TEST(GraphicListTest, BorrowedTwiceDrawsTwiceAndOneRemoveTakesBoth)
{
    std::vector<std::string> drawn;
    QuietList list;
    Probe a("a", 0.0f, drawn), b("b", 0.0f, drawn);
    list.AddGraphic(a);
    list.AddGraphic(b);
    list.AddGraphic(a);
    EXPECT_EQ(Draw(list, drawn), (Names{"a", "b", "a"}));
    // One remove takes every entry of a, not only the first.
    list.RemoveGraphic(&a);
    EXPECT_EQ(Draw(list, drawn), (Names{"b"}));
    Probe stranger("s", 0.0f, drawn);
    // Removing a graphic the list never held changes nothing.
    list.RemoveGraphic(&stranger);
    EXPECT_EQ(Draw(list, drawn), (Names{"b"}));
}

TEST(GraphicListTest, OwnedChildrenAreDeletedOnceAndBorrowedOnesKept)
{
    std::vector<std::string> drawn;
    int ownedDeletions = 0;
    int borrowedDeletions = 0;
    {
        Probe borrowed("borrowed", 0.0f, drawn, &borrowedDeletions);
        {
            QuietList list;
            auto* removed = new Probe("removed", 1.0f, drawn, &ownedDeletions);
            // Handed over by pointer, so the list deletes it on removal, on clear, or when the
            // list itself is destroyed.
            list.AddGraphic(removed);
            list.AddGraphic(new Probe("kept", 2.0f, drawn, &ownedDeletions));
            // Added by reference and so borrowed: removal and clear leave it alive.
            list.AddGraphic(borrowed);

            list.RemoveGraphic(removed);
            EXPECT_EQ(ownedDeletions, 1);
            list.RemoveGraphic(&borrowed);
            EXPECT_EQ(borrowedDeletions, 0);
            EXPECT_EQ(Draw(list, drawn), (Names{"kept"}));

            list.ClearGraphics();
            EXPECT_EQ(ownedDeletions, 2);
            EXPECT_TRUE(Draw(list, drawn).empty());

            list.AddGraphic(borrowed);
            list.AddGraphic(new Probe("late", 0.5f, drawn, &ownedDeletions));
            EXPECT_EQ(Draw(list, drawn), (Names{"borrowed", "late"}));
        }
        // Destroying the list deletes the one owned child it still held, late, bringing the count
        // to 3.
        EXPECT_EQ(ownedDeletions, 3);
        EXPECT_EQ(borrowedDeletions, 0);
    }
    EXPECT_EQ(borrowedDeletions, 1);
}

TEST(GraphicListTest, UpdatesReachActiveChildrenInListOrder)
{
    std::vector<std::string> drawn;
    QuietList list;
    Probe a("a", 1.0f, drawn), b("b", 0.0f, drawn), c("c", 2.0f, drawn);
    list.AddGraphic(a);
    list.AddGraphic(b);
    list.AddGraphic(c);
    c.SetActive(false);
    list.Update(0.1f);
    // c is inactive and skipped; updates follow list order, b at depth 0 before a at depth 1, not
    // the order added.
    EXPECT_EQ(drawn, (Names{"update b", "update a"}));

    drawn.clear();
    list.SetActive(false);
    // An inactive list passes no update to its children.
    list.Update(0.1f);
    EXPECT_TRUE(drawn.empty());

    // Hidden children are skipped when drawing, and a hidden list draws none of them.
    b.SetVisible(false);
    EXPECT_EQ(Draw(list, drawn), (Names{"a", "c"}));
    list.SetVisible(false);
    EXPECT_TRUE(Draw(list, drawn).empty());
}

TEST(GraphicListTest, ColourReachesChildrenAndList)
{
    std::vector<std::string> drawn;
    QuietList list;
    QuietList inner;
    Probe a("a", 0.0f, drawn), b("b", 0.0f, drawn);
    inner.AddGraphic(b);
    list.AddGraphic(a);
    // inner is a child like a, so the list's colour is passed through it to b as well.
    list.AddGraphic(inner);
    list.SetColor(Color(ColorPalette(4)));
    EXPECT_EQ(a.GetColor().GetColorARGB(), 0xFFFF0000u);
    EXPECT_EQ(b.GetColor().GetColorARGB(), 0xFFFF0000u);
    EXPECT_EQ(inner.GetColor().GetColorARGB(), 0xFFFF0000u);
    EXPECT_EQ(list.GetColor().GetColorARGB(), 0xFFFF0000u);
}

TEST(GraphicListTest, ListHasNoPixelSizeSoAnchorsGiveTheOffset)
{
    QuietList list;
    EXPECT_EQ(list.GetPixelWidth(), 0);
    // With width and height 0 no anchor adds anything, so every anchor value from 0 to 9 leaves
    // the origin at the offset 3, -4.
    for (int anchor = 0; anchor <= 9; ++anchor)
    {
        list.SetOrigin(static_cast<MapleGrove::Graphics::AnchorLocation>(anchor),
                       MapleGrove::Math::Vector2(3.0f, -4.0f));
        EXPECT_EQ(list.GetOrigin(), MapleGrove::Math::Vector2(3.0f, -4.0f)) << anchor;
    }
}
} // namespace
