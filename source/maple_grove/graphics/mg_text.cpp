/*
 * Keeps a global list of live Text objects, and the coverage image and GL texture for each text.
 * SetText measures and renders the string through the font manager, uploads the result when a
 * renderer exists, and adds the texture size to the shared texture-memory count. ReleaseImage
 * reverses that count. The static context hooks walk the list, dropping images when the context is
 * destroyed and rendering them again when it is created.
 */
#include "maple_grove/graphics/mg_text.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_font.hpp"
#include "maple_grove/graphics/implementation/mgi_opengl_text.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <algorithm>
#include <cmath>

namespace mgImplementation
{
namespace
{
std::vector<MapleGrove::Graphics::Text*>& TheTextObjects()
{
    // A function-local static is constructed on first call, so the vector exists before the
    // reference below is bound to it.
    static std::vector<MapleGrove::Graphics::Text*> objects;
    return objects;
}
} // namespace

std::vector<MapleGrove::Graphics::Text*>& mgiTextObjects = TheTextObjects();
MapleGrove::uint64 mgiTextImagesRendered = 0;
} // namespace mgImplementation

namespace MapleGrove::Graphics
{
namespace
{
constexpr float kSameSize = 0.00001f;

uint32 TextureBytes(mgImplementation::TextData const& record)
{
    // One byte per texel, so a 128 by 32 texture counts 4096 bytes.
    return static_cast<uint32>(record.textureWidth) * record.textureHeight;
}
} // namespace

const std::string Text::kDefaultFontFile;

Text::Text(std::string const& text, float pointSize, std::string const& fontFile)
    : mFontFile(fontFile), mBottomColor(ColorPalette(2)), mPointSize(pointSize)
{
    // mTextData is still null at this point, so the unchanged-input early return in SetText cannot
    // fire and a non-empty string is rendered right away.
    SetText(text, pointSize, fontFile);
    mgImplementation::mgiTextObjects.push_back(this);
}

Text::~Text()
{
    auto& objects = mgImplementation::mgiTextObjects;
    objects.erase(std::remove(objects.begin(), objects.end(), this), objects.end());
    // The GL texture is deleted only while a renderer is available; otherwise only the memory
    // count is given back.
    ReleaseImage(mgImplementation::Renderer::mgiIsRendererAvailable);
}

void Text::ReleaseImage(bool deleteTexture)
{
    if (!mTextData)
    {
        return;
    }
    // Only an image with a GL texture was counted.
    if (mTextData->textureName != 0)
    {
        mgImplementation::DecreaseUsedTextureMemory(TextureBytes(*mTextData));
        if (deleteTexture)
        {
            mgImplementation::DestroyTextTexture(*mTextData);
        }
    }
    mTextData.reset();
}

void Text::SetText(std::string const& text, float pointSize, std::string const& fontFile)
{
    // A size of 0 and an empty font name stand for the current ones, so they never cause a new rendering.
    const float newSize = pointSize > 0.0f ? pointSize : mPointSize;
    std::string const& newFont = fontFile.empty() ? mFontFile : fontFile;
    // Sizes within 1e-5 count as equal. Setting 25.000001 over 25 differs by 1e-6, so it keeps the
    // current image.
    if (mTextData && text == mText && std::fabs(newSize - mPointSize) <= kSameSize && newFont == mFontFile)
    {
        return;
    }
    // The old image is released before the members change, so its byte count is computed from the
    // old texture size.
    ReleaseImage(mgImplementation::Renderer::mgiIsRendererAvailable);
    mFontFile = newFont;
    mPointSize = newSize;
    mText = text;
    if (mText.empty())
    {
        return;
    }

    mgImplementation::FontManager& fonts = mgImplementation::FontManager::GetInstance();
    mgImplementation::Font* font = fonts.GetFont(mFontFile);
    if (font == nullptr)
    {
        // The text stays without an image, so it draws nothing and the next SetText tries the font again.
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "mgExternalError: Was unable to load font from file: \"%s\"", mFontFile.c_str());
        return;
    }

    mTextData = std::make_unique<mgImplementation::TextData>();
    // The size is set on the shared font object just before rendering, since other texts may have
    // left it at a different size.
    font->SetPointSize(mPointSize);
    const std::vector<uint8> image = font->CreateTextImage(mText, mTextData.get());
    // Counted even without a renderer, because measuring the text renders the image.
    ++mgImplementation::mgiTextImagesRendered;
    if (!mgImplementation::Renderer::mgiIsRendererAvailable)
    {
        // Without a renderer, mTextData keeps the measured size but no texture, so OnRender skips
        // it and the pixel-size getters still work.
        return;
    }
    // The text binds its own GL texture below, so the texture manager must not believe unit 0 still holds its
    // last texture.
    theTextureManager.BindTexture(InvalidTexture());
    mgImplementation::CreateTextTexture(image, *mTextData);
    mgImplementation::IncreaseUsedTextureMemory(TextureBytes(*mTextData));
}

void Text::SetText(std::string const& text)
{
    SetText(text, mPointSize, mFontFile);
}

void Text::SetColor(Color const& color)
{
    Graphic::SetColor(color);
    mBottomColor = color;
}

void Text::SetColor(Color const& top, Color const& bottom)
{
    Graphic::SetColor(top);
    mBottomColor = bottom;
}

PixelSpace Text::GetPixelWidth() const
{
    return mTextData ? mTextData->textWidth : 0;
}

PixelSpace Text::GetPixelHeight() const
{
    return mTextData ? mTextData->textHeight : 0;
}

void Text::OnRender() const
{
    // A text that is empty, failed to load its font, or was measured without a context has nothing
    // to draw.
    if (!mTextData || mTextData->textureName == 0)
    {
        return;
    }
    theTextureManager.BindTexture(InvalidTexture());
    mgImplementation::BindTextTexture(*mTextData);
    mgImplementation::Renderer::SetColorMatrix(true);
    const uint32 top = mColor.GetColorABGR();
    const uint32 bottom = mBottomColor.GetColorABGR();
    const float width = mTextData->textWidth;
    const float height = mTextData->textHeight;
    // Top colour on the two upper corners and bottom colour on the two lower ones gives the
    // vertical gradient. u and v stop at the text's share of the texture; for example, text 100
    // pixels wide in a 128-pixel texture samples u only up to 0.78125.
    mgImplementation::Renderer::RenderQuad(MapleGrove::Math::Vector2(0.0f, 0.0f),
                                           MapleGrove::Math::Vector2(width, height), top, top, bottom, bottom, 0.0f,
                                           0.0f, width / mTextData->textureWidth, height / mTextData->textureHeight);
    mgImplementation::Renderer::SetColorMatrix(false);
}

void Text::CreateGraphicsContext()
{
    for (Text* text : mgImplementation::mgiTextObjects)
    {
        // An image measured without a context has no texture yet; dropping it makes SetText render it again.
        text->ReleaseImage(false);
        // A copy is passed so the text argument does not alias the mText member that SetText
        // assigns.
        text->SetText(std::string(text->mText), text->mPointSize, text->mFontFile);
    }
}

void Text::DestroyGraphicsContext()
{
    for (Text* text : mgImplementation::mgiTextObjects)
    {
        // Gives back the memory count without deleting textures, because the context takes them;
        // until CreateGraphicsContext runs again, pixel sizes read 0.
        text->ReleaseImage(false);
    }
}
} // namespace MapleGrove::Graphics
