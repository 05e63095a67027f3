/*
 * Draws antialiased shapes and text into a float RGBA image kept premultiplied by alpha, then
 * hands it out as bytes. Each shape is given as a signed distance function that is negative
 * inside; FillDistance samples it at the pixel centres of the shape's bounding box and turns the
 * distance into coverage, which Blend composites over the pixel. Text draws stb_truetype glyph
 * bitmaps through the same Blend, reading a Font that owns the loaded font file. Draw composites
 * one canvas over another, Place copies one in with padded edges, and ToStraightRgba undoes the
 * premultiplication for export.
 */
#include "canvas.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Content
{
namespace
{
// Splits packed ARGB into premultiplied floats 0..1: 0x80FF0000 gives alpha 128/255 ≈ 0.502, red ≈
// 0.502, and green and blue 0.
void Unpack(uint32 argb, float (&premultiplied)[4])
{
    const float a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
    premultiplied[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f * a;
    premultiplied[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f * a;
    premultiplied[2] = static_cast<float>(argb & 0xFF) / 255.0f * a;
    premultiplied[3] = a;
}

// Signed distance from the point to a box whose corners are rounded by radius: negative inside,
// zero on the edge. For the box 0..10 by 0..10 with radius 0, the point (5, 5) gives qx = qy = -5
// and so -5, while (12, 5) gives 2.
float RoundedBoxDistance(float px, float py, float x0, float y0, float x1, float y1, float radius)
{
    const float cx = 0.5f * (x0 + x1);
    const float cy = 0.5f * (y0 + y1);
    const float hx = 0.5f * (x1 - x0) - radius;
    const float hy = 0.5f * (y1 - y0) - radius;
    const float qx = std::fabs(px - cx) - hx;
    const float qy = std::fabs(py - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The point is projected onto the segment and the parameter clamped to its ends, so beyond an end
// the distance is to that end; a zero-length segment measures to a.
float SegmentDistance(float px, float py, Point a, Point b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = dx * dx + dy * dy;
    float t = length > 0.0f ? ((px - a.x) * dx + (py - a.y) * dy) / length : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

std::vector<uint32> Utf8ToCodepoints(std::string const& text)
{
    std::vector<uint32> codepoints;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte sets how many continuation bytes follow, and the mask keeps its payload
        // bits (0x1F, 0x0F or 0x07). The bytes C3 A9 give 3, then 3·64 + 0x29 = 0xE9. A sequence
        // cut short by the end of the string keeps the bits read so far.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        uint32 codepoint = extra == 0 ? c : (c & (0x3F >> extra));
        ++i;
        for (; extra > 0 && i < text.size(); --extra, ++i)
        {
            codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        codepoints.push_back(codepoint);
    }
    return codepoints;
}
} // namespace

Canvas::Canvas(int width, int height, uint32 fill) : mWidth(width), mHeight(height)
{
    float color[4];
    Unpack(fill, color);
    // Four floats per pixel, row after row, each pixel starting as the premultiplied fill.
    mPixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < mPixels.size(); i += 4)
    {
        std::copy(std::begin(color), std::end(color), mPixels.begin() + static_cast<long>(i));
    }
}

// Composites a premultiplied colour over the pixel by coverage: the colour is scaled by coverage
// and the pixel keeps 1 − alpha·coverage of itself. Pixels off the canvas and zero coverage are
// skipped.
void Canvas::Blend(int x, int y, float coverage, float const (&color)[4])
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || coverage <= 0.0f)
    {
        return;
    }
    float* pixel = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    const float alpha = color[3] * coverage;
    for (int c = 0; c < 4; ++c)
    {
        pixel[c] = color[c] * coverage + pixel[c] * (1.0f - alpha);
    }
}

void Canvas::FillDistance(float x0, float y0, float x1, float y1, std::function<float(float, float)> const& distance,
                          uint32 argb)
{
    float color[4];
    Unpack(argb, color);
    // The box is widened by one pixel each way, where the antialiased edge can still reach, and
    // clipped to the canvas.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(mWidth - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(mHeight - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y <= bottom; ++y)
    {
        for (int x = left; x <= right; ++x)
        {
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Coverage ramps over one pixel across the edge: a distance of -0.5 or less is full, 0
            // at the pixel centre is half, and 0.5 or more is none.
            Blend(x, y, std::clamp(0.5f - d, 0.0f, 1.0f), color);
        }
    }
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, uint32 argb)
{
    FillRoundedRect(x0, y0, x1, y1, 0.0f, argb);
}

void Canvas::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, uint32 argb)
{
    FillDistance(
        x0, y0, x1, y1, [=](float px, float py) { return RoundedBoxDistance(px, py, x0, y0, x1, y1, radius); }, argb);
}

void Canvas::StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float width, uint32 argb)
{
    // The band |d| ≤ width/2 straddles the rectangle's edge, half inside and half out; the box is
    // grown by the width so it holds the band.
    FillDistance(
        x0 - width, y0 - width, x1 + width, y1 + width,
        [=](float px, float py)
        { return std::fabs(RoundedBoxDistance(px, py, x0, y0, x1, y1, radius)) - 0.5f * width; },
        argb);
}

void Canvas::FillCircle(float cx, float cy, float radius, uint32 argb)
{
    FillDistance(
        cx - radius, cy - radius, cx + radius, cy + radius,
        [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; }, argb);
}

void Canvas::StrokeCircle(float cx, float cy, float radius, float width, uint32 argb)
{
    const float reach = radius + width;
    FillDistance(
        cx - reach, cy - reach, cx + reach, cy + reach,
        [=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - radius) - 0.5f * width; }, argb);
}

