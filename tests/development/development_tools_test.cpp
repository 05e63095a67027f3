// The developer tools: the sample list that keeps the latest values, the resolution hot keys read through the
// framework's input state, and the profiler's windows of figures.

#include "development_tools.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/game/mg_input_action.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
using MapleGrove::Application::Key;
using MapleGrove::Application::WindowProperties;

// The cases trace the rule: below the maximum the value is appended, at the maximum the front
// value is dropped first, so {1, 2, 3} with maximum 3 and value 4 becomes {2, 3, 4}, and with
// maximum 1 the single 5 is replaced by 6.
TEST(PushBackOrShiftForward, FillsUpToTheMaximumThenKeepsTheLatestValues)
{
    struct Case
    {
        std::vector<float> before;
        float value;
        size_t maximum;
        std::vector<float> after;
    };
    const Case cases[] = {
        {{}, 1.0f, 3, {1.0f}},
        {{1.0f, 2.0f}, 3.0f, 3, {1.0f, 2.0f, 3.0f}},
        {{1.0f, 2.0f, 3.0f}, 4.0f, 3, {2.0f, 3.0f, 4.0f}},
        {{5.0f}, 6.0f, 1, {6.0f}},
        // A vector already longer than the maximum keeps its length.
        {{1.0f, 2.0f, 3.0f, 4.0f}, 5.0f, 2, {2.0f, 3.0f, 4.0f, 5.0f}},
    };
    for (Case const& c : cases)
    {
        // Each case works on its own copy, so the const table is never changed and every case
        // starts from exactly its before list.
        std::vector<float> values = c.before;
        Development::PushBackOrShiftForward(values, c.value, c.maximum);
        // Streaming the maximum and value names the failing row, since a loop over a table
        // otherwise reports only the shared line.
        EXPECT_EQ(values, c.after) << "maximum " << c.maximum << ", value " << c.value;
    }
}

TEST(ControllerInputTool, NamesItselfAndCollectsSamples)
{
    Development::ControllerInputTool tool("steering");
    // The name is the fixed prefix followed by the name given to the constructor.
    EXPECT_EQ(tool.GetName(), "Controller Tool: steering");
    tool.PushData(0.5f, 0.25f);
    tool.PushData(1.0f, 1.0f);
    ASSERT_EQ(tool.GetSamples().size(), 2u);
    // Samples keep push order, and the second of each pair holds the second argument of PushData,
    // so the first sample's second is 0.25.
    EXPECT_FLOAT_EQ(tool.GetSamples()[0].second, 0.25f);
    tool.Clear();
    EXPECT_TRUE(tool.GetSamples().empty());
}

class DeveloperResolutionTest : public ::testing::Test
{
protected:
    // Hot keys are created and the input cleared before each test, so nothing held in an earlier
    // test counts; TearDown clears the input again and then destroys the hot keys.
    void SetUp() override
    {
        Development::CreateDeveloperHotKeys();
        mgImplementation::ResetInputState();
        mgImplementation::StartNewFrame();
    }
    void TearDown() override
    {
        mgImplementation::ResetInputState();
        Development::DestroyDeveloperHotKeys();
    }

    // One frame in which the held keys are down and the pressed keys go down; the request of that frame.
    static std::optional<WindowProperties> Frame(std::vector<Key> const& held, std::vector<Key> const& pressed)
    {
        // Held keys go down in a frame of their own, so by the frame that is read they are held
        // rather than newly pressed; this is why F5 in the held list must not produce a request.
        for (Key key : held)
        {
            mgImplementation::OnPressKey(key);
        }
        // Each batch of key events is followed by an update with a 0.01 step, so the input actions
        // see the keys before the next frame starts.
        mgImplementation::UpdateInputActions(0.01f);
        mgImplementation::StartNewFrame();
        for (Key key : pressed)
        {
            mgImplementation::OnPressKey(key);
        }
        mgImplementation::UpdateInputActions(0.01f);
        // The request is read in the frame in which the pressed keys went down, before
        // StartNewFrame moves on.
        std::optional<WindowProperties> request = Development::DeveloperResolutionRequest();
        mgImplementation::StartNewFrame();
        // Releasing every key and running one more update and frame leaves the next case starting
        // with nothing held.
        mgImplementation::ResetInputState();
        mgImplementation::UpdateInputActions(0.01f);
        mgImplementation::StartNewFrame();
        return request;
    }
};

