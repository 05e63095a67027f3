/*
 * Plays one sound on one OpenAL source. A buffered sound has its single buffer queued. A streamed
 * OGG Vorbis sound is decoded half a second at a time into two buffers that take turns. PlayAudio
 * attaches the sound and starts it; the manager then calls Update once per step, which moves any
 * fade forward and refills or retires finished buffers, and it drops the player once IsComplete
 * says so. The gain OpenAL hears is always the player's volume times the global music or effect
 * volume, and the OpenAL context must be current for every call.
 */
#include "maple_grove/audio/implementation/mgi_audio_player.hpp"

#include "maple_grove/audio/implementation/mgi_audio_data.hpp"
#include "maple_grove/audio/implementation/mgi_audio_manager_data.hpp"
#include "maple_grove/audio/implementation/mgi_openal.hpp"
#include "maple_grove/audio/implementation/mgi_vorbis_decoder.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_game_timer.hpp"

#include <algorithm>
#include <cstring>

namespace mgImplementation
{
using MapleGrove::uint32;
using MapleGrove::uint8;
using MapleGrove::Core::Debug::Log;
using MapleGrove::Core::Error::TriggerError;

// Streaming state, built by the first FillStreamData call. bufferIndex names the buffer to fill
// next, which must also be the next one OpenAL finishes, because the two buffers alternate.
struct StreamingAudioData
{
    std::unique_ptr<VorbisDecoder> decoder;
    std::unique_ptr<unsigned char[]> block;
    // With 44100 Hz stereo 16-bit data, framesPerBlock is 22050 and blockSize is 88200 bytes.
    uint32 framesPerBlock = 0;
    uint32 blockSize = 0;
    ALuint buffers[2] = {0, 0};
    uint32 bufferIndex = 0;
    // The sample the decoder delivers next, counted as samples are handed out.
    uint32 position = 0;
};

namespace
{
// FillData counts decoded bytes at two per sample because the decoder writes 16-bit shorts.
constexpr uint32 kBytesPerSample = 2;
// How many reads FillData tries, seeking back between them, before it reports an error and returns
// nothing.
constexpr uint8 kDecodeAttempts = 5;

// A target of 0, or one the decoder cannot reach, sends the stream to its first sample; only a
// failed non-zero target is logged.
void SeekStream(StreamingAudioData& stream, const AudioData& audioData, uint32 target)
{
    if (target != 0 && stream.decoder->Seek(target))
    {
        stream.position = target;
        return;
    }
    if (target != 0)
    {
        Log("mgDataWarning: Loop start %u lies past the end of \"%s\"; looping from the start.\n", target,
            audioData.GetFileName().c_str());
    }
    stream.decoder->Seek(0);
    stream.position = 0;
}

// Decodes up to framesWanted frames into the block and returns the bytes decoded. With loop points, a block
// that reaches the loop end stops there and the decoder goes back to the loop start for the next block.
uint32 FillData(StreamingAudioData& stream, const AudioData& audioData, unsigned char* block, uint32 framesWanted,
                bool looping, uint32 loopStart, uint32 loopEnd, uint8 attempts)
{
    if (framesWanted == 0)
    {
        return 0;
    }
    // Equal loop points mean there are none, so a looping stream then wraps at the end of the file
    // back to sample 0.
    const bool loopPoints = looping && loopStart != loopEnd;
    const uint32 seekTarget = loopStart != loopEnd ? loopStart : 0;
    const uint32 channels = audioData.GetNumberOfChannels();

    for (uint8 attempt = 0; attempt < attempts; ++attempt)
    {
        uint32 frames = framesWanted;
        bool reachedLoopEnd = false;
        // Example: loop points 1000 to 50000, position 40000, 22050 frames wanted; only 10000
        // frames are read, reachedLoopEnd is true, position becomes 50000 and the decoder seeks
        // back to 1000. A position already past the loop end reads whole blocks until the file
        // runs out.
        if (loopPoints && stream.position < loopEnd)
        {
            frames = std::min(loopEnd - stream.position, framesWanted);
            reachedLoopEnd = loopEnd - stream.position <= framesWanted;
        }

        const uint32 got = stream.decoder->Read(reinterpret_cast<short*>(block), frames);
        if (got > 0)
        {
            stream.position += got;
            // A read shorter than requested is taken as the end of the file, so a looping stream
            // wraps there as well.
            if (looping && (reachedLoopEnd || got < framesWanted))
            {
                SeekStream(stream, audioData, seekTarget);
            }
            return got * channels * kBytesPerSample;
        }
        // A stream that is not looping ends here; FillStreamData then queues nothing and the
        // source plays out what it has.
        if (!looping)
        {
            return 0;
        }
        // A looping stream that read nothing seeks back and tries again.
        SeekStream(stream, audioData, seekTarget);
    }
    TriggerError(__FILE__, __LINE__, "mgInternalError: Streaming Audio, perhaps buffer size is too large?");
    return 0;
}
} // namespace

AudioPlayer::AudioPlayer(const uint32& identifier) : mIdentifier(identifier)
{
    ALuint source = 0;
    mgi_al_checked(alGenSources(1, &source));
    mSource = source;
    // Relative to the listener and placed just beside it, so distance rolloff has no audible
    // effect.
    mgi_al_checked(alSourcei(mSource, AL_SOURCE_RELATIVE, 1));
    mgi_al_checked(alSourcei(mSource, AL_ROLLOFF_FACTOR, 1));
    mgi_al_checked(alSourcef(mSource, AL_REFERENCE_DISTANCE, 100.0f));
    mgi_al_checked(alSourcef(mSource, AL_MAX_DISTANCE, 110.0f));
    mgi_al_checked(alSourcef(mSource, AL_PITCH, 1.0f));
    mgi_al_checked(alSourcef(mSource, AL_GAIN, GetGlobalEffectVolume()));
    mgi_al_checked(alSource3f(mSource, AL_POSITION, 0.0f, 0.1f, 0.0f));
    mgi_al_checked(alSource3f(mSource, AL_VELOCITY, 0.0f, 0.0f, 0.0f));
}

AudioPlayer::~AudioPlayer()
{
    // The source goes first: buffers still attached to it could not be deleted.
    const ALuint source = mSource;
    mgi_al_checked(alSourceStop(source));
    mgi_al_checked(alDeleteSources(1, &source));
    if (mStreamingData)
    {
        mgi_al_checked(alDeleteBuffers(2, mStreamingData->buffers));
    }
    mStreamingData.reset();
    mAudioData.reset();
}

void AudioPlayer::PlayAudio(std::shared_ptr<AudioData> audioData, bool looping)
{
    // One sound at a time: Stop clears the sound, and only after that can another be attached.
    if (mAudioData)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: This player already has valid audio data.");
        return;
    }
    if (!audioData || !audioData->IsLoaded())
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected valid AudioData in this AudioPlayer.");
        return;
    }
    mAudioData = std::move(audioData);
    // Rewinding and detaching any buffer leaves the queue empty before the new buffers go in.
    mgi_al_checked(alSourceRewind(mSource));
    mgi_al_checked(alSourcei(mSource, AL_BUFFER, 0));
    mLooping = looping;

    if (mAudioData->IsStreaming())
    {
        // Queues the first two blocks before Play starts the source.
        FillStreamData();
    }
    else
    {
        const ALuint buffer = mAudioData->GetAudioBuffer();
        mgi_al_checked(alSourceQueueBuffers(mSource, 1, &buffer));
    }
    Play(looping);
}

