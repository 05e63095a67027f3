#pragma once
// Sound files: 16-bit mono WAVE for effects (exact loops, no decoding cost) and OGG Vorbis for the streamed music.

#include "synth.hpp"

#include <string>
#include <vector>

namespace Content
{
std::vector<unsigned char> EncodeWave(Samples const& samples, int rate);

// Vorbis at the given quality (-0.1 to 1) with a fixed stream serial number, so equal samples give equal bytes.
// Empty when the encoder refuses.
std::vector<unsigned char> EncodeOgg(Samples const& samples, int rate, float quality);
} // namespace Content
