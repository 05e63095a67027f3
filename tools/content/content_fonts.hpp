#pragma once
// The fonts of the generated images: the game's built-in font and, where the font package has it, its bold cut.

#include "canvas.hpp"

namespace Content
{
Font const& RegularFont();
Font const& BoldFont();
} // namespace Content
