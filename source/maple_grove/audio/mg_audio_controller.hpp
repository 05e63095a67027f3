#pragma once
// The game's grip on one playing sound: a small copyable value (sound handle and channel number) that finds its
// player again on every call. Once the sound has ended and its player is gone every call does nothing, except
// Play, which starts the sound again.

#include "maple_grove/audio/mg_audio_handle.hpp"
#include "maple_grove/core/mg_defines.hpp"

namespace MapleGrove::Audio
{
class AudioController
{
public:
    // No sound: every call does nothing.
    AudioController() = default;
    // The sound, not playing yet (channel 0): Play starts it.
    AudioController(const AudioHandle& audioHandle);
    AudioController(const AudioHandle& audioHandle, const uint32& channel);
    AudioController(const AudioController& other) = default;
    AudioController& operator=(const AudioController& other) = default;
    ~AudioController() = default;

    // Resumes the sound's player; when the player is gone, starts the sound again as an effect on a new channel
    // (the controller then refers to that one, or to nothing when no channel is free).
    void Play(bool looping);
    void Pause();
    void Stop();
    // Lets the sound end at its end instead of repeating.
    void StopLooping();

    // 0 without a live player.
    float GetPitch() const;
    void SetPitch(float pitch);
    // The sound's own volume before the global music or effect volume; 0 without a live player.
    float GetVolume() const;
    void SetVolume(float volume);
    // Moves the volume to target (clamped to 0..1) over the given milliseconds of simulation time.
    void FadeVolumeTo(float target, uint32 milliseconds);
    // Loop points in samples, for streamed sounds; equal points loop the whole sound.
    void SetLoopPoints(uint32 startSample, uint32 endSample);
    // True once the sound has ended (or never started).
    bool IsComplete() const;

    const AudioHandle& GetAudioHandle() const { return mAudioHandle; }
    const uint32& GetChannel() const { return mChannel; }

private:
    AudioHandle mAudioHandle;
    uint32 mChannel = 0;
};
} // namespace MapleGrove::Audio