void Canvas::Line(Point a, Point b, float width, uint32 argb)
{
    const float reach = width;
    // Distance to the segment less half the width gives a stroke with round caps.
    FillDistance(
        std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach,
        [=](float px, float py) { return SegmentDistance(px, py, a, b) - 0.5f * width; }, argb);
}

void Canvas::FillPolygon(std::vector<Point> const& points, uint32 argb)
{
    if (points.size() < 3)
    {
        return;
    }
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const Point& p : points)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    FillDistance(
        x0, y0, x1, y1,
        [&points](float px, float py)
        {
            float nearest = 1e9f;
            bool inside = false;
            // Even-odd test: each edge crossed by the ray running right from the point flips
            // inside, so overlapping loops cancel out, and the result then signs the distance to
            // the nearest edge. The division runs only for edges that straddle py, whose ends
            // differ in y.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
            {
                const Point& a = points[i];
                const Point& b = points[j];
                nearest = std::min(nearest, SegmentDistance(px, py, a, b));
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                {
                    inside = !inside;
                }
            }
            return inside ? -nearest : nearest;
        },
        argb);
}

void Canvas::VerticalGradient(float x0, float y0, float x1, float y1, uint32 top, uint32 bottom)
{
    float a[4];
    float b[4];
    Unpack(top, a);
    Unpack(bottom, b);
    // Rows run from the truncated y0 to the rounded-up y1, each in one colour.
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(mHeight, static_cast<int>(std::ceil(y1))); ++y)
    {
        // t is taken at the row centre, and the span is kept at least 1 so a flat band does not
        // divide by zero; for y0 = 0 and y1 = 10 the first row gets t = 0.05 and the last 0.95.
        const float t = std::clamp((static_cast<float>(y) + 0.5f - y0) / std::max(y1 - y0, 1.0f), 0.0f, 1.0f);
        float color[4];
        for (int c = 0; c < 4; ++c)
        {
            color[c] = a[c] + (b[c] - a[c]) * t;
        }
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(mWidth, static_cast<int>(std::ceil(x1))); ++x)
        {
            // Full coverage, so the interpolated premultiplied colour goes over the pixel like any
            // other fill.
            Blend(x, y, 1.0f, color);
        }
    }
}

float Canvas::Text(Font const& font, std::string const& text, float x, float baseline, float pixelHeight, uint32 argb)
{
    // Without a loaded font nothing is drawn and the width is 0.
    if (!font.mLoaded)
    {
        return 0.0f;
    }
    auto* info = static_cast<stbtt_fontinfo*>(font.mInfo);
    float color[4];
    Unpack(argb, color);
    const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    const std::vector<uint32> codepoints = Utf8ToCodepoints(text);
    float pen = x;
    for (size_t i = 0; i < codepoints.size(); ++i)
    {
        const int codepoint = static_cast<int>(codepoints[i]);
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(info, codepoint, &advance, &bearing);
        // The fraction of the pen position goes to the rasteriser as a subpixel shift and the
        // whole part places the bitmap, so glyphs keep fractional spacing: a pen at 12.4 draws at
        // column 12 plus xoff with shift 0.4.
        const float shift = pen - std::floor(pen);
        int width = 0, height = 0, xoff = 0, yoff = 0;
        unsigned char* bitmap =
            stbtt_GetCodepointBitmapSubpixel(info, scale, scale, shift, 0.0f, codepoint, &width, &height, &xoff, &yoff);
        const int left = static_cast<int>(std::floor(pen)) + xoff;
        const int top = static_cast<int>(std::floor(baseline)) + yoff;
        for (int row = 0; row < height; ++row)
        {
            for (int column = 0; column < width; ++column)
            {
                Blend(left + column, top + row, bitmap[row * width + column] / 255.0f, color);
            }
        }
        // Each glyph's bitmap is allocated by stb_truetype and freed before the next.
        stbtt_FreeBitmap(bitmap, nullptr);
        pen += static_cast<float>(advance) * scale;
        if (i + 1 < codepoints.size())
        {
            // Kerning against the next codepoint, in font units, is scaled and added to the pen
            // position.
            pen += scale * static_cast<float>(
                               stbtt_GetCodepointKernAdvance(info, codepoint, static_cast<int>(codepoints[i + 1])));
        }
    }
    // The result is the advance in pixels, the same sum Measure gives.
    return pen - x;
}