void AudioPlayer::Play(bool looping)
{
    if (!mAudioData)
    {
        return;
    }
    mLooping = looping;
    // A stream repeats by decoding from its loop start, never through OpenAL.
    mgi_al_checked(alSourcei(mSource, AL_LOOPING, (looping && !mAudioData->IsStreaming()) ? AL_TRUE : AL_FALSE));
    mgi_al_checked(alSourcePlay(mSource));
}

void AudioPlayer::Pause()
{
    mgi_al_checked(alSourcePause(mSource));
}

// Once the source stops, every queued buffer counts as processed, so the loop empties the whole
// queue; without a sound the player then reads as complete.
void AudioPlayer::Stop()
{
    mgi_al_checked(alSourceStop(mSource));
    ALint processed = 0;
    mgi_al_checked(alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed));
    for (ALint index = 0; index < processed; ++index)
    {
        ALuint buffer = 0;
        mgi_al_checked(alSourceUnqueueBuffers(mSource, 1, &buffer));
    }
    mAudioData.reset();
}

void AudioPlayer::StopLooping()
{
    mgi_al_checked(alSourcei(mSource, AL_LOOPING, AL_FALSE));
    mLooping = false;
}

float AudioPlayer::GetPitch() const
{
    ALfloat pitch = 1.0f;
    mgi_al_checked(alGetSourcef(mSource, AL_PITCH, &pitch));
    return pitch;
}

void AudioPlayer::SetPitch(float pitch)
{
    if (pitch < 0.0f)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Expected pitch to remain a positive value.");
        pitch = 0.0f;
    }
    mgi_al_checked(alSourcef(mSource, AL_PITCH, pitch));
}

