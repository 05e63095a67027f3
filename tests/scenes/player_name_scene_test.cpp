// The player name scene: "Done" usable from three characters on, the name stored in the profile, Escape back
// to the title with the stored name unchanged, and a refused name replaced by the default one.

#include "scenes/player_name_scene.hpp"

#include "game/track_manager.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/express/interface/mgx_interface.hpp"
#include "scene_steps.hpp"
#include "scenes/settings_scene.hpp"
#include "scenes/title_scene.hpp"
#include "support/test_support.hpp"
#include "zingo_dash.hpp"

#include <cstdlib>

namespace
{
using namespace SceneTestSupport;
using MapleGroveExpress::Interface::Unstable::Element;

class PlayerNameSceneTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", mUserFolder.Path().c_str(), 1);
        SceneFixture::SetUp();
        scene = &SceneManager::GetSceneAs<PlayerNameScene>(kPlayerNameScene);
        scene->OnOpen();
        mgImplementation::mgiNextScene = nullptr;
    }
    void TearDown() override
    {
        MapleGroveExpress::Interface::Unstable::SetFocusedElement(nullptr);
        SceneFixture::TearDown();
        TrackManager::SetUsername(TrackManager::theDefaultUsername);
        unsetenv("XDG_DATA_HOME");
    }

    TestSupport::TemporaryDirectory mUserFolder;
    PlayerNameScene* scene = nullptr;
};

// One frame of the scene's interface with the key tapped within it.
void TypeKey(PlayerNameScene& scene, MapleGrove::Application::Key key)
{
    mgImplementation::OnPressKey(key);
    mgImplementation::OnReleaseKey(key);
    mgImplementation::UpdateInputActions(0.016f);
    scene.OnUpdate(0.016f);
    mgImplementation::StartNewFrame();
}

TEST_F(PlayerNameSceneTest, TheNameIsTypedAtOnceWithTheCursorAfterItUntilReturn)
{
    Textbox& box = scene->GetNameBox();
    EXPECT_EQ(box.GetState(), Element::Active);
    EXPECT_EQ(MapleGroveExpress::Interface::Unstable::GetFocusedElementPointer(), &box);
    box.SetTextString("Zo");
    const float cursorBefore = box.GetCursor().GetPosition().x;

    TypeKey(*scene, MapleGrove::Application::kE);
    EXPECT_EQ(box.GetTextString(), "Zoe");
    const float textEnd = 20.0f + box.GetText().GetPixelWidth() * box.GetText().GetScale().x;
    EXPECT_GT(box.GetCursor().GetPosition().x, textEnd) << "the cursor follows the text";
    EXPECT_LT(box.GetCursor().GetPosition().x, textEnd + 10.0f);
    EXPECT_GT(box.GetCursor().GetPosition().x, cursorBefore);

    // Return ends the typing: letters no longer reach the box.
    TypeKey(*scene, MapleGrove::Application::kEnter);
    EXPECT_EQ(box.GetState(), Element::Focused);
    TypeKey(*scene, MapleGrove::Application::kX);
    EXPECT_EQ(box.GetTextString(), "Zoe");

    // Opened again, the box is edited again, from the stored name: "Zoe" was never stored.
    scene->OnClose();
    scene->OnOpen();
    EXPECT_EQ(box.GetState(), Element::Active);
    TypeKey(*scene, MapleGrove::Application::kX);
    EXPECT_EQ(box.GetTextString(), TrackManager::GetUsername() + "x");
    // Left while typing, the box stops taking letters for the scenes that follow.
    scene->OnClose();
    EXPECT_NE(box.GetState(), Element::Active);
}

TEST_F(PlayerNameSceneTest, DoneIsUsableFromThreeCharactersOn)
{
    const struct
    {
        std::string name;
        Element::State done;
    } cases[] = {{"", Element::Disabled},
                 {"Z", Element::Disabled},
                 {"Zo", Element::Disabled},
                 {"Zoe", Element::Idle},
                 {"Zoe12345678", Element::Idle}};
    for (auto const& c : cases)
    {
        scene->GetNameBox().SetTextString(c.name);
        Step(*scene);
        EXPECT_EQ(scene->GetDoneButton().GetState(), c.done) << '"' << c.name << '"';
    }
}

TEST_F(PlayerNameSceneTest, DoneStoresTheNameInTheProfileAndLeadsToTheLevelSelect)
{
    // With the track table loaded, as in the game, a changed name is written to the profile at once.
    if (TrackManager::theTrackInformation.empty())
    {
        TrackManager::LoadTrackInformation();
    }
    ASSERT_FALSE(TrackManager::theTrackInformation.empty());
    const struct
    {
        std::string typed;
        std::string stored;
    } cases[] = {{"SpeedyComet", "SpeedyComet"}, {"SpeedyCometX", "SpeedyCometX"}, {"Zoe", "Zoe"}};
    for (auto const& c : cases)
    {
        scene->OnOpen();
        scene->GetNameBox().SetTextString(c.typed);
        scene->AcceptName();
        EXPECT_EQ(TrackManager::GetUsername(), c.stored);
        EXPECT_EQ(StepsUntilChangeTo(*scene, kLevelSelectScene, 60), 50);
        mgImplementation::mgiNextScene = nullptr;
    }
    EXPECT_TRUE(scene->WasNameChosen());
    EXPECT_NE(TestSupport::ReadFile(ZingoDash::GetSaveDirectory() + "user.dat").find("Zoe"), std::string::npos)
        << "the last name stored";
}

// The scene is built once, when the game starts; a rename in the settings comes later. Renamed to the default name,
// the player is sent to the name scene by "Race", where "Done" must keep the new name.
TEST_F(PlayerNameSceneTest, TheBoxShowsANameChangedInTheSettingsAndDoneKeepsIt)
{
    TrackManager::SetUsername("ZoRacer1");
    SceneManager::DestroySceneManager();
    SceneManager::CreateSceneManager();
    scene = &SceneManager::GetSceneAs<PlayerNameScene>(kPlayerNameScene);

    SettingsScene& settings = SceneManager::GetSceneAs<SettingsScene>(kSettingsScene);
    settings.OnOpen();
    ASSERT_EQ(settings.GetSettingsScreen().GetNameBox().GetTextString(), "ZoRacer1");
    settings.GetSettingsScreen().GetNameBox().SetTextString(TrackManager::theDefaultUsername);
    settings.GetSettingsScreen().OnAcceptSettings();
    settings.OnClose();
    ASSERT_EQ(TrackManager::GetUsername(), TrackManager::theDefaultUsername);

    TitleScene& title = SceneManager::GetSceneAs<TitleScene>(kTitleScene);
    title.OnOpen();
    title.ChooseRace();
    ASSERT_EQ(title.GetNextScene(), kPlayerNameScene);
    title.OnClose();

    scene->OnOpen();
    EXPECT_EQ(scene->GetNameBox().GetTextString(), TrackManager::theDefaultUsername);
    scene->AcceptName();
    EXPECT_EQ(TrackManager::GetUsername(), TrackManager::theDefaultUsername) << "the rename kept";
}

TEST_F(PlayerNameSceneTest, EscapeReturnsToTheTitleAndKeepsTheStoredName)
{
    TrackManager::SetUsername("Zoe");
    scene->GetNameBox().SetTextString("Other");
    Tap(*scene, MapleGrove::Application::kEscape);
    EXPECT_EQ(scene->GetNextScene(), kTitleScene);
    EXPECT_EQ(StepsUntilChangeTo(*scene, kTitleScene, 60), 49);
    EXPECT_EQ(TrackManager::GetUsername(), "Zoe");
}
} // namespace
