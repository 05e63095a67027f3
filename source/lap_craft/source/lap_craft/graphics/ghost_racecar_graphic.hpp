#pragma once
// The player's ghost: a sparse recording of the car's path as key frames, written to and read from ghost files.
// On playback a see-through car mesh retraces the recording, one fixed step at a time alongside the race.
//
// A key frame holds the car's position and three angles packed into 16 bits each; one is recorded every
// interval + 1 steps and playback interpolates between them (spherically for the rotation). The race records
// and advances the ghost once per fixed step: RecordStep, then Simulate.
//
// The files are read and written by lap_craft/ghost_file, which refuses any file that is not a whole ghost of
// finite positions; a save goes to a temporary file renamed over the old one, so a failed save never leaves a
// truncated ghost behind.

#include "lap_craft/ghost_file.hpp"
#include "ofe/ofe_graphic.hpp"

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/math/mg_matrix.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace LapCraft
{
class RacecarInterface;
} // namespace LapCraft

namespace Core::Utilities
{
class StagedFile;
} // namespace Core::Utilities

namespace LapCraft::Graphics
{
class GhostRacecarGraphic
{
public:
    using TinyKeyFrame = LapCraft::GhostKeyFrame;

    static constexpr std::size_t kHeaderSize = kGhostHeaderSize;
    static constexpr std::size_t kKeyFrameSize = kGhostKeyFrameSize;

    // The mesh drawn for playback; a key frame every interval + 1 steps (the race uses 3).
    GhostRacecarGraphic(std::string const& meshFile, int interval);
    ~GhostRacecarGraphic();
    GhostRacecarGraphic(GhostRacecarGraphic const&) = delete;
    GhostRacecarGraphic& operator=(GhostRacecarGraphic const&) = delete;

    void RecordStep(RacecarInterface const& car);
    // Records the first call, then every interval + 1-th.
    void RecordStep(MapleGrove::Math::Matrix4 const& transform);
    // The next RecordStep records at once.
    void ClearRecording();
    // False, with the reason logged, when nothing is recorded, a recorded position is not finite (a car thrown
    // into NaN by the physics) or the file cannot be written whole.
    bool SaveRecording(std::string const& path) const;
    // As SaveRecording, but the ghost waits complete on the disk, under a temporary name (with the note in it),
    // until the caller commits it: a new best's ghost lands only once the profile that names the best is saved.
    bool StageRecording(std::string const& path, ::Core::Utilities::StagedFile& staged,
                        std::string const& note = std::string()) const;
    // Plays back what is recorded, from its start, as if it had been saved and loaded.
    void PlayRecording();
    // Replaces the playback with the file's key frames and rewinds; a file that cannot be read or is not a
    // whole ghost is logged and leaves no playback.
    bool LoadRecording(std::string const& path);

    // One fixed step of playback.
    void Simulate();
    // Rewinds and hides the mesh until the next step places it; the key frames stay.
    void RestartPlayback();
    void ClearPlayback();

    // Takes effect at the next playback step that places the mesh.
    void SetVisible(bool visible) { mIsVisible = visible; }
    bool IsVisible() const { return mIsVisible; }

    // The program the mesh is drawn with, as a program of its own: the one the scene's main pass binds for its lit
    // graphics. A shadow pass leaves out every graphic with a program of its own, so the ghost then casts no shadow,
    // on the world or on itself, while the main pass draws it as any translucent graphic. The engine's shadows are
    // depths: a caster darkens what lies behind it wholly or not at all, never by its opacity, and a translucent car
    // reads better without a shadow than with one as dark as the solid car's. The invalid handle, the default, draws
    // it with the pass's program, casting as any other graphic.
    void SetShader(OrchidForge::ShaderHandle const& shader) { mGraphic.SetShader(shader); }

    // The render queue draws the mesh: nothing to do here.
    void Update(float) {}
    void Render() const {}

    std::vector<TinyKeyFrame> const& GetRecordedKeyFrames() const { return mRecordedKeyFrames; }
    std::vector<TinyKeyFrame> const& GetPlaybackKeyFrames() const { return mPlaybackKeyFrames; }
    OrchidForge::Graphic const& GetGraphic() const { return mGraphic; }

    static TinyKeyFrame KeyFrameFromTransform(MapleGrove::Math::Matrix4 const& transform);
    static MapleGrove::Math::Matrix4 TransformFromKeyFrame(TinyKeyFrame const& keyFrame);
    // Position along the straight line, rotation along the shorter arc; t runs from 0 (a) to 1 (b).
    static MapleGrove::Math::Matrix4 InterpolateKeyFrames(TinyKeyFrame const& a, TinyKeyFrame const& b, float t);

private:
    void Show(MapleGrove::Math::Matrix4 const& transform);

    OrchidForge::Graphic mGraphic;
    std::vector<TinyKeyFrame> mRecordedKeyFrames;
    std::vector<TinyKeyFrame> mPlaybackKeyFrames;
    std::size_t mPlaybackIndex = 0;
    int mRecordCountdown = 0;
    int mPlaybackCountdown = 0;
    int mKeyFramePeriod;
    bool mIsVisible = true;
};

using LapCraft::DecodeGhost;
using LapCraft::EncodeGhost;
} // namespace LapCraft::Graphics
