// Recorded-controller files as a player loads them: any bytes must load a whole recording or be refused, never
// read past the file and never allocate by a frame count the file cannot back; whatever loads must play through.
#include "fuzz_support.hpp"
#include "lap_craft/drivers/recorded_controller.hpp"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::WriteFile("recording.rcd", data, size);
    LapCraft::Controllers::RecordedController player;
    if (!player.LoadRecording(path))
    {
        if (!player.GetPlaybackFrames().empty() || !player.IsComplete())
        {
            std::abort();
        }
        return 0;
    }
    const size_t frames = player.GetPlaybackFrames().size();
    if (size != LapCraft::Controllers::RecordedController::kHeaderSize +
                    frames * LapCraft::Controllers::RecordedController::kFrameSize)
    {
        std::abort();
    }
    for (size_t step = 0; step <= frames && step < 4096; ++step)
    {
        player.UpdateControls();
    }
    return 0;
}
