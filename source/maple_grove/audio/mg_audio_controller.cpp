/*
 * Implements the controller's calls by looking up the player again on each call through
 * GetAudioChannel with the stored channel and handle, then forwarding to it. When no player is
 * found, setters do nothing, getters return 0, IsComplete returns true, and Play alone acts by
 * starting the sound anew through the audio manager.
 */
#include "maple_grove/audio/mg_audio_controller.hpp"

#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_player.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <algorithm>

namespace MapleGrove::Audio
{
using mgImplementation::GetAudioChannel;

AudioController::AudioController(const AudioHandle& audioHandle) : mAudioHandle(audioHandle) {}

AudioController::AudioController(const AudioHandle& audioHandle, const uint32& channel)
    : mAudioHandle(audioHandle), mChannel(channel)
{
}

void AudioController::Play(bool looping)
{
    // Resuming an existing player keeps its channel, so the controller stays unchanged.
    if (const auto player = GetAudioChannel(mChannel, mAudioHandle))
    {
        player->Play(looping);
        return;
    }
    // A default controller has an invalid handle and so stays inert. Otherwise the whole
    // controller, channel included, is replaced by the one PlaySound returns.
    if (mAudioHandle.IsValid())
    {
        *this = theAudioManager.PlaySound(mAudioHandle, looping, false);
    }
}

void AudioController::Pause()
{
    if (const auto player = GetAudioChannel(mChannel, mAudioHandle))
    {
        player->Pause();
    }
}

void AudioController::Stop()
{
    if (const auto player = GetAudioChannel(mChannel, mAudioHandle))
    {
        player->Stop();
    }
}

void AudioController::StopLooping()
{
    if (const auto player = GetAudioChannel(mChannel, mAudioHandle))
    {
        player->StopLooping();
    }
}

float AudioController::GetPitch() const
{
    const auto player = GetAudioChannel(mChannel, mAudioHandle);
    return player ? player->GetPitch() : 0.0f;
}

void AudioController::SetPitch(float pitch)
{
    if (const auto player = GetAudioChannel(mChannel, mAudioHandle))
    {
        player->SetPitch(pitch);
    }
}

float AudioController::GetVolume() const
{
    const auto player = GetAudioChannel(mChannel, mAudioHandle);
    return player ? player->GetVolume() : 0.0f;
}

void AudioController::SetVolume(float volume)
{
    if (const auto player = GetAudioChannel(mChannel, mAudioHandle))
    {
        player->SetVolume(volume);
    }
}

void AudioController::FadeVolumeTo(float target, uint32 milliseconds)
{
    if (const auto player = GetAudioChannel(mChannel, mAudioHandle))
    {
        // Clamping happens here, before the player sees the target: 1.5 becomes 1.0 and -0.2
        // becomes 0.0.
        player->FadeVolumeTo(std::clamp(target, 0.0f, 1.0f), milliseconds);
    }
}

void AudioController::SetLoopPoints(uint32 startSample, uint32 endSample)
{
    // Equal points are accepted, since they mean the whole sound loops.
    mg_error_if(endSample < startSample,
                "mgExternalError: endSample should be greater than startSample, or equal to loop entire audio.");
    if (const auto player = GetAudioChannel(mChannel, mAudioHandle))
    {
        player->SetLoopPoints(startSample, endSample);
    }
}

bool AudioController::IsComplete() const
{
    const auto player = GetAudioChannel(mChannel, mAudioHandle);
    // A missing player counts as complete, so both a finished sound and a controller that never
    // started one read as done.
    return player ? player->IsComplete() : true;
}
} // namespace MapleGrove::Audio
