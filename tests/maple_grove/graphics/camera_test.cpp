/*
 * Tests the shared active camera and camera shake. SetActiveCamera takes a pointer, which the
 * tests treat as handing over ownership, or a reference, which is only borrowed; null falls back
 * to mgiDefaultCamera. The fixture sets null after each test so no owned camera leaks into the
 * next. CountedCamera counts its destructor runs through a counter it refers to, and
 * CountShakingUpdates steps a camera and measures how far each update's shake moves it.
 */
#include "maple_grove/graphics/mg_camera.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>

using MapleGrove::Graphics::Camera;
using MapleGrove::Graphics::GetActiveCamera;
using MapleGrove::Graphics::SetActiveCamera;
using MapleGrove::Math::Vector2;

namespace
{
class CountedCamera : public Camera
{
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the camera.
    explicit CountedCamera(int& deletions) : mDeletions(deletions) {}
    ~CountedCamera() override { ++mDeletions; }

private:
    int& mDeletions;
};

class ActiveCameraTest : public ::testing::Test
{
protected:
    // Null deletes any owned camera and brings back the default, so each test starts from the same
    // state.
    void TearDown() override { SetActiveCamera(static_cast<Camera*>(nullptr)); }
};

TEST_F(ActiveCameraTest, DefaultCameraStandsInWhenNoneIsSet)
{
    Camera& camera = GetActiveCamera();
    EXPECT_EQ(&camera, &mgImplementation::mgiDefaultCamera);
    EXPECT_EQ(camera.GetPositionWithShake(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(camera.GetRotation(), 0.0f);
}

TEST_F(ActiveCameraTest, OwnedCamerasAreDeletedOnceAndBorrowedOnesNever)
{
    int ownedDeletions = 0;
    int borrowedDeletions = 0;
    {
        CountedCamera borrowed(borrowedDeletions);
        // Handed over by pointer, so replacing it on the next line must delete it.
        SetActiveCamera(new CountedCamera(ownedDeletions));
        SetActiveCamera(borrowed);
        EXPECT_EQ(ownedDeletions, 1);
        EXPECT_EQ(&GetActiveCamera(), &borrowed);

        SetActiveCamera(new CountedCamera(ownedDeletions));
        EXPECT_EQ(borrowedDeletions, 0);
        // Replacing an owned camera with null deletes it and returns the default.
        SetActiveCamera(static_cast<Camera*>(nullptr));
        EXPECT_EQ(ownedDeletions, 2);
        EXPECT_EQ(&GetActiveCamera(), &mgImplementation::mgiDefaultCamera);

        SetActiveCamera(borrowed);
        // A borrowed camera is only dropped, never deleted, when replaced.
        SetActiveCamera(static_cast<Camera*>(nullptr));
        EXPECT_EQ(borrowedDeletions, 0);
    }
    // The borrowed camera is destroyed once, by leaving its scope, not by the camera setter.
    EXPECT_EQ(borrowedDeletions, 1);
    EXPECT_EQ(ownedDeletions, 2);
}

TEST_F(ActiveCameraTest, HandingOverTheActiveCameraAgainKeepsItAlive)
{
    int deletions = 0;
    auto* owned = new CountedCamera(deletions);
    // Setting the active camera again, by pointer or by reference, must neither delete it nor turn
    // it into a borrowed one.
    SetActiveCamera(owned);
    SetActiveCamera(owned);
    SetActiveCamera(*owned);
    EXPECT_EQ(deletions, 0);
    owned->SetPosition(Vector2(3.0f, 4.0f));
    EXPECT_EQ(GetActiveCamera().GetPosition(), Vector2(3.0f, 4.0f));
    // Still owned: replacing it deletes it exactly once.
    SetActiveCamera(static_cast<Camera*>(nullptr));
    EXPECT_EQ(deletions, 1);
}

// How many of the updates moved the camera off its position, each offset checked against the intensity.
int CountShakingUpdates(Camera& camera, float deltaTime, int updates, float intensity)
{
    int shaking = 0;
    for (int i = 0; i < updates; ++i)
    {
        // The offset is read after each update, so the update that ends a shake already reports
        // none.
        camera.Update(deltaTime);
        const Vector2 offset = camera.GetPositionWithShake() - camera.GetPosition();
        EXPECT_LE(std::fabs(offset.x), intensity) << "update " << i;
        EXPECT_LE(std::fabs(offset.y), intensity) << "update " << i;
        if (offset.x != 0.0f || offset.y != 0.0f)
        {
            EXPECT_EQ(shaking, i) << "a shake runs without gaps, from the first update on";
            ++shaking;
        }
    }
    return shaking;
}

TEST(CameraShakeTest, LevelsShakeForTheirTimeAtTheirStrength)
{
    Camera camera;
    camera.SetPosition(Vector2(50.0f, -20.0f));
    // With no shake set, three updates bounded by intensity 0 must leave the position exact.
    EXPECT_EQ(CountShakingUpdates(camera, 0.1f, 3, 0.0f), 0);

    // Timer 0.3, 0.2, 0.1, 0.0 before the first four updates: each shakes, the fifth clears.
    camera.ShakeCamera(Camera::kMedium, 0.0f);
    EXPECT_EQ(CountShakingUpdates(camera, 0.1f, 8, 4.0f), 4);
    EXPECT_EQ(camera.GetPositionWithShake(), Vector2(50.0f, -20.0f));

    // A negative time is expected to fall back to the level's own, which at 0.05 per update gives
    // 5 shaking updates.
    camera.ShakeCamera(Camera::kLight, -5.0f);
    EXPECT_EQ(CountShakingUpdates(camera, 0.05f, 10, 2.0f), 5);

    // A given time replaces the level's own; 1.5 s in exact quarter seconds is 7 shaking updates.
    camera.ShakeCamera(Camera::kHeavy, 1.5f);
    EXPECT_EQ(CountShakingUpdates(camera, 0.25f, 12, 8.0f), 7);
}

TEST(CameraShakeTest, LevelNoneStopsAtTheNextUpdate)
{
    Camera camera;
    camera.ShakeCamera(Camera::kHeavy, 10.0f);
    camera.Update(0.1f);
    // kNone after a heavy shake that still has time left must stop it at the next update, even
    // with 10 s given.
    camera.ShakeCamera(Camera::kNone, 10.0f);
    EXPECT_EQ(CountShakingUpdates(camera, 0.1f, 3, 0.0f), 0);
}

TEST(CameraShakeTest, UnknownLevelIsReportedAndChangesNothing)
{
    TestSupport::ErrorRecorder recorder;
    Camera camera;
    // A value cast to the enum that no case handles: the report is its only effect and the camera
    // stays still.
    camera.ShakeCamera(static_cast<Camera::IntensityLevel>(4), 1.0f);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "mgInternalError: Unhandled case fo IntensityLevel");
    EXPECT_EQ(CountShakingUpdates(camera, 0.1f, 2, 0.0f), 0);
}
} // namespace
