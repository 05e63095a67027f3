#pragma once
// Plays one sound through its own OpenAL source. A buffered sound is queued as it is; a streamed OGG Vorbis file
// is decoded half a second at a time into two buffers that take turns. The player has its own pitch, loop points
// and volume, the last multiplied by the global music volume or the global effect volume depending on the kind of
// player, and a volume fade moves on once per fixed simulation step. The audio manager creates, updates and
// retires players.

#include "maple_grove/core/mg_defines.hpp"

#include <memory>

namespace mgImplementation
{
class AudioData;
struct StreamingAudioData;

class AudioPlayer : public MapleGrove::Core::Noncopyable
{
public:
    // The identifier is the channel number the manager gives out (never 0).
    explicit AudioPlayer(const MapleGrove::uint32& identifier);
    ~AudioPlayer();

    MapleGrove::uint32 GetChannel() const { return mIdentifier; }

    // Starts a sound on a fresh player.
    void PlayAudio(std::shared_ptr<AudioData> audioData, bool looping);

    // Plays or resumes; ignored once the player has let go of its sound.
    void Play(bool looping);
    void Pause();
    // Stops and lets go of the sound: the player is complete from then on.
    void Stop();
    // A buffered sound ends at the end of its current pass, a stream at the end of the file.
    void StopLooping();

    float GetPitch() const;
    void SetPitch(float pitch);
    // The player's own volume, before the global modifier.
    float GetVolume() const { return mVolume; }
    // The source's gain divided by the modifier.
    float GetActualVolume() const;
    // Sets the volume (0..1) and ends any fade there.
    void SetVolume(float volume);
    // The global music volume for a music player, the global effect volume otherwise.
    float GetVolumeModifier() const;
    void FadeVolumeTo(float target, const MapleGrove::uint32& milliseconds);
    void SetLoopPoints(MapleGrove::uint32 startSample, MapleGrove::uint32 endSample);

    // A music player is scaled by the global music volume; the gain follows at once.
    void SetMusic(bool music);
    bool IsMusic() const { return mMusic; }
    bool IsLooping() const { return mLooping; }

    // Once per fixed step: advances the fade and refills or retires processed buffers.
    void Update();
    // Stopped, or nothing queued and not looping. A paused player is not complete.
    bool IsComplete() const;
    const MapleGrove::uint32& GetIdentifier() const { return mIdentifier; }
    MapleGrove::uint32 GetMemoryUsage() const;

    // The OpenAL gain of the source: volume times modifier.
    float GetGain() const;
    // For a stream, the sample the decoder delivers next; 0 for a buffered sound.
    MapleGrove::uint32 GetStreamPosition() const;

private:
    void FillStreamData();
    void ApplyGain(float volume);

    std::shared_ptr<AudioData> mAudioData;
    std::unique_ptr<StreamingAudioData> mStreamingData;
    MapleGrove::uint32 mIdentifier;
    MapleGrove::uint32 mSource = 0;
    MapleGrove::uint32 mFadeDuration = 0;
    MapleGrove::uint32 mFadeRemaining = 0;
    float mFadeTargetVolume = 1.0f;
    float mFadeStartVolume = 1.0f;
    float mVolume = 1.0f;
    MapleGrove::uint32 mLoopStart = 0;
    MapleGrove::uint32 mLoopEnd = 0;
    bool mMusic = false;
    bool mLooping = false;
};
} // namespace mgImplementation