// Reads the applied gain back and divides out the global modifier, so a fade shows its current
// level: gain 0.3 with a modifier of 0.5 gives 0.6. A zero modifier falls back to the stored
// volume.
float AudioPlayer::GetActualVolume() const
{
    const float modifier = GetVolumeModifier();
    return modifier > 0.0f ? GetGain() / modifier : mVolume;
}

void AudioPlayer::SetVolume(float volume)
{
    if (volume < 0.0f || volume > 1.0f)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Expected volume to remain within range: (0.0f <= volume <= 1.0f).");
        volume = std::clamp(volume, 0.0f, 1.0f);
    }
    // Setting a volume cancels any running fade.
    ApplyGain(volume);
    mFadeDuration = 0;
    mFadeRemaining = 0;
    mFadeTargetVolume = volume;
    mFadeStartVolume = volume;
    mVolume = volume;
}

float AudioPlayer::GetVolumeModifier() const
{
    return mMusic ? GetGlobalMusicVolume() : GetGlobalEffectVolume();
}

void AudioPlayer::FadeVolumeTo(float target, const uint32& milliseconds)
{
    // The target is not range checked here; Update clamps each faded value.
    mFadeDuration = milliseconds;
    mFadeRemaining = milliseconds;
    mFadeTargetVolume = target;
    mFadeStartVolume = mVolume;
}

// Loop points are frame positions, and equal values mean none. FillData reads them when it fills
// the next block, so a change is heard about a block later.
void AudioPlayer::SetLoopPoints(uint32 startSample, uint32 endSample)
{
    mLoopStart = startSample;
    mLoopEnd = endSample;
}

void AudioPlayer::SetMusic(bool music)
{
    mMusic = music;
    ApplyGain(mVolume);
}

void AudioPlayer::Update()
{
    // Linear fade: with a duration of 100 ms, a 10 ms step, start 1.0 and target 0, the first step
    // leaves 90 ms and gives volume 0.9. The last step calls SetVolume, so the fade ends exactly
    // on its target.
    if (mFadeDuration != 0)
    {
        const uint32 step = mgiAudioMillisecondsPerStep;
        if (mFadeRemaining > step)
        {
            mFadeRemaining -= step;
            const float progress = 1.0f - static_cast<float>(mFadeRemaining) / static_cast<float>(mFadeDuration);
            mVolume = mFadeStartVolume + progress * (mFadeTargetVolume - mFadeStartVolume);
            if (mVolume < 0.0f || mVolume > 1.0f)
            {
                TriggerError(__FILE__, __LINE__,
                             "mgInternalError: Expected volume to remain within range: (0.0f <= volume <= 1.0f).");
                mVolume = std::clamp(mVolume, 0.0f, 1.0f);
            }
            ApplyGain(mVolume);
        }
        else
        {
            mFadeDuration = 0;
            mFadeRemaining = 0;
            SetVolume(mFadeTargetVolume);
        }
    }

    if (!mAudioData)
    {
        return;
    }

    ALint processed = 0;
    mgi_al_checked(alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed));
    // A streamed sound refills each processed buffer. A buffered sound that does not loop has
    // finished its only buffer, so it lets go of the sound, which also ends the loop. A looping
    // buffered sound is left alone.
    for (ALint index = 0; index < processed && mAudioData; ++index)
    {
        if (mAudioData->IsStreaming())
        {
            ALuint buffer = 0;
            mgi_al_checked(alSourceUnqueueBuffers(mSource, 1, &buffer));
            // The buffers alternate, so the one just unqueued must be the one FillStreamData
            // writes next.
            MapleGrove::Core::Error::TriggerErrorIf(
                buffer != mStreamingData->buffers[mStreamingData->bufferIndex], __FILE__, __LINE__,
                "mgInternalError: Buffers out of sync, modifying buffer that is being processed.");
            FillStreamData();
        }
        else if (!mLooping)
        {
            ALuint buffer = 0;
            mgi_al_checked(alSourceUnqueueBuffers(mSource, 1, &buffer));
            mAudioData.reset();
        }
    }

    if (processed > 1)
    {
        Log("mgInternalWarning: Both buffers removed on same update.\n");
        // The stream ran dry before this step refilled it. Start it again, but only when there is something left
        // to play: a finished stream queues nothing and must be allowed to end.
        ALint state = AL_STOPPED;
        ALint queued = 0;
        mgi_al_checked(alGetSourcei(mSource, AL_SOURCE_STATE, &state));
        mgi_al_checked(alGetSourcei(mSource, AL_BUFFERS_QUEUED, &queued));
        if (state == AL_STOPPED && queued > 0)
        {
            mgi_al_checked(alSourcePlay(mSource));
        }
    }
}

