#pragma once
// The framework's built-in jingle: a complete RIFF WAVE file (PCM, mono, 44,100 Hz, 16 bits) built into the
// program by the jingle generator at build time. Its "fmt " chunk directly follows the RIFF header and its
// "data" chunk directly follows "fmt ", as a sound built from memory requires.

#include <cstddef>

namespace mgImplementation
{
extern const unsigned char theMapleGroveJingleSourceData[];
extern const size_t theMapleGroveJingleSourceSize;
} // namespace mgImplementation
