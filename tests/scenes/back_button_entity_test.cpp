// The back button under the pointer: strict bounds, a press acting once in its frame, the lit face following
// the pointer, and a callback replacing the scene change.

#include "entities_2d/back_button_entity.hpp"
#include "maple_grove/application/mg_realtime_application.hpp"
#include "scenes/scene_steps.hpp"

#include <gtest/gtest.h>

namespace
{
using MapleGrove::Application::kLeftMouse;

class BackButtonEntityTest : public SceneTestSupport::SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The window as large as the interface, so window pixels are interface pixels.
        mgImplementation::mgiActualWindowWidth = 1920;
        mgImplementation::mgiActualWindowHeight = 1080;
        mgImplementation::StartNewFrame();
    }

    // One frame with the pointer at (x, y), the left button going down in it when pressed.
    static void Frame(BackButtonEntity& button, int x, int y, bool pressed)
    {
        mgImplementation::UpdateMousePosition(x, y);
        if (pressed)
        {
            mgImplementation::OnPressKey(kLeftMouse);
        }
        button.OnUpdate(0.016f);
        mgImplementation::OnReleaseKey(kLeftMouse);
        mgImplementation::StartNewFrame();
    }
};

TEST_F(BackButtonEntityTest, APressStrictlyInsideTheFaceChangesSceneOnce)
{
    BackButtonEntity button(kTitleScene);
    button.SetPosition(1406.0f, 30.0f);
    const float width = 88.0f; // "icon_button_normal" of the generated sheet
    const struct
    {
        int x;
        int y;
        bool changes;
    } cases[] = {
        {1406, 60, false}, // the left edge
        {1407, 60, true},
        {1406 + int(width), 60, false}, // the right edge
        {1406 + int(width) - 1, 60, true},
        {1450, 30, false}, // the top edge
        {1450, 31, true},
        {100, 100, false},
    };
    for (auto const& c : cases)
    {
        mgImplementation::mgiNextScene = nullptr;
        Frame(button, c.x, c.y, true);
        EXPECT_EQ(mgImplementation::mgiNextScene == &SceneManager::GetScene(kTitleScene), c.changes)
            << c.x << ", " << c.y;
        // Held down in the next frame, the button does not act again.
        mgImplementation::mgiNextScene = nullptr;
        mgImplementation::OnPressKey(kLeftMouse);
        mgImplementation::StartNewFrame();
        mgImplementation::UpdateMousePosition(c.x, c.y);
        button.OnUpdate(0.016f);
        EXPECT_EQ(mgImplementation::mgiNextScene, nullptr);
        mgImplementation::OnReleaseKey(kLeftMouse);
        mgImplementation::StartNewFrame();
    }
}

TEST_F(BackButtonEntityTest, TheFaceLightsUnderThePointerAndACallbackReplacesTheSceneChange)
{
    BackButtonEntity button(kLevelSelectScene);
    button.SetPosition(1502.0f, 30.0f);
    Frame(button, 1540, 60, false);
    EXPECT_TRUE(button.IsLit());
    Frame(button, 10, 10, false);
    EXPECT_FALSE(button.IsLit()) << "off the button, the normal face in the same frame";

    int calls = 0;
    button.SetBackToCallback([&calls]() { ++calls; });
    mgImplementation::mgiNextScene = nullptr;
    Frame(button, 1540, 60, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mgImplementation::mgiNextScene, nullptr);

    button.SetBackToCallback({});
    button.SetBackToScene(kSettingsScene);
    Frame(button, 1540, 60, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mgImplementation::mgiNextScene, &SceneManager::GetScene(kSettingsScene));
}
} // namespace
