// Whole images the game loads by file name.

#include "canvas.hpp"
#include "content_fonts.hpp"
#include "content_images.hpp"
#include "content_output.hpp"
#include "content_random.hpp"
#include "track_layout.hpp"
#include "track_pictures.hpp"

#include <algorithm>
#include <cmath>

namespace Content
{
namespace
{
constexpr float kPi = 3.14159265358979f;

void Write(Output& output, std::string const& path, Canvas const& canvas)
{
    output.WritePng(path, canvas.Width(), canvas.Height(), canvas.ToStraightRgba());
}

// A small side view of the car, in the game's colours, its wheels resting on `groundY`.
void CarSide(Canvas& canvas, float x, float groundY, float length, uint32 body, uint32 glass, uint32 wheel)
{
    const float s = length / 1.6f;
    const auto p = [&](float z, float y) { return Point{x + (z + 0.8f) * s, groundY - (y + 0.16f) * s}; };
    canvas.FillPolygon({p(-0.8f, 0.10f), p(-0.8f, 0.34f), p(-0.72f, 0.41f), p(-0.30f, 0.47f), p(0.70f, 0.49f),
                        p(0.76f, 0.44f), p(0.76f, 0.10f)},
                       body);
    canvas.FillPolygon({p(-0.30f, 0.47f), p(-0.06f, 0.71f), p(0.38f, 0.70f), p(0.52f, 0.47f)}, glass);
    canvas.FillPolygon({p(-0.22f, 0.50f), p(-0.04f, 0.68f), p(0.10f, 0.68f), p(0.10f, 0.50f)}, 0x50FFFFFF);
    canvas.FillRect(p(0.56f, 0.62f).x, p(0.56f, 0.65f).y, p(0.76f, 0.62f).x, p(0.56f, 0.62f).y, 0xFF2C2F35);
    canvas.Line(p(0.64f, 0.47f), p(0.66f, 0.63f), 0.03f * s, 0xFF2C2F35);
    for (const float z : {-0.45f, 0.45f})
    {
        const Point c = p(z, 0.0f);
        canvas.FillCircle(c.x, c.y, 0.158f * s, wheel);
        canvas.FillCircle(c.x, c.y, 0.08f * s, 0xFFB9C2CC);
    }
}

void Explosive(Canvas& canvas, float x, float groundY, float height)
{
    const float w = height * 0.66f;
    canvas.FillRoundedRect(x - w * 0.5f, groundY - height, x + w * 0.5f, groundY, w * 0.08f, 0xFFD7262B);
    canvas.FillRect(x - w * 0.5f, groundY - height * 0.62f, x + w * 0.5f, groundY - height * 0.38f, 0xFFF6C21C);
}

// The title picture holds the backdrop (0, 0, 1920, 1080) and, below it, the game's logo (0, 1084, 800, 500). The
// menus draw both smaller than they are (at two thirds in a window of 720 rows), which reads the picture's next
// smaller level, where a texel spans two rows: each part has its edge rows repeated two rows outward, so that the
// texels along its edges hold only its own colours. The backdrop's top row is repeated below the logo too, in the
// picture's last two rows: the picture wraps, and the backdrop's top edge reads those.
constexpr int kTitleEdge = 2;
constexpr int kTitleLogoTop = 1080 + 2 * kTitleEdge;
constexpr int kTitlePictureHeight = kTitleLogoTop + 500 + 2 * kTitleEdge;

Canvas TitleBackdrop()
{
    Canvas canvas(1920, 1080);
    canvas.VerticalGradient(0, 0, 1920, 640, 0xFF4FA3E8, 0xFFBFE3F7);
    canvas.VerticalGradient(0, 640, 1920, 1080, 0xFF2B6E9C, 0xFF123A5A);
    Random random(7);
    for (int i = 0; i < 9; ++i)
    {
        const float cx = random.Uniform(0, 1920);
        const float cy = random.Uniform(90, 420);
        for (int puff = 0; puff < 5; ++puff)
        {
            canvas.FillCircle(cx + 60.0f * static_cast<float>(puff - 2), cy + random.Uniform(-15, 15),
                              random.Uniform(40, 75), 0xC0FFFFFF);
        }
    }
    for (int i = 0; i < 60; ++i)
    {
        const float y = random.Uniform(660, 1070);
        const float x = random.Uniform(0, 1920);
        canvas.Line({x, y}, {x + random.Uniform(40, 160), y}, 3, 0x40FFFFFF);
    }
    // A road sweeping from the left foreground to the horizon, floating on the water.
    canvas.FillPolygon({{-40, 1080}, {620, 1080}, {1010, 660}, {940, 660}}, 0xFF3A3D42);
    canvas.FillPolygon({{600, 1080}, {640, 1080}, {1012, 660}, {1004, 660}}, 0xFFF5F5F0);
    canvas.FillPolygon({{-60, 1080}, {-20, 1080}, {940, 660}, {932, 660}}, 0xFFF5F5F0);
    for (int dash = 0; dash < 7; ++dash)
    {
        const float t0 = static_cast<float>(dash) / 7.0f;
        const float t1 = t0 + 0.07f;
        const auto at = [](float t, float side) {
            return Point{290.0f + (975.0f - 290.0f) * t + side * (1.0f - t), 1080.0f - 420.0f * t};
        };
        canvas.FillPolygon({at(t0, -8), at(t0, 8), at(t1, 6), at(t1, -6)}, 0xFFF6C21C);
    }
    Explosive(canvas, 880, 760, 70);
    Explosive(canvas, 930, 740, 52);
    CarSide(canvas, 120, 1010, 520, 0xFF2372D9, 0xFF1E2A38, 0xFF1B1C1F);
    return canvas;
}

// The name in bold with a dark outline and a speed streak.
Canvas TitleLogo()
{
    Canvas canvas(800, 500);
    Font const& bold = BoldFont();
    canvas.FillRoundedRect(20, 60, 780, 440, 60, 0xFF172136);
    canvas.StrokeRoundedRect(26, 66, 774, 434, 54, 8, 0xFFFF9F2E);
    for (int streak = 0; streak < 4; ++streak)
    {
        const float y = 362 + 16.0f * static_cast<float>(streak);
        canvas.Line({90, y}, {710 - 90.0f * static_cast<float>(streak), y}, 8, 0xFFFF9F2E);
    }
    for (int dx = -4; dx <= 4; dx += 2)
    {
        for (int dy = -4; dy <= 4; dy += 2)
        {
            canvas.TextCentred(bold, "Zingo", 400 + static_cast<float>(dx), 170 + static_cast<float>(dy), 150,
                               0xFF0D1526);
            canvas.TextCentred(bold, "Dash!", 420 + static_cast<float>(dx), 290 + static_cast<float>(dy), 120,
                               0xFF0D1526);
        }
    }
    canvas.TextCentred(bold, "Zingo", 400, 170, 150, 0xFFFFF8F0);
    canvas.TextCentred(bold, "Dash!", 420, 290, 120, 0xFFFF9F2E);
    return canvas;
}

Canvas TitleSplash()
{
    const Canvas backdrop = TitleBackdrop();
    Canvas canvas(1920, kTitlePictureHeight);
    canvas.Place(backdrop, 0, 0, kTitleEdge);
    canvas.Place(TitleLogo(), 0, kTitleLogoTop, kTitleEdge);
    // Placed right below the picture, the backdrop repeats its top row into the picture's last rows.
    canvas.Place(backdrop, 0, kTitlePictureHeight, kTitleEdge);
    return canvas;
}

Canvas PlayerNamePrompt()
{
    // The game shows the rectangle (1, 1, 511, 629); the form ("What is your name?", the name box, "Done") lies
    // over it from 250 pixels down, so the helmet and the heading keep above that.
    Canvas canvas(512, 640);
    canvas.FillRoundedRect(1, 1, 512, 630, 34, 0xFF172136);
    canvas.StrokeRoundedRect(5, 5, 508, 626, 30, 6, 0xFFFF9F2E);
    // A helmet above the heading.
    canvas.FillCircle(256, 100, 66, 0xFF2372D9);
    canvas.FillRoundedRect(188, 98, 324, 156, 20, 0xFF2372D9);
    canvas.FillRoundedRect(214, 80, 330, 126, 18, 0xFF1E2A38);
    canvas.FillRoundedRect(224, 86, 300, 102, 8, 0x50FFFFFF);
    canvas.FillRect(240, 40, 256, 156, 0xFFF5F1E8);
    canvas.TextCentred(BoldFont(), "New Driver", 256, 205, 44, 0xFFFFF8F0);
    return canvas;
}

Canvas MakerLogo()
{
    Canvas canvas(512, 512);
    canvas.FillCircle(256, 220, 170, 0xFFB8652E);
    canvas.FillCircle(256, 220, 156, 0xFFF7F1E3);
    // A copper leaf: two arcs meeting at the tips, and its vein.
    std::vector<Point> leaf;
    for (int i = 0; i <= 24; ++i)
    {
        const float t = static_cast<float>(i) / 24.0f;
        leaf.push_back({256 + 70 * std::sin(kPi * t) + 40 * (t - 0.5f), 330 - 220 * t});
    }
    for (int i = 24; i >= 0; --i)
    {
        const float t = static_cast<float>(i) / 24.0f;
        leaf.push_back({256 - 70 * std::sin(kPi * t) + 40 * (t - 0.5f), 330 - 220 * t});
    }
    canvas.FillPolygon(leaf, 0xFFC8743A);
    canvas.Line({236, 330}, {276, 110}, 6, 0xFF8A4A1E);
    for (int i = 1; i < 5; ++i)
    {
        const float t = static_cast<float>(i) / 5.0f;
        const Point a{236 + 40 * t, 330 - 220 * t};
        canvas.Line(a, {a.x + 45, a.y - 30}, 4, 0xFF8A4A1E);
        canvas.Line(a, {a.x - 45, a.y - 30}, 4, 0xFF8A4A1E);
    }
    canvas.TextCentred(BoldFont(), "QUILLFEN", 256, 440, 64, 0xFFB8652E);
    return canvas;
}

Canvas LifeIcon(bool full)
{
    Canvas canvas(96, 96);
    canvas.FillCircle(48, 50, 44, 0x60000000);
    canvas.FillCircle(48, 48, 44, full ? 0xFFF5F5F0 : 0x80F5F5F0);
    canvas.StrokeCircle(48, 48, 41, 5, full ? 0xFF2372D9 : 0xFF8E959E);
    CarSide(canvas, 14, 66, 68, full ? 0xFF2372D9 : 0xFF9BA1A9, full ? 0xFF1E2A38 : 0xFF6D737B,
            full ? 0xFF1B1C1F : 0xFF5B626C);
    return canvas;
}

// A 16 x 16 x 16 colour cube laid out as 16 slices of 16 x 16 side by side: red along x in a slice, green down
// the rows, blue from slice to slice. The original table is the identity. The modified one, the race's grade, is
// meant to be gentle: a little more saturation, a slight S-curve and a lift of the darkest steps, no tint, so that
// shade stays readable and the car and the road keep the colours their materials give them.
Canvas ColorTable(bool graded)
{
    Canvas canvas(256, 16);
    for (int b = 0; b < 16; ++b)
    {
        for (int g = 0; g < 16; ++g)
        {
            for (int r = 0; r < 16; ++r)
            {
                float red = static_cast<float>(r) / 15.0f;
                float green = static_cast<float>(g) / 15.0f;
                float blue = static_cast<float>(b) / 15.0f;
                if (graded)
                {
                    const float luma = 0.299f * red + 0.587f * green + 0.114f * blue;
                    const float saturation = 1.06f;
                    const auto curve = [](float v)
                    {
                        v = std::clamp(v, 0.0f, 1.0f);
                        return v - 0.012f * std::sin(2.0f * kPi * v);
                    };
                    // The shade: lit by the sky alone, a surface keeps its colour a few steps above black.
                    const auto lift = [&curve](float v) { return curve(v) + 0.14f * std::pow(1.0f - v, 3.0f); };
                    red = lift(luma + (red - luma) * saturation);
                    green = lift(luma + (green - luma) * saturation);
                    blue = lift(luma + (blue - luma) * saturation);
                }
                const auto byte = [](float v)
                { return static_cast<uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
                const uint32 argb = 0xFF000000u | (byte(red) << 16) | (byte(green) << 8) | byte(blue);
                const float x = static_cast<float>(b * 16 + r);
                const float y = static_cast<float>(g);
                canvas.FillRect(x, y, x + 1, y + 1, argb);
            }
        }
    }
    return canvas;
}

Canvas TrackPicture(Output& output)
{
    // The panel shows the rectangle (0, 0, 1024, 228): the first track seen from above over the water, turned to
    // run from left to right.
    Canvas canvas(1024, 256);
    canvas.VerticalGradient(0, 0, 1024, 256, 0xFF2B6E9C, 0xFF1B4D73);
    Random random(11);
    for (int i = 0; i < 80; ++i)
    {
        const float x = random.Uniform(0, 1024);
        const float y = random.Uniform(0, 228);
        canvas.Line({x, y}, {x + random.Uniform(10, 40), y}, 2, 0x40FFFFFF);
    }
    for (const TrackDescription& description : TrackDescriptions())
    {
        if (description.name != "easy_does_it")
        {
            continue;
        }
        TrackLayout layout;
        std::string error;
        if (LayOutTrack(description.text, layout, error))
        {
            DrawTrackMap(canvas, layout, 0, 0, 1024, 228, true);
            return canvas;
        }
    }
    output.Fail("the track panel needs the first track, \"easy_does_it\"");
    return canvas;
}

Canvas SmokeTexture()
{
    // Soft value noise, opaque in the middle and fading to the rim, so particle faces read as puffs.
    Canvas canvas(64, 64);
    Random random(3);
    float lattice[9][9];
    for (auto& row : lattice)
    {
        for (float& value : row)
        {
            value = random.Uniform(0.75f, 1.0f);
        }
    }
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            const float fx = static_cast<float>(x) / 8.0f;
            const float fy = static_cast<float>(y) / 8.0f;
            const int ix = static_cast<int>(fx);
            const int iy = static_cast<int>(fy);
            const float tx = fx - static_cast<float>(ix);
            const float ty = fy - static_cast<float>(iy);
            const float top = lattice[iy][ix] + (lattice[iy][ix + 1] - lattice[iy][ix]) * tx;
            const float bottom = lattice[iy + 1][ix] + (lattice[iy + 1][ix + 1] - lattice[iy + 1][ix]) * tx;
            const float value = top + (bottom - top) * ty;
            const float r = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32.0f;
            const float alpha = std::clamp(1.6f - 1.6f * r * r, 0.0f, 1.0f);
            const uint32 v = static_cast<uint32>(std::lround(value * 255.0f));
            const uint32 a = static_cast<uint32>(std::lround(alpha * 255.0f));
            canvas.FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 1),
                            static_cast<float>(y + 1), (a << 24) | (v << 16) | (v << 8) | v);
        }
    }
    return canvas;
}
} // namespace

void WritePictures(Output& output)
{
    Write(output, "data/textures/title/title_splash.png", TitleSplash());
    Write(output, "data/player_name_prompt.png", PlayerNamePrompt());
    Write(output, "data/copperleaf_logo_512.png", MakerLogo());
    Write(output, "data/interface/life_full_icon.png", LifeIcon(true));
    Write(output, "data/interface/life_empty_icon.png", LifeIcon(false));
    Write(output, "data/textures/color_table_original.png", ColorTable(false));
    Write(output, "data/textures/color_table_modified.png", ColorTable(true));
    Write(output, "data/tracks/images/track_01.png", TrackPicture(output));
    Write(output, "data/textures/smoke_particle.png", SmokeTexture());
}
} // namespace Content
