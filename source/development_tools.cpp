/*
 * Implements the developer helpers. One file-scope set of input actions for Control, Shift and F1
 * to F6 turns key presses into a window request, which UpdateDeveloperResolution hands to the
 * application. CreateDeveloperHotKeys, DestroyDeveloperHotKeys and DeveloperResolutionRequest
 * share that set, and a request made after Destroy makes it again. TimeProfiler folds each
 * Start-to-Stop interval into a recent window and an overall tally, and logs now and then.
 * PushBackOrShiftForward keeps a fixed-size sliding buffer of floats.
 */
#include "development_tools.hpp"

#include "maple_grove/application/mg_key.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_string.hpp"
#include "maple_grove/game/mg_game_application.hpp"
#include "maple_grove/game/mg_input_action.hpp"

#include <algorithm>
#include <memory>

namespace Development
{
namespace
{
using MapleGrove::Application::Key;
using MapleGrove::Application::WindowProperties;
using MapleGrove::Game::InputAction;

struct ResolutionHotKey
{
    Key key;
    MapleGrove::uint16 width;
    MapleGrove::uint16 height;
};

// The constructor makes one action per row in this order, and DeveloperResolutionRequest maps
// action i back to row i. When several keys are pressed, the earliest row in this table wins.
constexpr ResolutionHotKey kResolutionHotKeys[] = {
    {MapleGrove::Application::kF1, 1920, 1080}, {MapleGrove::Application::kF2, 1680, 1050},
    {MapleGrove::Application::kF3, 1440, 900},  {MapleGrove::Application::kF4, 1280, 1024},
    {MapleGrove::Application::kF5, 1280, 720},  {MapleGrove::Application::kF6, 1024, 768},
};

struct DeveloperHotKeys
{
    DeveloperHotKeys() : control(MapleGrove::Application::kControl), shift(MapleGrove::Application::kShift)
    {
        for (ResolutionHotKey const& hotKey : kResolutionHotKeys)
        {
            resolutions.emplace_back(hotKey.key);
        }
    }

