#pragma once
// A picture the game saved of its window, read back to check what a player sees by pixel. Points are given in
// the 1920 x 1080 interface, which a window of 16:9 shows whole, scaled to its height.

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace GameTestSupport
{
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

inline std::string ToString(Rgb const& colour)
{
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " + std::to_string(colour.b) + ")";
}

// The largest difference of the three channels.
inline int Difference(Rgb const& a, Rgb const& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// How far apart two colours read to the eye: 1 for the same luminance, 21 for black on white; 4.5 is what
// small text needs to be read comfortably.
inline double ContrastRatio(Rgb const& a, Rgb const& b)
{
    const auto luminance = [](Rgb const& c)
    {
        const auto linear = [](int channel)
        {
            const double v = channel / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class WindowPicture
{
public:
    explicit WindowPicture(std::string const& file)
    {
        int channels = 0;
        if (unsigned char* pixels = stbi_load(file.c_str(), &mWidth, &mHeight, &channels, 3))
        {
            mPixels.assign(pixels, pixels + size_t(mWidth) * size_t(mHeight) * 3);
            stbi_image_free(pixels);
        }
    }

    bool IsLoaded() const { return !mPixels.empty(); }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Window pixels per interface pixel.
    double Scale() const { return mHeight / 1080.0; }
    // The window pixel of an interface coordinate.
    int ToWindow(double interface) const { return int(std::floor(interface * Scale())); }

    // The colour at a window pixel; black outside the picture.
    Rgb At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        {
            return Rgb{};
        }
        const size_t at = (size_t(y) * size_t(mWidth) + size_t(x)) * 3;
        return Rgb{mPixels[at], mPixels[at + 1], mPixels[at + 2]};
    }
    // The colour at an interface point.
    Rgb AtInterface(double x, double y) const { return At(ToWindow(x), ToWindow(y)); }

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<unsigned char> mPixels;
};
} // namespace GameTestSupport
