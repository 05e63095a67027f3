#pragma once
// A graphic holding child graphics, updated and drawn in its own space, back to front by depth.
//
// Children are kept in ascending depth order as of insertion: a new child goes after every child of equal depth,
// and a later depth change does not move it (remove and add it again for that). Children added by pointer are
// owned and deleted by the list; children added by reference are borrowed and never deleted.
// The list's camera factor is 0, so the camera moves each child once and not the list as a whole.

#include "maple_grove/graphics/mg_graphic.hpp"

#include <list>

namespace MapleGrove::Graphics
{
class GraphicList : public Graphic
{
public:
    GraphicList();
    ~GraphicList() override;
    GraphicList(GraphicList const&) = delete;
    GraphicList& operator=(GraphicList const&) = delete;

    // Owned: deleted when removed or cleared, or with the list.
    void AddGraphic(Graphic* graphic);
    // Borrowed: the caller keeps it alive while it is a child.
    void AddGraphic(Graphic& graphic);
    // Removes every entry of the graphic; deletes it when owned. A graphic that is not a child is ignored.
    void RemoveGraphic(Graphic* graphic);
    // Deletes the owned children and forgets the borrowed ones.
    void ClearGraphics();

    // Recolours every child, then the list itself.
    void SetColor(Color const& color) override;
    void OnUpdate(float deltaTime) override;
    void OnRender() const override;

    // Children in drawing order.
    std::list<Graphic*> const& GetGraphics() const { return mGraphics; }

private:
    void ReallyAddGraphic(Graphic* graphic, bool owned);
    std::list<Graphic*>::iterator InsertionPlace(float depth);

    std::list<Graphic*> mGraphics;
    std::list<Graphic*> mOwnedGraphics;
    // The list was in depth order when mgiHeldDepthChanges had this value; it still is while that stands still.
    bool mWasSorted = true;
    uint64 mSortedAtDepthChange = 0;
};

// The insertion order of lists: true when a lies further back than b.
bool GraphicDepthCompare(Graphic const* a, Graphic const* b);
} // namespace MapleGrove::Graphics
