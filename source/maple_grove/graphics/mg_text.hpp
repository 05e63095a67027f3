#pragma once
// Text drawn with TrueType fonts.
//
// A text renders its whole UTF-8 string once into a one-channel coverage image held in its own GL texture and
// draws that as one quad, white coverage tinted with a top and a bottom colour (a vertical gradient). The image
// is rebuilt when a different string, size or font is set, not on every set, so code may set its text each
// frame and pay only a comparison; every live text is also rebuilt after the graphics context is recreated.
// Without a GL context a text still measures itself; its texture is made when the context arrives.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"

#include <memory>
#include <string>
#include <vector>

namespace mgImplementation
{
struct TextData;
}

namespace MapleGrove::Graphics
{
class Text : public Graphic, public MapleGrove::Core::Noncopyable
{
public:
    // The built-in font.
    static const std::string kDefaultFontFile;
    static constexpr float kDefaultFontSize = 25.0f;

    explicit Text(std::string const& text, float pointSize = kDefaultFontSize,
                  std::string const& fontFile = kDefaultFontFile);
    ~Text() override;

    // A size of 0 or less keeps the current size, an empty font name keeps the current font. Renders only when
    // the string, the size (beyond 1e-5) or the font differs from the current image.
    void SetText(std::string const& text, float pointSize, std::string const& fontFile);
    void SetText(std::string const& text);
    std::string const& GetText() const { return mText; }
    float GetPointSize() const { return mPointSize; }
    std::string const& GetFontFile() const { return mFontFile; }

    // Both edges.
    void SetColor(Color const& color) override;
    // The top edge is the graphic's colour.
    void SetColor(Color const& top, Color const& bottom);
    Color const& GetBottomColor() const { return mBottomColor; }

    // The text's size in pixels; 0 without an image.
    PixelSpace GetPixelWidth() const override;
    PixelSpace GetPixelHeight() const override;
    void OnRender() const override;

    // The current image record, or null; for the drawing code's tests and tools.
    mgImplementation::TextData const* GetTextData() const { return mTextData.get(); }

    // Right after the render targets' CreateGraphicsContext: renders every live text again.
    static void CreateGraphicsContext();
    // Before the render targets' DestroyGraphicsContext: drops every live text's image; the context takes the
    // GL textures with it.
    static void DestroyGraphicsContext();

private:
    // Gives back the image: its memory count and, when deleteTexture is set, its GL texture.
    void ReleaseImage(bool deleteTexture);

    std::unique_ptr<mgImplementation::TextData> mTextData;
    std::string mFontFile;
    std::string mText;
    Color mBottomColor;
    float mPointSize;
};
} // namespace MapleGrove::Graphics

namespace mgImplementation
{
// Every live text, in construction order.
extern std::vector<MapleGrove::Graphics::Text*>& mgiTextObjects;
// How many text images have been rendered since start: tests and benchmarks see what re-renders.
extern MapleGrove::uint64 mgiTextImagesRendered;
} // namespace mgImplementation
