#pragma once
// Sprite sheets from the JSON descriptions a texture-packing tool writes beside its packed texture: the texture
// named in "meta" → "image" (relative to the JSON file's folder) and one sprite frame per element of the
// "frames" array, named by its "filename" and cut by its "frame" rectangle. The game's own sheets use the
// framework's sprite-sheet format; this is for sheets made with such a tool.
//
// The description is outside input: a missing key, a coordinate that is not a 16-bit unsigned integer, a rotated
// or trimmed frame, a frame off the texture, a repeated frame name or an image that does not load is reported as
// a data error, and the sheet is refused as a whole (nothing registered).

#include <string>

namespace MapleGrove::Graphics::Extensions
{
// True when the sheet was built and registered with the sprite manager under the name.
bool LoadSpriteSheetFromTexturePacker(std::string const& spriteSheetName, std::string const& filepath);
} // namespace MapleGrove::Graphics::Extensions
