#pragma once
// Ghost files: the sparse recording of a car's path that the player's best runs leave on disk and that the
// leaderboard hands out for others to race against.
//
// A little-endian u32 key-frame count N, then N records of 18 bytes (f32 x, y, z, i16 heading, attitude, bank);
// nothing else, so the file is exactly 4 + 18 N bytes. Every file is outside input, a downloaded one above all:
// a file of any other size, or larger than the longest race could make, is refused before anything is allocated
// for its count, and so is a key frame whose position is not a finite number, which playback would place the car
// at (or blend into) as NaN.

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

// The race's recorder: one fixed step of 10 ms while the car races (its timer and the recording advance together),
// a key frame at the first step and at every fourth after it, up to and with the step that crosses the finish.
constexpr unsigned int kRaceStepMilliseconds = 10;
constexpr unsigned int kRaceStepsPerGhostKeyFrame = 4;
// A race's time is 32 bits of milliseconds: the race timer stops there and the profile holds no more. That is
// seven weeks of racing, which no player reaches, so it bounds every ghost the race can make.
constexpr unsigned long long kLongestRaceMilliseconds = 0xFFFFFFFFull;

// The fewest and the most key frames the race records in a run of the given time. A time of whole steps gives one
// count; any other time may have been rounded either way by a step.
constexpr unsigned long long FewestGhostKeyFramesOfRun(unsigned long long timeMs)
{
    const unsigned long long steps = timeMs / kRaceStepMilliseconds;
    return (steps + kRaceStepsPerGhostKeyFrame - 1) / kRaceStepsPerGhostKeyFrame;
}
constexpr unsigned long long MostGhostKeyFramesOfRun(unsigned long long timeMs)
{
    const unsigned long long steps = (timeMs + kRaceStepMilliseconds - 1) / kRaceStepMilliseconds;
    return (steps + kRaceStepsPerGhostKeyFrame - 1) / kRaceStepsPerGhostKeyFrame;
}

// No ghost of the race is longer: a larger file is refused before anything of it is read (1,932,735,298 bytes).
constexpr unsigned long long kLargestGhostFileSize =
    kGhostHeaderSize + kGhostKeyFrameSize * MostGhostKeyFramesOfRun(kLongestRaceMilliseconds);

// Whether a ghost of that many key frames can be the race's recording of a run of that time. A ghost of fewer than
// two never is: its one key frame would stand for at most 40 ms, in which no car reaches a finish.
bool IsGhostOfRunTime(unsigned long long keyFrames, unsigned long long timeMs);

// Whether all three coordinates of the position are finite.
bool HasFinitePosition(GhostKeyFrame const& keyFrame);

// The bytes of a ghost file.
std::string EncodeGhost(std::vector<GhostKeyFrame> const& keyFrames);
// The key frames of a whole ghost file, or false with the reason (and no key frames) when the bytes are larger
// than any race's ghost or not 4 + 18 N long for their count N (nothing is allocated before that holds) or a
// position is not finite.
bool DecodeGhost(unsigned char const* data, std::size_t size, std::vector<GhostKeyFrame>& keyFrames,
                 std::string& reason);
// The same from a file on disk; a path that cannot be opened or is no regular file is refused with the reason,
// and so is a file larger than any race's ghost, from its size alone, before any of it is read.
bool LoadGhostFile(std::string const& path, std::vector<GhostKeyFrame>& keyFrames, std::string& reason);
// The same for a ghost that stands for a run of the given time: a key-frame count that the race could not have
// recorded in that time is refused from the file's size and count, before the key frames are read.
bool LoadGhostFileOfRun(std::string const& path, unsigned long long timeMs, std::vector<GhostKeyFrame>& keyFrames,
                        std::string& reason);
} // namespace LapCraft
