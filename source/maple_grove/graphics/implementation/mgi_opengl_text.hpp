#pragma once
// The GL side of text graphics: one single-channel texture per text, bound directly rather than through the
// texture manager. Nothing here is called while the renderer is unavailable.

#include "maple_grove/core/mg_defines.hpp"

#include <vector>

namespace mgImplementation
{
struct TextData;

// A new linear-filtered, unmipmapped texture holding the coverage image; its name goes into the record.
void CreateTextTexture(std::vector<MapleGrove::uint8> const& image, TextData& record);
// Deletes the record's texture; the name becomes 0.
void DestroyTextTexture(TextData& record);
// Binds the record's texture on unit 0 (the caller has told the texture manager that unit 0 is unbound).
void BindTextTexture(TextData const& record);
} // namespace mgImplementation
