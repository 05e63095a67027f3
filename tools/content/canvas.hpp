#pragma once
// A small anti-aliased 2D painter for the generated images: shapes are signed-distance functions whose edges
// are blended over one pixel, text comes from a TrueType font through stb_truetype. Colours are packed
// 0xAARRGGBB; the canvas holds premultiplied floats and writes straight RGBA, as image files hold.

#include "maple_grove/core/mg_defines.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Content
{
using MapleGrove::uint32;

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

class Font;

class Canvas
{
public:
    Canvas(int width, int height, uint32 fill = 0x00000000);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // A shape given by its signed distance (negative inside) at a pixel centre, over the pixels of a box.
    void FillDistance(float x0, float y0, float x1, float y1, std::function<float(float, float)> const& distance,
                      uint32 argb);

    void FillRect(float x0, float y0, float x1, float y1, uint32 argb);
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, uint32 argb);
    void StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float width, uint32 argb);
    void FillCircle(float cx, float cy, float radius, uint32 argb);
    void StrokeCircle(float cx, float cy, float radius, float width, uint32 argb);
    void Line(Point a, Point b, float width, uint32 argb);
    void FillPolygon(std::vector<Point> const& points, uint32 argb);
    // A vertical blend from `top` at y0 to `bottom` at y1, over the rectangle.
    void VerticalGradient(float x0, float y0, float x1, float y1, uint32 top, uint32 bottom);

    // Text with its left edge at x and its baseline at y; returns the advance width.
    float Text(Font const& font, std::string const& text, float x, float baseline, float pixelHeight, uint32 argb);
    // Text centred on (cx, cy) by its advance and its cap height.
    void TextCentred(Font const& font, std::string const& text, float cx, float cy, float pixelHeight, uint32 argb);

    // Another canvas drawn over this one with its top-left corner at (x, y).
    void Draw(Canvas const& other, int x, int y);
    // Another canvas copied in place of what lies under it, its edge pixels repeated `border` pixels outward (within
    // this canvas), so that filtering at its edges reads its own colours, as if it were a texture of its own.
    void Place(Canvas const& other, int x, int y, int border);

    std::vector<unsigned char> ToStraightRgba() const;
    // Premultiplied RGBA bytes, as GL reads them back, rows top first.
    static Canvas FromPremultipliedRgba(int width, int height, std::vector<unsigned char> const& rgba);

private:
    void Blend(int x, int y, float coverage, float const (&premultiplied)[4]);

    int mWidth;
    int mHeight;
    std::vector<float> mPixels;
};

// A TrueType font read from a file; loading failures leave it empty and report through `IsLoaded`.
class Font
{
public:
    explicit Font(std::string const& path);
    ~Font();
    Font(Font const&) = delete;
    Font& operator=(Font const&) = delete;

    bool IsLoaded() const { return mLoaded; }
    float Measure(std::string const& text, float pixelHeight) const;

private:
    friend class Canvas;
    std::vector<unsigned char> mData;
    void* mInfo = nullptr;
    bool mLoaded = false;
};
} // namespace Content
