#pragma once
// Gathers the textured quads of a tile layer, grouped by texture, and draws each group in a single call: however
// many tiles a layer has, it costs one draw per texture it uses. The tile system owns one for every layer and
// fills it afresh whenever it draws that layer.
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <map>
#include <vector>

namespace mgImplementation
{
class TileSystemRenderer : public MapleGrove::Core::Noncopyable
{
public:
    struct Batch
    {
        MapleGrove::Graphics::TextureHandle texture;
        std::vector<Renderer::Vertex2D> vertices;
    };

    TileSystemRenderer() = default;
    virtual ~TileSystemRenderer() = default;

    void Clear();
    // The quad from the top left to the top left plus the frame's pixel size.
    void AddQuad(MapleGrove::Graphics::SpriteFrame const& frame, MapleGrove::Math::Vector2 const& topLeft);
    // Two opaque white triangles on the frame's texel rectangle, appended to its texture's batch.
    void AddQuad(MapleGrove::Graphics::SpriteFrame const& frame, MapleGrove::Math::Vector2 const& topLeft,
                 MapleGrove::Math::Vector2 const& bottomRight);
    // Each batch in ascending texture order: bind, then one draw of its triangles.
    void Render() const;

    // By the texture handle's slot number.
    std::map<MapleGrove::uint32, Batch> const& GetBatches() const { return mBatches; }

private:
    std::map<MapleGrove::uint32, Batch> mBatches;
};
} // namespace mgImplementation