void Canvas::TextCentred(Font const& font, std::string const& text, float cx, float cy, float pixelHeight, uint32 argb)
{
    const float width = font.Measure(text, pixelHeight);
    // Cap height of the sans faces is about 0.73 of the pixel height: centre on it.
    Text(font, text, cx - 0.5f * width, cy + 0.36f * pixelHeight, pixelHeight, argb);
}

void Canvas::Draw(Canvas const& other, int x, int y)
{
    // Source-over composite of the premultiplied other canvas at (x, y), dropping pixels that fall
    // outside this canvas; unlike Blend, no coverage applies.
    for (int row = 0; row < other.mHeight; ++row)
    {
        for (int column = 0; column < other.mWidth; ++column)
        {
            const float* source = &other.mPixels[(static_cast<size_t>(row) * other.mWidth + column) * 4];
            const int tx = x + column;
            const int ty = y + row;
            if (tx < 0 || ty < 0 || tx >= mWidth || ty >= mHeight)
            {
                continue;
            }
            float* target = &mPixels[(static_cast<size_t>(ty) * mWidth + tx) * 4];
            for (int c = 0; c < 4; ++c)
            {
                target[c] = source[c] + target[c] * (1.0f - source[3]);
            }
        }
    }
}

void Canvas::Place(Canvas const& other, int x, int y, int border)
{
    if (other.mWidth <= 0 || other.mHeight <= 0)
    {
        return;
    }
    // Copies without blending and repeats the edge pixels of other into a border around it: with
    // border 2, the two rows above it take row 0 of other. Clamping the row and column does the
    // repeat.
    for (int ty = std::max(0, y - border); ty < std::min(mHeight, y + other.mHeight + border); ++ty)
    {
        const int row = std::clamp(ty - y, 0, other.mHeight - 1);
        for (int tx = std::max(0, x - border); tx < std::min(mWidth, x + other.mWidth + border); ++tx)
        {
            const int column = std::clamp(tx - x, 0, other.mWidth - 1);
            const float* source = &other.mPixels[(static_cast<size_t>(row) * other.mWidth + column) * 4];
            std::copy(source, source + 4, &mPixels[(static_cast<size_t>(ty) * mWidth + tx) * 4]);
        }
    }
}

// Divides colour by alpha to undo the premultiplication, and alpha 0 gives black; alpha 0.5 with
// premultiplied red 0.25 gives red 0.5, which is byte 128.
std::vector<unsigned char> Canvas::ToStraightRgba() const
{
    std::vector<unsigned char> rgba(mPixels.size());
    for (size_t i = 0; i < mPixels.size(); i += 4)
    {
        const float alpha = std::clamp(mPixels[i + 3], 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c)
        {
            const float straight = alpha > 0.0f ? mPixels[i + c] / alpha : 0.0f;
            rgba[i + c] = static_cast<unsigned char>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
        }
        rgba[i + 3] = static_cast<unsigned char>(std::lround(alpha * 255.0f));
    }
    return rgba;
}

// The bytes are taken as already premultiplied, and as many values are copied as both the canvas
// and the bytes hold; any left over keep the constructor's fill.
Canvas Canvas::FromPremultipliedRgba(int width, int height, std::vector<unsigned char> const& rgba)
{
    Canvas canvas(width, height);
    for (size_t i = 0; i < canvas.mPixels.size() && i < rgba.size(); ++i)
    {
        canvas.mPixels[i] = static_cast<float>(rgba[i]) / 255.0f;
    }
    return canvas;
}

// The whole file is read into mData, which is kept because stb_truetype reads glyphs from that
// buffer. mLoaded is false when the file is missing or empty, or its first font fails to
// initialise.
Font::Font(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    mData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    auto* info = new stbtt_fontinfo();
    mInfo = info;
    mLoaded = !mData.empty() && stbtt_InitFont(info, mData.data(), stbtt_GetFontOffsetForIndex(mData.data(), 0)) != 0;
}

Font::~Font()
{
    delete static_cast<stbtt_fontinfo*>(mInfo);
}

// Sums the same scaled advances and kerning as Text, so the width matches what Text returns for
// the same string and height.
float Font::Measure(std::string const& text, float pixelHeight) const
{
    if (!mLoaded)
    {
        return 0.0f;
    }
    auto* info = static_cast<stbtt_fontinfo*>(mInfo);
    const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    const std::vector<uint32> codepoints = Utf8ToCodepoints(text);
    float width = 0.0f;
    for (size_t i = 0; i < codepoints.size(); ++i)
    {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(info, static_cast<int>(codepoints[i]), &advance, &bearing);
        width += static_cast<float>(advance) * scale;
        if (i + 1 < codepoints.size())
        {
            width += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(info, static_cast<int>(codepoints[i]),
                                                                              static_cast<int>(codepoints[i + 1])));
        }
    }
    return width;
}
} // namespace Content
