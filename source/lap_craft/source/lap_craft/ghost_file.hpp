#pragma once
// Ghost files: the sparse recording of a car's path that the player's best runs leave on disk and that the
// leaderboard hands out for others to race against.
//
// A little-endian u32 key-frame count N, then N records of 18 bytes (f32 x, y, z, i16 heading, attitude, bank);
// nothing else, so the file is exactly 4 + 18 N bytes. Every file is outside input, a downloaded one above all:
// a file of any other size is refused before anything is allocated for its count, and so is a key frame whose
// position is not a finite number, which playback would place the car at (or blend into) as NaN.

#include "maple_grove/core/mg_defines.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace LapCraft
{
struct GhostKeyFrame
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Rotations about the vertical axis, the pitch-like and the roll-like axis, as packed angles.
    MapleGrove::int16 heading = 0;
    MapleGrove::int16 attitude = 0;
    MapleGrove::int16 bank = 0;
};

constexpr std::size_t kGhostHeaderSize = 4;
constexpr std::size_t kGhostKeyFrameSize = 18;

// Whether all three coordinates of the position are finite.
bool HasFinitePosition(GhostKeyFrame const& keyFrame);

// The bytes of a ghost file.
std::string EncodeGhost(std::vector<GhostKeyFrame> const& keyFrames);
// The key frames of a whole ghost file, or false with the reason (and no key frames) when the bytes are not
// 4 + 18 N long for their count N (nothing is allocated before that holds) or a position is not finite.
bool DecodeGhost(unsigned char const* data, std::size_t size, std::vector<GhostKeyFrame>& keyFrames,
                 std::string& reason);
// The same from a file on disk; a path that cannot be opened or is no regular file is refused with the reason.
bool LoadGhostFile(std::string const& path, std::vector<GhostKeyFrame>& keyFrames, std::string& reason);
} // namespace LapCraft