// A paused source is not complete. A stopped source is always complete, as is a source with
// nothing queued that is not looping.
bool AudioPlayer::IsComplete() const
{
    ALint state = AL_INITIAL;
    ALint queued = 0;
    mgi_al_checked(alGetSourcei(mSource, AL_SOURCE_STATE, &state));
    mgi_al_checked(alGetSourcei(mSource, AL_BUFFERS_QUEUED, &queued));
    return state == AL_STOPPED || (queued == 0 && !mLooping);
}

uint32 AudioPlayer::GetMemoryUsage() const
{
    // A buffered player counts a fixed amount; a streamed one grows with its block size, so
    // 88200-byte blocks give 264712.
    return mStreamingData ? 3 * mStreamingData->blockSize + 112 : 64;
}

float AudioPlayer::GetGain() const
{
    ALfloat gain = 0.0f;
    mgi_al_checked(alGetSourcef(mSource, AL_GAIN, &gain));
    return gain;
}

uint32 AudioPlayer::GetStreamPosition() const
{
    return mStreamingData ? mStreamingData->position : 0;
}

void AudioPlayer::ApplyGain(float volume)
{
    // Volume 0.8 with a global modifier of 0.5 sets a gain of 0.4.
    mgi_al_checked(alSourcef(mSource, AL_GAIN, volume * GetVolumeModifier()));
}

void AudioPlayer::FillStreamData()
{
    if (!mAudioData)
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected valid AudioData in this AudioPlayer.");
        return;
    }
    if (!mAudioData->IsStreaming())
    {
        TriggerError(__FILE__, __LINE__, "mgInternalError: Expected AudioData to be for a streaming audio.");
        return;
    }

    // After the first call, each call refills the one buffer Update has just unqueued.
    int blocksToFill = 1;
    if (!mStreamingData)
    {
        auto stream = std::make_unique<StreamingAudioData>();
        stream->decoder = std::make_unique<VorbisDecoder>(mAudioData->GetFileName());
        // The file may have changed since it was described: a block sized for another layout would overflow.
        if (!stream->decoder->IsOpen() || stream->decoder->GetChannels() != mAudioData->GetNumberOfChannels() ||
            stream->decoder->GetSampleRate() != mAudioData->GetSampleRate())
        {
            // Nothing gets queued, so the player completes instead of playing silence forever.
            TriggerError(__FILE__, __LINE__, "mgDataError: Was unable to open streaming audio file \"%s\".",
                         mAudioData->GetFileName().c_str());
            return;
        }
        // The block is sized from the format described in the sound's data, which the checks above
        // compare with the file as it is now.
        const uint32 bytesPerSample = mAudioData->GetBitsPerSample() == 8 ? 1 : 2;
        stream->framesPerBlock = mAudioData->GetSampleRate() / 2;
        stream->blockSize = stream->framesPerBlock * mAudioData->GetNumberOfChannels() * bytesPerSample;
        // The block starts zero-filled.
        stream->block.reset(new unsigned char[stream->blockSize]());
        mgi_al_checked(alGenBuffers(2, stream->buffers));
        mStreamingData = std::move(stream);
        // A stream starts with two blocks queued: one second of sound.
        blocksToFill = 2;
    }

    StreamingAudioData& stream = *mStreamingData;
    for (int block = 0; block < blocksToFill; ++block)
    {
        const uint32 bytes = FillData(stream, *mAudioData, stream.block.get(), stream.framesPerBlock, mLooping,
                                      mLoopStart, mLoopEnd, kDecodeAttempts);
        const ALuint buffer = stream.buffers[stream.bufferIndex];
        // An empty block is not queued: once the decoder is exhausted the source plays out what it has and stops.
        if (bytes > 0)
        {
            mgi_al_checked(alBufferData(buffer, mAudioData->GetFormat(), stream.block.get(),
                                        static_cast<ALsizei>(bytes),
                                        static_cast<ALsizei>(mAudioData->GetSampleRate())));
            mgi_al_checked(alSourceQueueBuffers(mSource, 1, &buffer));
        }
        // The index flips after every block, queued or not, so the two buffers keep taking turns.
        stream.bufferIndex = 1 - stream.bufferIndex;
        std::memset(stream.block.get(), 0, stream.blockSize);
    }
}
} // namespace mgImplementation
