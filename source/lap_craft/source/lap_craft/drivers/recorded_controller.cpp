/*
 * Records a controller's raw state frame by frame, saves and loads those frames in the recording
 * file format, and replays them through OnUpdateControls. Recording and playback keep separate
 * frame lists. RecordStep and SaveRecording work on the recorded list, while LoadRecording and
 * OnUpdateControls work on the playback list, so a recording has to be saved and loaded again
 * before it plays. Saving writes a temporary file beside the target and renames it over the
 * target. Loading checks the version and the length before allocating.
 */
#include "lap_craft/drivers/recorded_controller.hpp"

#include "lap_craft/little_endian.hpp"
#include "maple_grove/core/mg_debug.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LapCraft::Controllers
{
using MapleGrove::uint32;
using MapleGrove::uint8;

namespace
{
// Builds the whole file in memory, so the reserve matches the final size exactly; e.g. 3 frames
// give 5 + 3 × 10 = 35 bytes.
std::string EncodeRecording(std::vector<ControlFrame> const& frames)
{
    std::string bytes;
    bytes.reserve(RecordedController::kHeaderSize + frames.size() * RecordedController::kFrameSize);
    bytes.push_back(static_cast<char>(RecordedController::kFileVersion));
    LittleEndian::Append(bytes, static_cast<uint32>(frames.size()), 4);
    for (ControlFrame const& frame : frames)
    {
        LittleEndian::Append(bytes, frame.actionBits, 4);
        LittleEndian::Append(bytes, frame.steering, 2);
        bytes.push_back(static_cast<char>(frame.throttle));
        bytes.push_back(static_cast<char>(frame.brake));
        bytes.push_back(static_cast<char>(frame.clutch));
        bytes.push_back(static_cast<char>(frame.handbrake));
    }
    return bytes;
}

// Reverses one frame of EncodeRecording; bytes must point at 10 readable bytes.
ControlFrame DecodeFrame(unsigned char const* bytes)
{
    ControlFrame frame;
    frame.actionBits = LittleEndian::Read(bytes, 4);
    frame.steering = static_cast<MapleGrove::uint16>(LittleEndian::Read(bytes + 4, 2));
    frame.throttle = bytes[6];
    frame.brake = bytes[7];
    frame.clutch = bytes[8];
    frame.handbrake = bytes[9];
    return frame;
}

bool FailedToSave(std::string const& path, char const* reason)
{
    MapleGrove::Core::Debug::Log("Failed to save file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), reason);
    return false;
}

bool FailedToLoad(std::string const& path, char const* reason)
{
    MapleGrove::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"%s\"\n", path.c_str(), reason);
    return false;
}

// Loops because write may take only part of the buffer. An interrupted call is retried, and a call
// that writes nothing is reported as ENOSPC, so the caller has an errno to show.
bool WriteAll(int file, std::string const& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t result = write(file, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR)
        {
            continue;
        }
        if (result <= 0)
        {
            errno = result == 0 ? ENOSPC : errno;
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}
} // namespace

// The load's result is dropped; GetPlaybackFrames or IsComplete tells whether anything loaded.
RecordedController::RecordedController(std::string const& path)
{
    LoadRecording(path);
}

void RecordedController::RecordStep(RacecarControllerInterface const& controller)
{
    mRecordedFrames.push_back(controller.GetRawState());
}

void RecordedController::ClearRecording()
{
    mRecordedFrames.clear();
}

void RecordedController::ClearPlayback()
{
    mPlaybackFrames.clear();
    mPlaybackIndex = 0;
}

void RecordedController::RestartPlayback()
{
    mPlaybackIndex = 0;
}

bool RecordedController::IsComplete() const
{
    return mPlaybackIndex >= mPlaybackFrames.size();
}

void RecordedController::OnUpdateControls()
{
    if (mPlaybackIndex < mPlaybackFrames.size())
    {
        // Each update plays exactly one frame, so playback advances once per update.
        SetRawState(mPlaybackFrames[mPlaybackIndex]);
        ++mPlaybackIndex;
        return;
    }
    // Every update after the last frame resets to a default frame. The steering is then set to 0 %
    // through the percentage setter rather than left at the default raw value.
    SetRawState(ControlFrame());
    SetSteeringPercentage(0.0f);
}

bool RecordedController::SaveRecording(std::string const& path) const
{
    if (mRecordedFrames.empty())
    {
        return FailedToSave(path, "There is no recorded data.");
    }
    // The old file stays whole until the new one is complete on the disk, so a failed save loses nothing.
    std::string temporary = path + ".XXXXXX";
    // mkstemp fills in the trailing XXXXXX in place and creates the file exclusively, beside the
    // target, so the rename stays within one folder.
    const int file = mkstemp(temporary.data());
    if (file < 0)
    {
        return FailedToSave(path, std::strerror(errno));
    }
    // fsync comes before the rename, so the contents are on the disk before the name points at
    // them.
    const bool written = WriteAll(file, EncodeRecording(mRecordedFrames)) && fsync(file) == 0;
    // errno is captured before close can overwrite it.
    const int writeError = errno;
    const bool closed = close(file) == 0;
    const int closeError = errno;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        // The error of the first step that failed: writing, then closing, then renaming.
        const int error = !written ? writeError : !closed ? closeError : errno;
        // Removed on any failure, so no partial file stays beside the target.
        unlink(temporary.c_str());
        return FailedToSave(path, std::strerror(error));
    }
    MapleGrove::Core::Debug::Log("Saved RecordedControllerData: \"%s\"\n\tkeyFrames: %d\n", path.c_str(),
                                 static_cast<int>(mRecordedFrames.size()));
    return true;
}

bool RecordedController::LoadRecording(std::string const& path)
{
    // Playback is emptied first, so every failure below leaves nothing to play.
    ClearPlayback();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return FailedToLoad(path, std::strerror(errno));
    }

    unsigned char header[kHeaderSize] = {};
    const size_t headerRead = std::fread(header, 1, kHeaderSize, file);
    if (std::ferror(file) != 0)
    {
        const int error = errno;
        std::fclose(file);
        return FailedToLoad(path, std::strerror(error));
    }
    // An empty file fails here as a version mismatch.
    if (headerRead < 1 || header[0] != kFileVersion)
    {
        std::fclose(file);
        MapleGrove::Core::Debug::Log("Failed to load file: \"%s\"\n\tbecause: \"version mismatch expected: %d\n",
                                     path.c_str(), static_cast<int>(kFileVersion));
        return false;
    }

    // The count is checked against the file's length before anything is allocated for it.
    const uint32 frameCount = headerRead == kHeaderSize ? LittleEndian::Read(header + 1, 4) : 0;
    const unsigned long long expectedSize =
        kHeaderSize + static_cast<unsigned long long>(frameCount) * static_cast<unsigned long long>(kFrameSize);
    struct stat status = {};
    // Anything but a regular file is rejected, since only a regular file's st_size can be held
    // against the count.
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<unsigned long long>(status.st_size) != expectedSize)
    {
        std::fclose(file);
        return FailedToLoad(path, "The file's length does not match its frame count.");
    }

    // E.g. count 3 gives 30 bytes, which the length check has guaranteed follow the header.
    std::vector<unsigned char> bytes(static_cast<size_t>(frameCount) * kFrameSize);
    // Zero frames reads nothing and still succeeds, giving a loaded recording that is complete at
    // once.
    const bool read = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Taken before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (!read)
    {
        return FailedToLoad(path, std::strerror(error));
    }
    mPlaybackFrames.reserve(frameCount);
    for (size_t offset = 0; offset < bytes.size(); offset += kFrameSize)
    {
        mPlaybackFrames.push_back(DecodeFrame(bytes.data() + offset));
    }
    mPlaybackIndex = 0;
    MapleGrove::Core::Debug::Log("Loaded RecordedControllerData: \"%s\"\n\tkeyFrames: %d\n", path.c_str(),
                                 static_cast<int>(mPlaybackFrames.size()));
    return true;
}
} // namespace LapCraft::Controllers
