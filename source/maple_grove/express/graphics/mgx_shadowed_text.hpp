#pragma once
// A text with a one-colour shadow: the text drawn four times in the shadow colour, shifted by the offset in
// each diagonal direction, and once on top in its own colours (a vertical gradient from the graphic's colour to
// the bottom colour).

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_text.hpp"

#include <string>

namespace MapleGroveExpress::Graphics
{
class ShadowedText : public MapleGrove::Graphics::Graphic, public MapleGrove::Core::Noncopyable
{
public:
    ShadowedText(std::string const& text, float pointSize, std::string const& fontFile,
                 MapleGrove::Graphics::Color const& shadowColor);
    ~ShadowedText() override = default;

    void SetText(std::string const& text, float pointSize, std::string const& fontFile);
    void SetText(std::string const& text);
    MapleGrove::Graphics::Text const& GetText() const { return mText; }

    // A uniform colour for the text (not the shadow).
    void SetColor(MapleGrove::Graphics::Color const& color) override;
    void SetColor(MapleGrove::Graphics::Color const& top, MapleGrove::Graphics::Color const& bottom);
    MapleGrove::Graphics::Color const& GetBottomColor() const { return mBottomColor; }

    MapleGrove::Graphics::Color GetShadowColor() const { return mShadowColor; }
    void SetShadowColor(MapleGrove::Graphics::Color const& color) { mShadowColor = color; }
    MapleGrove::uint16 GetShadowOffset() const { return mShadowOffset; }
    void SetShadowOffset(MapleGrove::uint16 const& offset) { mShadowOffset = offset; }

    MapleGrove::Graphics::PixelSpace GetPixelWidth() const override { return mText.GetPixelWidth(); }
    MapleGrove::Graphics::PixelSpace GetPixelHeight() const override { return mText.GetPixelHeight(); }
    void OnRender() const override;

private:
    // Drawn five times a frame, moved and recoloured in between.
    mutable MapleGrove::Graphics::Text mText;
    MapleGrove::uint16 mShadowOffset;
    MapleGrove::Graphics::Color mShadowColor;
    MapleGrove::Graphics::Color mBottomColor;
};
} // namespace MapleGroveExpress::Graphics
