/*
 * Advances an Animation through the key frames of borrowed AnimationData and copies the section
 * transforms of the frame it reaches into a borrowed Mesh. Update compares accumulated time
 * against the next key time, and SetCurrentFrame jumps straight to a frame. Both end in
 * SetMeshTransformsTo, which writes section s of the data to section s of the mesh.
 */
#include "ofe/ofe_animation.hpp"

#include "maple_grove/core/mg_defines.hpp"
#include "ofe/ofe_mesh.hpp"

namespace OrchidForge
{
using MapleGrove::Core::TriggerError;

namespace
{
constexpr char kBlendingUnavailable[] = "ofeError: The change to Mesh handling broke this.";
} // namespace

Animation::Animation(AnimationData const& data, Mesh& mesh) : mData(data), mMesh(mesh) {}

void Animation::Update(float deltaTime)
{
    const size_t frameCount = mData.GetFrameCount();
    // With no frames, nothing is moved or reported.
    if (frameCount == 0)
    {
        return;
    }
    if (mCurrentFrame + 1 < frameCount)
    {
        mCurrentTime += deltaTime;
        // Example with key times 0 and 1, at frame 0 and time 0: Update(0.4) gives 0.4, which is
        // not past 1, so it is reported and no transform is written. Update(0.7) then gives 1.1,
        // which moves to frame 1 and snaps the time to 1.
        if (mCurrentTime > mData.GetKeyframeTime(mCurrentFrame + 1))
        {
            ++mCurrentFrame;
            // Reaching a frame that is not the last would need blending toward the next one, so it
            // is reported and no transforms are written.
            if (mCurrentFrame + 1 < frameCount)
            {
                TriggerError(__FILE__, __LINE__, kBlendingUnavailable);
                return;
            }
            mCurrentTime = mData.GetKeyframeTime(mCurrentFrame);
            SetMeshTransformsTo(mCurrentFrame);
            return;
        }
        TriggerError(__FILE__, __LINE__, kBlendingUnavailable);
        return;
    }
    // On the last frame, the next Update wraps to frame 0 at its key time, and that update's
    // deltaTime is dropped.
    mCurrentFrame = 0;
    mCurrentTime = mData.GetKeyframeTime(0);
    SetMeshTransformsTo(0);
}

size_t Animation::GetFrameCount() const
{
    return mData.GetFrameCount();
}

void Animation::SetCurrentFrame(size_t const& frame)
{
    // An out-of-range frame is reported and leaves the frame, the time and the mesh unchanged.
    if (frame >= mData.GetFrameCount())
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: Frame %zu is past the %zu key frames.", frame,
                     mData.GetFrameCount());
        return;
    }
    mCurrentFrame = frame;
    mCurrentTime = mData.GetKeyframeTime(frame);
    SetMeshTransformsTo(frame);
}

void Animation::SetMeshTransformsTo(size_t const& frame)
{
    // The data may animate fewer sections than the mesh has; mesh sections past its count keep
    // their transforms.
    if (frame >= mData.GetFrameCount() || mData.GetSectionCount() > mMesh.GetSectionCount())
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeExternalError: Frame %zu of %zu, or %zu animated sections for a mesh of %zu sections.", frame,
                     mData.GetFrameCount(), mData.GetSectionCount(), mMesh.GetSectionCount());
        return;
    }
    for (size_t section = 0; section < mData.GetSectionCount(); ++section)
    {
        mMesh.SetSectionTransform(mData.GetTransformOf(frame, section), section);
    }
}

void Animation::TweenMeshTransforms(float, size_t const&, size_t const&)
{
    TriggerError(__FILE__, __LINE__, kBlendingUnavailable);
}
} // namespace OrchidForge
