// Draws the framework's 256 x 256 splash logo and writes it as a C++ source holding the PNG bytes.
// Usage: splash_logo <output.cpp>
//
// The logo is a maple-red disc with a five-lobed leaf and its stem, anti-aliased by supersampling; the same
// arithmetic gives the same bytes on every machine.

#include "embed_writer.hpp"

#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kSize = 256;
constexpr int kSamples = 4;
constexpr double kPi = 3.14159265358979323846;

// Coverage of the leaf at a point of the unit square centred on the logo (y down).
bool InsideLeaf(double x, double y)
{
    // Five lobes: a polar curve whose radius swells towards the lobe tips.
    const double dx = x;
    const double dy = y + 0.05;
    const double radius = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx) + kPi / 2.0;
    const double lobes = 0.5 + 0.5 * std::cos(5.0 * angle);
    const double reach = 0.17 + 0.2 * std::pow(lobes, 3.0) * (0.75 + 0.25 * std::cos(angle));
    const bool stem = std::fabs(x) < 0.018 && y > 0.0 && y < 0.36;
    return radius < reach || stem;
}

bool InsideDisc(double x, double y)
{
    return x * x + y * y < 0.47 * 0.47;
}
} // namespace

int main(int argumentCount, char** argumentValues)
{
    if (argumentCount != 2)
    {
        fprintf(stderr, "usage: splash_logo <output.cpp>\n");
        return 2;
    }
    std::vector<unsigned char> pixels(kSize * kSize * 4);
    for (int py = 0; py < kSize; ++py)
    {
        for (int px = 0; px < kSize; ++px)
        {
            int disc = 0;
            int leaf = 0;
            for (int sy = 0; sy < kSamples; ++sy)
            {
                for (int sx = 0; sx < kSamples; ++sx)
                {
                    const double x = (px + (sx + 0.5) / kSamples) / kSize - 0.5;
                    const double y = (py + (sy + 0.5) / kSamples) / kSize - 0.5;
                    disc += InsideDisc(x, y) ? 1 : 0;
                    leaf += (InsideDisc(x, y) && InsideLeaf(x, y)) ? 1 : 0;
                }
            }
            const double total = kSamples * kSamples;
            const double discCover = disc / total;
            const double leafCover = leaf / total;
            // Leaf in warm white over a deep red disc; straight (not premultiplied) alpha, as image files hold.
            const double red = (leafCover * 250.0 + (discCover - leafCover) * 178.0) / (discCover > 0 ? discCover : 1);
            const double green = (leafCover * 240.0 + (discCover - leafCover) * 34.0) / (discCover > 0 ? discCover : 1);
            const double blue = (leafCover * 225.0 + (discCover - leafCover) * 38.0) / (discCover > 0 ? discCover : 1);
            unsigned char* out = &pixels[(py * kSize + px) * 4];
            out[0] = static_cast<unsigned char>(red + 0.5);
            out[1] = static_cast<unsigned char>(green + 0.5);
            out[2] = static_cast<unsigned char>(blue + 0.5);
            out[3] = static_cast<unsigned char>(discCover * 255.0 + 0.5);
        }
    }
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(context);
        bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (stbi_write_png_to_func(append, &png, kSize, kSize, 4, pixels.data(), kSize * 4) == 0)
    {
        fprintf(stderr, "splash_logo: could not encode the image\n");
        return 1;
    }
    const bool written = EmbedWriter::Write(argumentValues[1], "mgImplementation", "theMapleGroveLogoSourceData",
                                            "theMapleGroveLogoSourceSize", png.data(), png.size());
    return written ? 0 : 1;
}
