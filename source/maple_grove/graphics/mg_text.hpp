#pragma once
// Text drawn with TrueType fonts. For now only the graphics-context hooks exist, so the application can call the
// three rebuilds in their fixed order (textures, render targets, text); no text object exists yet, so they
// have nothing to do. The text graphic itself, its fonts and its images come with the fonts.

namespace MapleGrove::Graphics
{
class Text
{
public:
    // Right after the render targets' CreateGraphicsContext: renders every live text again.
    static void CreateGraphicsContext();
    // Before the render targets' DestroyGraphicsContext: releases every live text's image.
    static void DestroyGraphicsContext();
};
} // namespace MapleGrove::Graphics
