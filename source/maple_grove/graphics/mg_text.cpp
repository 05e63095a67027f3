#include "maple_grove/graphics/mg_text.hpp"

namespace MapleGrove::Graphics
{
void Text::CreateGraphicsContext() {}

void Text::DestroyGraphicsContext() {}
} // namespace MapleGrove::Graphics