TEST_F(DeveloperResolutionTest, ControlWithAFunctionKeyAsksForItsSize)
{
    using namespace MapleGrove::Application;
    struct Case
    {
        std::vector<Key> held;
        std::vector<Key> pressed;
        bool requested;
        int width;
        int height;
        WindowMode mode;
    };
    const Case cases[] = {
        {{kControl}, {kF5}, true, 1280, 720, kWindowed},
        {{kControl, kShift}, {kF1}, true, 1920, 1080, kFullScreen},
        {{kControl}, {kF2}, true, 1680, 1050, kWindowed},
        {{kControl}, {kF3}, true, 1440, 900, kWindowed},
        {{kControl}, {kF4}, true, 1280, 1024, kWindowed},
        {{kControl}, {kF6}, true, 1024, 768, kWindowed},
        {{}, {kF1}, false, 0, 0, kWindowed},
        {{kShift}, {kF5}, false, 0, 0, kWindowed},
        {{kControl}, {}, false, 0, 0, kWindowed},
        {{kControl}, {kF7}, false, 0, 0, kWindowed},
        // Held since an earlier frame is not a press.
        {{kControl, kF5}, {}, false, 0, 0, kWindowed},
    };
    for (Case const& c : cases)
    {
        std::optional<WindowProperties> request = Frame(c.held, c.pressed);
        // The expected size is printed to name the failing case, since rows that expect no request
        // print 0x0.
        ASSERT_EQ(request.has_value(), c.requested) << c.width << "x" << c.height;
        if (request)
        {
            EXPECT_EQ(request->mWindowWidth, c.width);
            EXPECT_EQ(request->mWindowHeight, c.height);
            EXPECT_EQ(request->mWindowMode, c.mode);
            // Every granted request places the window at the origin with vertical sync off,
            // whatever size it asks for.
            EXPECT_EQ(request->mWindowPositionX, 0);
            EXPECT_EQ(request->mWindowPositionY, 0);
            EXPECT_FALSE(request->mVerticalSync);
        }
    }
}

TEST(TimeProfiler, StartsEmptyAndKeepsOverallAndRecentFigures)
{
    Development::TimeProfiler profiler("physics");
    // An empty profiler reports kNoMinimum rather than zero as both minima, so a real duration is
    // never mistaken for none.
    EXPECT_EQ(profiler.GetRecentMinimum(), Development::TimeProfiler::kNoMinimum);
    EXPECT_EQ(profiler.GetOverallMinimum(), Development::TimeProfiler::kNoMinimum);
    EXPECT_EQ(profiler.GetOverallCount(), 0);

    for (uint64_t d : {40u, 10u, 70u})
    {
        profiler.AddSection(d);
    }
    EXPECT_EQ(profiler.GetLast(), 70u);
    EXPECT_EQ(profiler.GetRecentMaximum(), 70u);
    EXPECT_EQ(profiler.GetRecentMinimum(), 10u);
    // Recent and overall averages agree here: (40 + 10 + 70) / 3 = 40.
    EXPECT_EQ(profiler.GetRecentAverage(), 40u);
    EXPECT_EQ(profiler.GetOverallAverage(), 40u);

    // Reset(false) clears only the recent window, so the overall count of 3 and maximum of 70
    // survive; Reset(true) also clears the overall figures.
    profiler.Reset(false);
    EXPECT_EQ(profiler.GetRecentCount(), 0);
    EXPECT_EQ(profiler.GetRecentMaximum(), 0u);
    EXPECT_EQ(profiler.GetOverallCount(), 3);
    EXPECT_EQ(profiler.GetOverallMaximum(), 70u);
    profiler.Reset(true);
    EXPECT_EQ(profiler.GetOverallCount(), 0);
    EXPECT_EQ(profiler.GetOverallMaximum(), 0u);
    EXPECT_EQ(profiler.GetOverallMinimum(), Development::TimeProfiler::kNoMinimum);
}

TEST(TimeProfiler, TheRecentWindowEmptiesAtTheStartAfterTheHundredAndFirstSection)
{
    struct Case
    {
        int sections;
        int recentAfterStart;
    };
    // With 100 sections Start keeps all 100 recent ones; from 101 on Start empties the recent
    // window, while the overall count keeps every section.
    const Case cases[] = {{100, 100}, {101, 0}, {150, 0}};
    for (Case const& c : cases)
    {
        Development::TimeProfiler profiler("frame");
        for (int i = 0; i < c.sections; ++i)
        {
            profiler.AddSection(1000);
        }
        profiler.Start();
        EXPECT_EQ(profiler.GetRecentCount(), c.recentAfterStart) << c.sections << " sections";
        EXPECT_EQ(profiler.GetOverallCount(), c.sections);
    }

    // After the reset the recent average covers only the newer sections.
    Development::TimeProfiler profiler("frame");
    for (int i = 0; i < 101; ++i)
    {
        profiler.AddSection(1000);
    }
    profiler.Start();
    profiler.AddSection(10);
    profiler.AddSection(30);
    // Only the two newer sections are recent, (10 + 30) / 2 = 20, while the overall maximum still
    // holds the earlier 1000.
    EXPECT_EQ(profiler.GetRecentAverage(), 20u);
    EXPECT_EQ(profiler.GetOverallMaximum(), 1000u);
}

TEST(TimeProfiler, StopMeasuresTheSectionSinceStart)
{
    Development::TimeProfiler profiler("sleep");
    profiler.Start();
    // The volatile writes must each happen, so the loop gives Start and Stop real work to enclose.
    volatile double sink = 0.0;
    for (int i = 0; i < 200000; ++i)
    {
        sink = sink + i;
    }
    profiler.Stop();
    EXPECT_EQ(profiler.GetOverallCount(), 1);
    // With one section both recent extremes equal the last duration.
    EXPECT_EQ(profiler.GetRecentMaximum(), profiler.GetLast());
    EXPECT_EQ(profiler.GetRecentMinimum(), profiler.GetLast());
    EXPECT_LT(profiler.GetLast(), 60u * 1000u * 1000u);
}
} // namespace