    InputAction control;
    InputAction shift;
    // One action per row of kResolutionHotKeys.
    std::vector<InputAction> resolutions;
};

// Null until CreateDeveloperHotKeys runs, and null again after DestroyDeveloperHotKeys.
std::unique_ptr<DeveloperHotKeys> theHotKeys;
} // namespace

ControllerInputTool::ControllerInputTool(std::string const& name) : mName("Controller Tool: " + name) {}

void ControllerInputTool::Clear()
{
    mSamples.clear();
}

void ControllerInputTool::PushData(float x, float y)
{
    mSamples.emplace_back(x, y);
}

void ControllerInputTool::ImGuiDisplay() {}

void CreateDeveloperHotKeys()
{
    // A second call keeps the existing actions instead of replacing them.
    if (theHotKeys == nullptr)
    {
        theHotKeys = std::make_unique<DeveloperHotKeys>();
    }
}

void DestroyDeveloperHotKeys()
{
    theHotKeys.reset();
}

std::optional<WindowProperties> DeveloperResolutionRequest()
{
    // Makes the actions on first use, so theHotKeys is never null below, even after
    // DestroyDeveloperHotKeys.
    CreateDeveloperHotKeys();
    if (!theHotKeys->control.IsDown())
    {
        return std::nullopt;
    }

    WindowProperties properties;
    properties.mWindowPositionX = 0;
    properties.mWindowPositionY = 0;
    properties.mVerticalSync = false;
    properties.mWindowMode =
        theHotKeys->shift.IsDown() ? MapleGrove::Application::kFullScreen : MapleGrove::Application::kWindowed;
    for (size_t i = 0; i < theHotKeys->resolutions.size(); ++i)
    {
        // Only the first pressed key found is used; for example, F2 and F5 in the same frame give
        // 1680x1050.
        if (theHotKeys->resolutions[i].IsPressed())
        {
            // Every listed size is at most 1920, which fits in int16, so the narrowing cast keeps
            // the value.
            properties.mWindowWidth = static_cast<MapleGrove::int16>(kResolutionHotKeys[i].width);
            properties.mWindowHeight = static_cast<MapleGrove::int16>(kResolutionHotKeys[i].height);
            return properties;
        }
    }
    return std::nullopt;
}

void UpdateDeveloperResolution(MapleGrove::Game::GameApplication& application)
{
    if (std::optional<WindowProperties> request = DeveloperResolutionRequest())
    {
        application.SetWindowProperties(*request);
    }
}

// Both minima start at kNoMinimum (all bits set) so the first section's std::min replaces them,
// and the maxima start at 0 for the same reason.
TimeProfiler::TimeProfiler(std::string const& name)
    : mName(name), mRecentMaximum(0), mRecentMinimum(kNoMinimum), mOverallMaximum(0), mOverallMinimum(kNoMinimum),
      mRecentAverage(0), mLast(0), mOverallSum(0), mOverallAverage(0), mOverallCount(0), mRecentSum(0), mRecentCount(0)
{
    mTimer.Reset();
}

TimeProfiler::~TimeProfiler() = default;

void TimeProfiler::Start()
{
    // The window is cleared only at the Start after its 101st section, so GetRecentCount can read
    // 101 until then.
    if (mRecentCount > kRecentWindow)
    {
        Reset(false);
    }
    // The recent average is kept in microseconds and divided by 1000 for the log, so 2500 appears
    // as 2.5 ms. Before any section it is 0.
    if (mOverallCount % kLogInterval == 0)
    {
        // The recent average: the figure the line names, rather than the recent maximum.
        const std::string milliseconds = MapleGrove::Core::ToString(float(mRecentAverage) / 1000.0f, -1) + " ms";
        MapleGrove::Core::Debug::Log("%s average: %s\n", mName.c_str(), milliseconds.c_str());
    }
    mTimer.Reset();
}

void TimeProfiler::Stop()
{
    mTimer.Update();
    // A negative delta is clamped to 0. Seconds are scaled to microseconds and truncated, so
    // 0.0123456 s becomes 12345.
    AddSection(static_cast<uint64_t>(std::max(0.0, mTimer.GetDeltaTime()) * 1000.0 * 1000.0));
}

void TimeProfiler::AddSection(uint64_t microseconds)
{
    mLast = microseconds;
    mOverallMaximum = std::max(mOverallMaximum, microseconds);
    mRecentMaximum = std::max(mRecentMaximum, microseconds);
    mOverallMinimum = std::min(mOverallMinimum, microseconds);
    mRecentMinimum = std::min(mRecentMinimum, microseconds);

    ++mRecentCount;
    mRecentSum += microseconds;
    // Integer division truncates; sections of 3 and 4 microseconds average to 3.
    mRecentAverage = mRecentSum / uint64_t(mRecentCount);
    ++mOverallCount;
    mOverallSum += microseconds;
    mOverallAverage = mOverallSum / uint64_t(mOverallCount);
}

// mRecentAverage and mLast are left as they were, so GetRecentAverage keeps reporting the old
// window until the next AddSection.
void TimeProfiler::Reset(bool all)
{
    mRecentMaximum = 0;
    mRecentMinimum = kNoMinimum;
    mRecentSum = 0;
    mRecentCount = 0;
    if (all)
    {
        mOverallMaximum = 0;
        mOverallMinimum = kNoMinimum;
        mOverallCount = 0;
        mOverallSum = 0;
        mOverallAverage = 0;
    }
}

void TimeProfiler::ImGuiShowPerformance(TimeProfiler const&, TimeProfiler const&, TimeProfiler const&) {}

void ProfileDisplay(TimeProfiler&, ProfileDisplayType&) {}

void PushBackOrShiftForward(std::vector<float>& values, float value, size_t maximum)
{
    mg_error_if(maximum == 0, "Expected maximum to be at least 1.");
    if (values.size() < maximum)
    {
        values.push_back(value);
        return;
    }
    // The rotation moves the first value to the back, where it is overwritten. For example, {1, 2,
    // 3} with 4 and maximum 3 becomes {2, 3, 4}.
    std::rotate(values.begin(), values.begin() + 1, values.end());
    values.back() = value;
}
} // namespace Development
