#pragma once
// Top-down drawings of a laid-out track: the road over the water, lighter where it runs higher, the start and
// finish lines, and every object as a dot in the colour of what it does.

#include "canvas.hpp"

namespace Content
{
struct TrackLayout;

// The track fitted into the canvas's rectangle (x0, y0, x1, y1) with a margin. Without `acrossTheWidth` north
// (-z, where the start tile heads) is up; with it the track is turned so that -z runs to the right.
void DrawTrackMap(Canvas& canvas, TrackLayout const& layout, float x0, float y0, float x1, float y1,
                  bool acrossTheWidth);
} // namespace Content
