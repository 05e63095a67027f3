// The race drawn once out of sight at start-up, in a real window with the game's programs and data: the first
// frame of the first track reaches the race's scene target, not a sound is made, the music stays the menu's and
// the race is left closed, so that the player's first race then opens as any other.

#include "race_window.hpp"

#include "game/track_manager.hpp"
#include "renderer/racecar_audio.hpp"

#include <filesystem>
#include <set>

namespace
{
using SceneTestSupport::Pixel;
using SceneTestSupport::ReadColor;

using FirstRacePreparationTest = SceneTestSupport::RaceWindowTest;

TEST_F(FirstRacePreparationTest, TheFirstRaceIsDrawnOutOfSightSilentlyAndLeftClosed)
{
    ASSERT_NE(theRacecarAudio, nullptr);
    ASSERT_TRUE(Shaders::sHighDetailShader.IsValid());
    const MapleGrove::Audio::AudioHandle menuMusic = theRacecarAudio->GetMusic().GetAudioHandle();
    ASSERT_TRUE(menuMusic.IsValid());

    mRace->PrepareFirstRace();

    // The first frame is in the target every race draws into: the chase camera's view down the first track, the
    // water on either side and the car, the track and its obstacles in many more colours in the lower third.
    MapleGrove::Graphics::RenderTarget const& target = mRace->GetSceneTarget();
    ASSERT_EQ(target.GetWidth(), MapleGrove::Graphics::ScreenWidth());
    const std::vector<Pixel> pixels = ReadColor(target);
    const Pixel water =
        pixels[static_cast<size_t>(target.GetHeight() / 2) * target.GetWidth() + target.GetWidth() / 20];
    EXPECT_GT(water[2], water[0] + 60) << "blue beside the track";
    const std::set<Pixel> colours(pixels.begin(), pixels.begin() + pixels.size() / 3);
    EXPECT_GT(colours.size(), 100u) << "the race, not a cleared target";
    // The shadow pass had an atlas of its own for it; the race's comes with the level select.
    EXPECT_EQ(mRace->GetShadowMaps(), nullptr);

    // Nothing was heard and the race is closed again.
    EXPECT_TRUE(theRacecarAudio->GetOneOffs().empty());
    EXPECT_FALSE(theRacecarAudio->AreRaceSoundsOn());
    EXPECT_EQ(theRacecarAudio->GetMusic().GetAudioHandle(), menuMusic);
    EXPECT_FALSE(theRacecarAudio->GetFadingMusic().GetAudioHandle().IsValid());
    EXPECT_FALSE(mRace->IsRaceActive());
    {
        TestSupport::ThrowOnErrorScope throwing;
        EXPECT_ANY_THROW(GetRaceScene());
    }
    mErrors->messages.clear();

    // The player's first race opens as any other: the start sounds over the race's music.
    mRace->SetTrackNumber(1);
    mRace->OnOpen();
    EXPECT_EQ(GetRaceScene(), static_cast<RaceSceneInterface*>(mRace));
    EXPECT_TRUE(mRace->IsRaceActive());
    EXPECT_FALSE(theRacecarAudio->GetOneOffs().empty()) << "the start";
    EXPECT_NE(theRacecarAudio->GetMusic().GetAudioHandle(), menuMusic);
    mRace->OnClose();
}

// A broken first track is the race's to report when the player races it: the start-up goes on without the frame.
TEST_F(FirstRacePreparationTest, ABrokenFirstTrackIsLeftForItsRace)
{
    namespace fs = std::filesystem;
    // The generated data, but for the first track, which is a few bytes of nothing.
    TestSupport::TemporaryDirectory work;
    const fs::path content(ZINGO_CONTENT_ROOT);
    const fs::path firstTrack = TrackManager::GetTrackFilepath(1);
    const fs::path tracks = firstTrack.parent_path();
    fs::create_directories(work.Path() / tracks);
    for (fs::directory_entry const& entry : fs::directory_iterator(content / "data"))
    {
        if (entry.path().filename() != tracks.filename())
        {
            fs::create_symlink(entry.path(), work.Path() / fs::path("data") / entry.path().filename());
        }
    }
    for (fs::directory_entry const& entry : fs::directory_iterator(content / tracks))
    {
        if (entry.path().filename() != firstTrack.filename())
        {
            fs::create_symlink(entry.path(), work.Path() / tracks / entry.path().filename());
        }
    }
    TestSupport::WriteFile((work.Path() / firstTrack).string(), "not a track");
    ASSERT_EQ(0, chdir(work.Path().c_str()));

    mRace->PrepareFirstRace();
    EXPECT_TRUE(mErrors->messages.empty()) << mErrors->messages.front();
    EXPECT_FALSE(mRace->IsRaceActive());
    EXPECT_TRUE(theRacecarAudio->GetOneOffs().empty());
    {
        TestSupport::ThrowOnErrorScope throwing;
        EXPECT_ANY_THROW(GetRaceScene());
    }
    mErrors->messages.clear();
    EXPECT_EQ(0, chdir(ZINGO_CONTENT_ROOT));
}
} // namespace
