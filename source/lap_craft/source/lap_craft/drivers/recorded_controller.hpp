#pragma once
// A car controller that records another controller's complete state step by step, keeps such recordings in
// files, and replays one by reproducing the recorded state in each step. Unlike a ghost, which replays where a
// car was, it replays what the driver did.
//
// Recording file, little-endian: byte 0 the version (1), bytes 1-4 the frame count N, then N frames of 10 bytes
// (the 32 button bits as u32, steering u16, then throttle, brake, clutch and handbrake bytes). A file is exactly
// 5 + 10 x N bytes long.

#include "lap_craft/racecar_controller_interface.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace LapCraft::Controllers
{
// One recorded step.
using ControlFrame = RacecarControllerInterface::RawState;

class RecordedController : public RacecarControllerInterface
{
public:
    static constexpr MapleGrove::uint8 kFileVersion = 1;
    static constexpr size_t kHeaderSize = 5;
    static constexpr size_t kFrameSize = 10;

    RecordedController() = default;
    // Loads the recording for playback; a file that does not load leaves nothing to play.
    explicit RecordedController(std::string const& path);

    // Appends the controller's current state to the recording.
    void RecordStep(RacecarControllerInterface const& controller);
    void ClearRecording();
    std::vector<ControlFrame> const& GetRecordedFrames() const { return mRecordedFrames; }

    void ClearPlayback();
    void RestartPlayback();
    // Every playback frame has been played (also when there are none).
    bool IsComplete() const;
    std::vector<ControlFrame> const& GetPlaybackFrames() const { return mPlaybackFrames; }

    // Writes the recorded frames as one step: the file is either the old one or the complete new one. Nothing
    // recorded, or any failure to write, is logged and gives false.
    bool SaveRecording(std::string const& path) const;
    // Replaces the playback frames with the file's and restarts playback. A file that cannot be read, of another
    // version, or whose length does not match its frame count is logged and gives false with nothing to play.
    bool LoadRecording(std::string const& path);

protected:
    // The next recorded state, or once the recording is over, centred steering with no pedals and no buttons.
    void OnUpdateControls() override;

private:
    std::vector<ControlFrame> mRecordedFrames;
    std::vector<ControlFrame> mPlaybackFrames;
    size_t mPlaybackIndex = 0;
};
} // namespace LapCraft::Controllers
