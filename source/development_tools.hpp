#pragma once
// Helpers used only while developing the game: ControllerInputTool collects controller samples for plotting,
// Control+F1..F6 resize the window to usual resolutions, and TimeProfiler times a section of code and logs the
// figures. The game itself calls none of them; the on-screen displays are left empty on this platform.

#include "maple_grove/application/mg_window_properties.hpp"
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/system/mg_timer.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MapleGrove::Game
{
class GameApplication;
} // namespace MapleGrove::Game

namespace Development
{
// Collects (x, y) samples of a controller's input, for plotting while tuning a converter.
class ControllerInputTool
{
public:
    explicit ControllerInputTool(std::string const& name);

    void Clear();
    void PushData(float x, float y);
    void ImGuiDisplay();

    std::string const& GetName() const { return mName; }
    std::vector<std::pair<float, float>> const& GetSamples() const { return mSamples; }

private:
    std::string mName;
    std::vector<std::pair<float, float>> mSamples;
};

// The hot keys' input actions: made at start-up, released at exit. Updating without them makes them first.
void CreateDeveloperHotKeys();
void DestroyDeveloperHotKeys();

// While Control is held, F1 to F6 pressed this frame ask for 1920x1080, 1680x1050, 1440x900, 1280x1024,
// 1280x720 or 1024x768 at (0, 0) without vertical sync, full screen while Shift is held too. Nothing otherwise.
std::optional<MapleGrove::Application::WindowProperties> DeveloperResolutionRequest();
// Applies the requested window, once per frame.
void UpdateDeveloperResolution(MapleGrove::Game::GameApplication& application);

// Times a section between Start and Stop in whole microseconds, keeping the figures since the last full reset
// and those of a recent window of at most about a hundred sections.
class TimeProfiler
{
public:
    static constexpr uint64_t kNoMinimum = ~uint64_t(0);
    static constexpr int32_t kRecentWindow = 100;
    static constexpr int32_t kLogInterval = 1000;

    explicit TimeProfiler(std::string const& name);
    virtual ~TimeProfiler();

    // Empties the recent window when it holds more than a hundred sections, logs the recent average every
    // thousand sections (the first one included), then starts the clock.
    void Start();
    // Measures the section started last and adds it to both windows.
    void Stop();
    // Clears the recent window; with all, the overall figures too.
    void Reset(bool all);

    static void ImGuiShowPerformance(TimeProfiler const& a, TimeProfiler const& b, TimeProfiler const& c);

    // Folds one measured section of that many microseconds into the figures, as Stop does with the clock's reading.
    void AddSection(uint64_t microseconds);

    uint64_t GetLast() const { return mLast; }
    uint64_t GetRecentMaximum() const { return mRecentMaximum; }
    uint64_t GetRecentMinimum() const { return mRecentMinimum; }
    uint64_t GetRecentAverage() const { return mRecentAverage; }
    int32_t GetRecentCount() const { return mRecentCount; }
    uint64_t GetOverallMaximum() const { return mOverallMaximum; }
    uint64_t GetOverallMinimum() const { return mOverallMinimum; }
    uint64_t GetOverallAverage() const { return mOverallAverage; }
    int32_t GetOverallCount() const { return mOverallCount; }

private:
    std::string mName;
    MapleGrove::System::Timer::Timer mTimer;
    uint64_t mRecentMaximum;
    uint64_t mRecentMinimum;
    uint64_t mOverallMaximum;
    uint64_t mOverallMinimum;
    uint64_t mRecentAverage;
    uint64_t mLast;
    uint64_t mOverallSum;
    uint64_t mOverallAverage;
    int32_t mOverallCount;
    uint64_t mRecentSum;
    int32_t mRecentCount;
};

enum ProfileDisplayType : MapleGrove::int32
{
    kProfileDisplayDefault = 0,
};

void ProfileDisplay(TimeProfiler& profiler, ProfileDisplayType& type);

// Appends value while values holds fewer than maximum; otherwise moves every value one place to the front,
// dropping the first, and writes value last, so a full vector keeps its size. maximum must be at least 1.
void PushBackOrShiftForward(std::vector<float>& values, float value, size_t maximum);
} // namespace Development
