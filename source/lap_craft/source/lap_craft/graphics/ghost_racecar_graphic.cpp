/*
 * Records a car's pose as packed key frames and replays them on a tinted copy of the car mesh, one
 * fixed step per call. RecordStep and Simulate each count down the same mKeyFramePeriod, so
 * playback moves through one key frame in the same number of steps that recording took to make it.
 * A matrix becomes a quaternion and then three packed angles; playback unpacks the angles into a
 * quaternion and blends neighbouring key frames with Slerp. Saving checks and encodes
 * mRecordedKeyFrames through a StagedFile, while loading and PlayRecording fill
 * mPlaybackKeyFrames.
 */
#include "lap_craft/graphics/ghost_racecar_graphic.hpp"

#include "lap_craft/racecar_interface.hpp"

#include "core/utilities.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "ofe/ofe_material.hpp"

#include <cmath>

using MapleGrove::int16;
using MapleGrove::Math::Matrix4;

namespace LapCraft::Graphics
{
namespace
{
using TinyKeyFrame = GhostRacecarGraphic::TinyKeyFrame;

constexpr float kTolerance = 0.00001f;
constexpr float kFullTurn = 6.2831855f;
// A full turn maps to this many packed units, so the half turn either way that atan2 returns
// reaches only about 16384 and fits an int16.
constexpr float kPackedTurn = 32767.0f;

// Defaults to the identity rotation, which Normalized also returns when it cannot scale a
// quaternion.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

float Dot(Quaternion const& a, Quaternion const& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion Normalized(Quaternion const& q)
{
    const float length = std::sqrt(Dot(q, q));
    // A tiny length and a NaN length both fail this test, so a degenerate quaternion becomes the
    // identity instead of being divided by almost nothing.
    if (!(length > kTolerance))
    {
        return Quaternion();
    }
    return Quaternion{q.x / length, q.y / length, q.z / length, q.w / length};
}

// Truncated towards zero; an angle that is not a number packs as 0.
int16 PackAngle(float radians)
{
    if (std::isnan(radians))
    {
        return 0;
    }
    // Example: a quarter turn of 1.5708 rad gives 0.25 × 32767 = 8191.75, stored as 8191, which
    // unpacks to about 1.5706 rad.
    const float packed = std::trunc(radians / kFullTurn * kPackedTurn);
    // Angles lie within a half turn either way; the clamp only keeps a wild one defined.
    return static_cast<int16>(std::fmax(-32768.0f, std::fmin(32767.0f, packed)));
}

float UnpackAngle(int16 packed)
{
    return packed / kPackedTurn * kFullTurn;
}

// Builds the rotation from the half angles of heading, attitude and bank, the counterpart of the
// angle extraction in KeyFrameFromTransform.
Quaternion QuaternionFromKeyFrame(TinyKeyFrame const& keyFrame)
{
    const float h = UnpackAngle(keyFrame.heading) / 2;
    const float a = UnpackAngle(keyFrame.attitude) / 2;
    const float b = UnpackAngle(keyFrame.bank) / 2;
    const float c1 = std::cos(h), s1 = std::sin(h);
    const float c2 = std::cos(a), s2 = std::sin(a);
    const float c3 = std::cos(b), s3 = std::sin(b);
    return Normalized(Quaternion{s1 * s2 * c3 + c1 * c2 * s3, s1 * c2 * c3 + c1 * s2 * s3, c1 * s2 * c3 - s1 * c2 * s3,
                                 c1 * c2 * c3 - s1 * s2 * s3});
}

// Only the nine rotation entries and the position are written; the position goes in entries 12 to
// 14, the same ones KeyFrameFromTransform reads back.
Matrix4 TransformFromQuaternion(Quaternion const& q, float x, float y, float z)
{
    Matrix4 transform;
    transform[0] = 1 - 2 * q.y * q.y - 2 * q.z * q.z;
    transform[1] = 2 * q.x * q.y + 2 * q.z * q.w;
    transform[2] = 2 * q.x * q.z - 2 * q.y * q.w;
    transform[4] = 2 * q.x * q.y - 2 * q.z * q.w;
    transform[5] = 1 - 2 * q.x * q.x - 2 * q.z * q.z;
    transform[6] = 2 * q.y * q.z + 2 * q.x * q.w;
    transform[8] = 2 * q.x * q.z + 2 * q.y * q.w;
    transform[9] = 2 * q.y * q.z - 2 * q.x * q.w;
    transform[10] = 1 - 2 * q.x * q.x - 2 * q.y * q.y;
    transform.SetPosition(x, y, z);
    return transform;
}

Quaternion Slerp(Quaternion a, Quaternion const& b, float t)
{
    float d = Dot(a, b);
    // The shorter arc: q and -q are the same rotation.
    if (d < 0)
    {
        a = Quaternion{-a.x, -a.y, -a.z, -a.w};
        d = -d;
    }
    // For almost the same rotation a normalized straight blend is used, since b - a d below would
    // be nearly zero to normalize.
    if (d > 0.995f)
    {
        return Normalized(
            Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    // Rounding can leave d just above 1, where acos gives NaN.
    d = std::fmax(-1.0f, std::fmin(1.0f, d));
    // v is the unit direction from a towards b at right angles to a, so a cos θ + v sin θ stays
    // unit length. Example: d = 0 and t = 0.5 give θ = π/4, weighting a and b by 0.707 each.
    const Quaternion v = Normalized(Quaternion{b.x - a.x * d, b.y - a.y * d, b.z - a.z * d, b.w - a.w * d});
    const float theta = std::acos(d) * t;
    const float c = std::cos(theta), s = std::sin(theta);
    return Quaternion{a.x * c + v.x * s, a.y * c + v.y * s, a.z * c + v.z * s, a.w * c + v.w * s};
}

bool FailedToLoad(std::string const& path, char const* reason)
{
    MapleGrove::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), reason);
    return false;
}
} // namespace

// The period is interval + 1: the race's interval of 3 gives a key frame every 4 steps, and
// playback spends the same 4 steps on each.
GhostRacecarGraphic::GhostRacecarGraphic(std::string const& meshFile, int interval) : mKeyFramePeriod(interval + 1)
{
    mGraphic.SetMesh(meshFile);
    OrchidForge::Material material(MapleGrove::Graphics::Color(MapleGrove::Graphics::kWhite),
                                   MapleGrove::Graphics::InvalidTexture());
    material.SetTintColor(MapleGrove::Graphics::Color(0x40FFFFFFu));
    mGraphic.SetMaterial(OrchidForge::MaterialManager::AddOrReplaceMaterial("ghost_material", material));
}

GhostRacecarGraphic::~GhostRacecarGraphic() = default;

void GhostRacecarGraphic::RecordStep(RacecarInterface const& car)
{
    RecordStep(car.GetTransform());
}

// With a period of 4, calls 1, 5, 9 and so on record, because the countdown is set to 4 and drops
// to 3 on that same call.
void GhostRacecarGraphic::RecordStep(Matrix4 const& transform)
{
    if (mRecordCountdown == 0)
    {
        mRecordedKeyFrames.push_back(KeyFrameFromTransform(transform));
        mRecordCountdown = mKeyFramePeriod;
    }
    --mRecordCountdown;
}

void GhostRacecarGraphic::ClearRecording()
{
    mRecordedKeyFrames.clear();
    // A zero countdown makes the next step record, so a new recording begins with the pose at that
    // step.
    mRecordCountdown = 0;
}

bool GhostRacecarGraphic::SaveRecording(std::string const& path) const
{
    ::Core::Utilities::StagedFile staged;
    if (!StageRecording(path, staged) || !staged.Commit())
    {
        return false;
    }
    MapleGrove::Core::Debug::Log("Saved Ghost: \"%s\"\n\tkeyFrames: %d\n", path.c_str(),
                                 static_cast<int>(mRecordedKeyFrames.size()));
    return true;
}

bool GhostRacecarGraphic::StageRecording(std::string const& path, ::Core::Utilities::StagedFile& staged,
                                         std::string const& note) const
{
    // Both checks come before anything is encoded, so an empty or NaN recording never reaches the
    // disk.
    if (mRecordedKeyFrames.empty())
    {
        MapleGrove::Core::Debug::Log("Failed to save file: \"%s\"\n\tbecause: \"There is no recorded data.\"\n",
                                     path.c_str());
        return false;
    }
    for (TinyKeyFrame const& keyFrame : mRecordedKeyFrames)
    {
        if (!HasFinitePosition(keyFrame))
        {
            MapleGrove::Core::Debug::Log(
                "Failed to save file: \"%s\"\n\tbecause: \"A recorded position is not a finite "
                "number.\"\n",
                path.c_str());
            return false;
        }
    }
    // Any failure is logged there and leaves the old ghost whole.
    return staged.Stage(path, EncodeGhost(mRecordedKeyFrames), note);
}

void GhostRacecarGraphic::PlayRecording()
{
    ClearPlayback();
    // A copy, so the recording can be cleared or extended while its playback runs.
    mPlaybackKeyFrames = mRecordedKeyFrames;
}

bool GhostRacecarGraphic::LoadRecording(std::string const& path)
{
    // Cleared first, so a failed load leaves no playback rather than the previous ghost.
    ClearPlayback();
    std::string reason;
    if (!LoadGhostFile(path, mPlaybackKeyFrames, reason))
    {
        return FailedToLoad(path, reason.c_str());
    }
    MapleGrove::Core::Debug::Log("Loaded Ghost: \"%s\"\n\tkeyFrames: %d\n", path.c_str(),
                                 static_cast<int>(mPlaybackKeyFrames.size()));
    return true;
}

void GhostRacecarGraphic::Show(Matrix4 const& transform)
{
    mGraphic.SetObjectToWorldTransform(transform);
    // Visibility is applied at each placement, so SetVisible and the hiding in RestartPlayback
    // last until the next step that places the mesh.
    mGraphic.SetVisible(mIsVisible);
}

void GhostRacecarGraphic::Simulate()
{
    const std::size_t count = mPlaybackKeyFrames.size();
    // On a zero countdown the next key frame is shown exactly and the index moves past it; once
    // the index passes the last key frame nothing more is shown, and the mesh stays at the last
    // pose.
    if (mPlaybackCountdown == 0)
    {
        if (mPlaybackIndex < count)
        {
            Show(TransformFromKeyFrame(mPlaybackKeyFrames[mPlaybackIndex]));
            ++mPlaybackIndex;
        }
        mPlaybackCountdown = mKeyFramePeriod;
    }
    else if (mPlaybackIndex < count)
    {
        if (mPlaybackIndex == count - 1)
        {
            Show(TransformFromKeyFrame(mPlaybackKeyFrames[mPlaybackIndex]));
        }
        else if (mPlaybackIndex >= 2)
        {
            // t is the share of the period already run. With a period of 4, the step after key
            // frame 1 is shown has a countdown of 3, so it shows t = 0.25 towards key frame 2,
            // then 0.5 and 0.75, and the next zero shows key frame 2 itself.
            const float t = 1.0f - static_cast<float>(mPlaybackCountdown) / static_cast<float>(mKeyFramePeriod);
            Show(InterpolateKeyFrames(mPlaybackKeyFrames[mPlaybackIndex - 1], mPlaybackKeyFrames[mPlaybackIndex], t));
        }
    }
    --mPlaybackCountdown;
}

void GhostRacecarGraphic::RestartPlayback()
{
    mPlaybackIndex = 0;
    mPlaybackCountdown = 0;
    mGraphic.SetVisible(false);
}

void GhostRacecarGraphic::ClearPlayback()
{
    mPlaybackKeyFrames.clear();
    RestartPlayback();
}

TinyKeyFrame GhostRacecarGraphic::KeyFrameFromTransform(Matrix4 const& e)
{
    // The standard trace-based conversion, on the branch whose divisor is largest.
    double t = 0.0;
    Quaternion q;
    auto fill = [&](double tValue, float x, float y, float z, float w)
    {
        const double s = 0.5 / std::sqrt(tValue);
        q = Quaternion{static_cast<float>(x * s), static_cast<float>(y * s), static_cast<float>(z * s),
                       static_cast<float>(w * s)};
    };
    if (e[10] < 0)
    {
        if (e[0] > e[5])
        {
            t = 1.0 + e[0] - e[5] - e[10];
            fill(t, static_cast<float>(t), e[1] + e[4], e[8] + e[2], e[6] - e[9]);
        }
        else
        {
            t = 1.0 - e[0] + e[5] - e[10];
            fill(t, e[1] + e[4], static_cast<float>(t), e[6] + e[9], e[8] - e[2]);
        }
    }
    else if (e[0] < -e[5])
    {
        t = 1.0 - e[0] - e[5] + e[10];
        fill(t, e[8] + e[2], e[6] + e[9], static_cast<float>(t), e[1] - e[4]);
    }
    else
    {
        // Example: the identity matrix lands here with t = 4 and s = 0.25, giving w = 1 and x = y
        // = z = 0, so all three packed angles are 0.
        t = 1.0 + e[0] + e[5] + e[10];
        fill(t, e[6] - e[9], e[8] - e[2], e[1] - e[4], static_cast<float>(t));
    }

    TinyKeyFrame keyFrame;
    // The position is copied unchecked; StageRecording refuses a NaN one when saving.
    keyFrame.x = e[12];
    keyFrame.y = e[13];
    keyFrame.z = e[14];
    keyFrame.heading = PackAngle(std::atan2(2 * q.y * q.w - 2 * q.x * q.z, 1 - 2 * q.y * q.y - 2 * q.z * q.z));
    // asin of a value rounded just past ±1 is NaN, which PackAngle stores as 0.
    keyFrame.attitude = PackAngle(std::asin(2 * q.x * q.y + 2 * q.z * q.w));
    keyFrame.bank = PackAngle(std::atan2(2 * q.x * q.w - 2 * q.y * q.z, 1 - 2 * q.x * q.x - 2 * q.z * q.z));
    return keyFrame;
}

Matrix4 GhostRacecarGraphic::TransformFromKeyFrame(TinyKeyFrame const& keyFrame)
{
    return TransformFromQuaternion(QuaternionFromKeyFrame(keyFrame), keyFrame.x, keyFrame.y, keyFrame.z);
}

Matrix4 GhostRacecarGraphic::InterpolateKeyFrames(TinyKeyFrame const& a, TinyKeyFrame const& b, float t)
{
    const Quaternion q = Normalized(Slerp(QuaternionFromKeyFrame(a), QuaternionFromKeyFrame(b), t));
    // Blended in double: between two finite floats far apart (a ghost file may hold any) the difference
    // overflows a float, and the car would be placed at infinity or NaN.
    auto blend = [t](float from, float to)
    { return static_cast<float>(from + (static_cast<double>(to) - from) * static_cast<double>(t)); };
    return TransformFromQuaternion(q, blend(a.x, b.x), blend(a.y, b.y), blend(a.z, b.z));
}
} // namespace LapCraft::Graphics
