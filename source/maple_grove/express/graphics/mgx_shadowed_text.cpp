/*
 * Draws a text with a one-colour shadow by reusing one Text member. OnRender recolours and moves
 * it four times for the shadow, then once more for the text itself. The top colour lives in the
 * graphic's own colour and the bottom one in mBottomColor, and both are applied to the Text only
 * when it renders.
 */
#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"

namespace MapleGroveExpress::Graphics
{
using MapleGrove::Graphics::Color;

ShadowedText::ShadowedText(std::string const& text, float pointSize, std::string const& fontFile,
                           Color const& shadowColor)
    : mText(text, pointSize, fontFile), mShadowOffset(1), mShadowColor(shadowColor)
{
}

void ShadowedText::SetText(std::string const& text, float pointSize, std::string const& fontFile)
{
    mText.SetText(text, pointSize, fontFile);
}

void ShadowedText::SetText(std::string const& text)
{
    mText.SetText(text);
}

void ShadowedText::SetColor(Color const& color)
{
    Graphic::SetColor(color);
    // One colour for both ends makes the gradient flat.
    mBottomColor = color;
}

void ShadowedText::SetColor(Color const& top, Color const& bottom)
{
    Graphic::SetColor(top);
    mBottomColor = bottom;
}

void ShadowedText::OnRender() const
{
    // With an offset of 0 all four shadow copies sit exactly under the text and none of them
    // shows.
    const float offset = mShadowOffset;
    mText.SetColor(mShadowColor);
    for (auto const& direction :
         {std::pair(1.0f, 1.0f), std::pair(-1.0f, 1.0f), std::pair(1.0f, -1.0f), std::pair(-1.0f, -1.0f)})
    {
        mText.SetPosition(direction.first * offset, direction.second * offset);
        mText.Render();
    }
    // The last shadow pass left the text at (-offset, -offset), so the position must be reset
    // after recolouring.
    mText.SetColor(mColor, mBottomColor);
    mText.SetPosition(0.0f, 0.0f);
    mText.Render();
}
} // namespace MapleGroveExpress::Graphics
