#pragma once
// The GL side of the texture manager. Nothing here is called while the renderer is unavailable.

#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <vector>

// Creates the record's GL texture from its pixels (mipmapped colour, or 16-bit depth with comparison mode).
void GenerateTextureFromOpenGL(MapleGrove::uint8 const* pixels, mgImplementation::TextureData& data);
// Creates the record's GL texture as storage without contents: level 0 only, sampled with GL_LINEAR.
void GenerateTextureStorage(mgImplementation::TextureData& data);
// Deletes the record's GL texture while the renderer is available; the name becomes 0 in any case.
void DestroyTextureFromOpenGL(mgImplementation::TextureData& data);

namespace mgImplementation
{
// Makes the unit active, binds the GL texture name to GL_TEXTURE_2D and makes unit 0 active again.
void BindTextureOnUnit(MapleGrove::uint32 textureID, MapleGrove::uint8 textureUnit);
// Level 0 of the record's texture as it is stored: RGBA bytes, or 16-bit depth values for a depth texture.
std::vector<MapleGrove::uint8> ReadTexturePixels(TextureData const& data);
// Uploads pixels read back by ReadTexturePixels into a new GL texture for the record.
void RestoreTextureFromPixels(std::vector<MapleGrove::uint8> const& pixels, TextureData& data);
} // namespace mgImplementation
