#pragma once
// Plays key-framed section animations on a mesh by writing the section transforms of whole key frames into it.
// Blending between key frames is not available: an update that would need it is reported. Sections are matched
// by position: section s of the data moves section s of the mesh, whatever their names.

#include "ofe/ofe_animation_data.hpp"

#include <cstddef>

namespace OrchidForge
{
class Mesh;

class Animation
{
public:
    // Time 0, frame 0; the mesh is not touched yet. Both are borrowed and must outlive the animation.
    Animation(AnimationData const& data, Mesh& mesh);

    // Moves to the next key frame once the time passes it, and from the last frame back to the first.
    void Update(float deltaTime);
    size_t GetFrameCount() const;
    void SetCurrentFrame(size_t const& frame);
    void SetMeshTransformsTo(size_t const& frame);
    // Blending is not available; reported.
    void TweenMeshTransforms(float amount, size_t const& fromFrame, size_t const& toFrame);

    size_t GetCurrentFrame() const { return mCurrentFrame; }
    float GetCurrentTime() const { return mCurrentTime; }

private:
    AnimationData const& mData;
    Mesh& mMesh;
    float mCurrentTime = 0.0f;
    size_t mCurrentFrame = 0;
};
} // namespace OrchidForge
