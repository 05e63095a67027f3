/*
 * Draws a laid-out track from above into one rectangle of a canvas. It first finds the road's
 * bounds and picks one scale that fits the whole track into the rectangle. It then strokes each
 * metre of road from lowest to highest in two passes, kerb colour first and then asphalt lightened
 * by height, and adds the start and finish lines and one dot per object. Each object's colour and
 * dot size come from its kind name.
 */
#include "track_pictures.hpp"

#include "palette.hpp"
#include "track_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace Content
{
namespace
{
using namespace Palette;

// Any kind not named here is drawn black.
uint32 ColourOf(std::string const& kind)
{
    if (kind == "exploding_barrel" || kind == "stick_of_tnt")
    {
        return kExplosiveRed;
    }
    if (kind == "nuclear_bomb" || kind == "proximity_mine")
    {
        return kHazardYellow;
    }
    if (kind == "oil_spill")
    {
        return kOil;
    }
    if (kind == "spike_strip" || kind == "timed_spike_strip")
    {
        return kLightGrey;
    }
    if (kind == "cone")
    {
        return kOrange;
    }
    if (kind == "hay_bale")
    {
        return kHay;
    }
    if (kind == "crate" || kind == "plank_barrier_single" || kind == "plank_barrier_double")
    {
        return kWood;
    }
    if (kind == "cannon" || kind == "rocket_base" || kind == "blocker")
    {
        return kMilitaryGreen;
    }
    return kBlack;
}

// A rough footprint radius in metres, so that a spill reads larger than a cone.
float RadiusOf(std::string const& kind)
{
    if (kind == "oil_spill" || kind == "spike_strip" || kind == "timed_spike_strip")
    {
        return 1.5f;
    }
    if (kind == "blocker" || kind == "nuclear_bomb" || kind == "plank_barrier_single" || kind == "plank_barrier_double")
    {
        return 1.0f;
    }
    return 0.5f;
}

// Moves each colour channel towards 255 by the fraction `lighten` and keeps alpha. For 0xFF3B3F46
// at 0.35, red 0x3B = 59 becomes 59 + 196 × 0.35 = 127.6, which truncates to 127.
uint32 Shade(uint32 argb, float lighten)
{
    const auto channel = [&](int shift)
    {
        const float value = static_cast<float>((argb >> shift) & 0xFF);
        return static_cast<uint32>(std::clamp(value + (255.0f - value) * lighten, 0.0f, 255.0f)) << shift;
    };
    return (argb & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}
} // namespace

void DrawTrackMap(Canvas& canvas, TrackLayout const& layout, float x0, float y0, float x1, float y1,
                  bool acrossTheWidth)
{
    // World x and z to picture axes before fitting.
    const auto project = [acrossTheWidth](double x, double z)
    {
        return acrossTheWidth ? Point{static_cast<float>(-z), static_cast<float>(x)}
                              : Point{static_cast<float>(x), static_cast<float>(z)};
    };
    // Each centre point's half-width is added along both picture axes, a square around it, so the
    // road's edges fit whichever way it heads. Because `highest` starts at 0, a track that never
    // rises gets no lightening.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f, highest = 0.0f;
    for (const CentrePoint& point : layout.line)
    {
        const Point p = project(point.frame.x, point.frame.z);
        const float reach = static_cast<float>(point.halfWidth);
        minX = std::min(minX, p.x - reach);
        maxX = std::max(maxX, p.x + reach);
        minY = std::min(minY, p.y - reach);
        maxY = std::max(maxY, p.y + reach);
        highest = std::max(highest, static_cast<float>(point.frame.y));
    }
    const float margin = 0.06f * std::min(x1 - x0, y1 - y0);
    // One scale serves both axes so the shape keeps its proportions, and max(1, …) keeps a track
    // under a metre across from dividing by zero. For an 800 × 600 rectangle and a 200 × 100 m
    // track, margin = 36 and scale = min(728/200, 528/100) = 3.64, so left = x0 + 36 and top = y0
    // + 118, which centres the track.
    const float scale = std::min((x1 - x0 - 2 * margin) / std::max(1.0f, maxX - minX),
                                 (y1 - y0 - 2 * margin) / std::max(1.0f, maxY - minY));
    const float left = x0 + 0.5f * (x1 - x0 - scale * (maxX - minX));
    const float top = y0 + 0.5f * (y1 - y0 - scale * (maxY - minY));
    const auto toPicture = [&](double x, double z)
    {
        const Point p = project(x, z);
        return Point{left + (p.x - minX) * scale, top + (p.y - minY) * scale};
    };
    const auto edge = [&](CentrePoint const& point, double side)
    {
        const double across = side * point.halfWidth;
        return toPicture(point.frame.x + std::cos(point.frame.heading) * across,
                         point.frame.z + std::sin(point.frame.heading) * across);
    };

    // Lower road first, so that a road passing over another is drawn on top of it.
    std::vector<size_t> order;
    // Only metres with road at both ends are drawn, which leaves a jump's gap open.
    for (size_t i = 0; i + 1 < layout.line.size(); ++i)
    {
        if (layout.line[i].road && layout.line[i + 1].road)
        {
            order.push_back(i);
        }
    }
    // The sort is stable, so metres at the same height keep their order along the track.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return layout.line[a].frame.y < layout.line[b].frame.y; });
    // Strokes with round ends, so that neighbouring metres overlap without seams: the kerbs first, then the
    // asphalt over them.
    for (const bool asphalt : {false, true})
    {
        for (const size_t i : order)
        {
            const CentrePoint& a = layout.line[i];
            const CentrePoint& b = layout.line[i + 1];
            const float height = highest > 0.0f ? static_cast<float>(a.frame.y) / highest : 0.0f;
            // Uses the narrower end's width so a taper never overhangs. The kerb pass adds at
            // least two pixels, so a grey rim shows around the asphalt.
            const float width = static_cast<float>(2.0 * std::min(a.halfWidth, b.halfWidth)) * scale;
            canvas.Line(toPicture(a.frame.x, a.frame.z), toPicture(b.frame.x, b.frame.z),
                        asphalt ? width : width + std::max(2.0f, 0.6f * scale),
                        asphalt ? Shade(0xFF3B3F46, 0.35f * height) : 0xFF9A9890);
        }
    }

    // The start (where the car stands) and the finish line.
    const auto across = [&](double distance, float width, uint32 colour)
    {
        // The distance is used directly as an index into the line and is clamped to its first and
        // last point.
        const CentrePoint& point =
            layout.line[std::min(layout.line.size() - 1, static_cast<size_t>(std::max(0.0, distance)))];
        canvas.Line(edge(point, -1.0), edge(point, 1.0), width, colour);
    };
    across(kStartDistance, std::max(2.0f, 0.6f * scale), kWhite);
    // Counts back the length of the kit's "final" piece from the track's end, then forward to the
    // finish mark on it.
    const double finish = layout.length - SegmentKit()[1].length + kFinishDistance;
    // A wide white stroke under a narrower black one gives a black line edged in white.
    across(finish, std::max(3.0f, 1.0f * scale), kWhite);
    across(finish, std::max(1.0f, 0.4f * scale), kBlack);

    for (const PlacedObject& object : layout.objects)
    {
        const Point p = toPicture(object.frame.x, object.frame.z);
        // Each dot is at least 2.5 pixels so it stays visible at small scales. The dark disc one
        // pixel larger outlines it.
        const float radius = std::max(2.5f, RadiusOf(object.kind) * scale);
        canvas.FillCircle(p.x, p.y, radius + 1.0f, 0xFF15161A);
        canvas.FillCircle(p.x, p.y, radius, ColourOf(object.kind));
    }
}
} // namespace Content
