#pragma once
// The pieces of the level information: a leaderboard row, which pops in when filled and carries the row's
// ghost, and the "Go Race!" button.

#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_text.hpp"

#include <string>

// One leaderboard row, placed by the top centre of its 948 x 50 background. The box at its right end stands
// for the row's ghost: green, orange while the ghost is chosen, and a turning spinner while it downloads.
class LevelInformationRankEntity : public MapleGrove::Game::Entity
{
public:
    static constexpr const char* kEntityType = "LevelInformationRankEntity";
    static constexpr float kWidth = 948.0f;
    static constexpr float kHeight = 50.0f;

    LevelInformationRankEntity();
    ~LevelInformationRankEntity() override;

    // Empties the row and hides it.
    void ClearRank();
    // Fills the row and shows it growing from nothing once the delay has passed.
    void SetRank(std::string const& name, unsigned int time, int place, std::string const& ghostName,
                 MapleGrove::Game::GameTimer const& delay);
    // Chosen, the row shows the spinner until its ghost is on disk.
    void SetGhostSelected(bool selected);
    bool IsGhostSelected() const { return mIsGhostSelected; }
    void SetGhostDownloaded();
    void SetMouseOver(bool over);
    // Strictly inside the background.
    bool IsUnder(MapleGrove::Math::Vector2 const& point) const;

    // The row keeps its own colours.
    void SetColor(MapleGrove::Graphics::Color const&) override {}
    MapleGrove::Graphics::PixelSpace GetPixelWidth() const override { return 948; }
    MapleGrove::Graphics::PixelSpace GetPixelHeight() const override { return 50; }
    void OnUpdate(float deltaTime) override;

    std::string const& GetGhostName() const { return mGhostName; }
    unsigned int GetTime() const { return mTime; }
    bool IsMouseOver() const { return mIsMouseOver; }
    std::string const& GetPlaceText() const { return mPlaceText.GetText(); }
    std::string const& GetTimeText() const { return mTimeText.GetText(); }
    std::string const& GetNameText() const { return mNameText.GetText(); }
    MapleGrove::Graphics::BoxShape const& GetBackground() const { return mBackground; }
    MapleGrove::Graphics::BoxShape const& GetGhostBox() const { return mGhostBox; }
    MapleGrove::Graphics::Sprite const& GetSpinner() const { return mSpinner; }
    MapleGrove::Graphics::Text const& GetNameLabel() const { return mNameText; }
    MapleGrove::Graphics::Sprite const& GetTimerIcon() const { return mTimerIcon; }

private:
    void PlaceTexts();
    void ShowGhostBox(bool selected);

    MapleGrove::Graphics::BoxShape mBackground;
    MapleGrove::Graphics::Text mPlaceText;
    MapleGrove::Graphics::Text mTimeText;
    MapleGrove::Graphics::Text mNameText;
    MapleGrove::Graphics::BoxShape mGhostBox;
    MapleGrove::Graphics::Sprite mSpinner;
    MapleGrove::Graphics::Sprite mTimerIcon;
    std::string mGhostName;
    unsigned int mTime;
    bool mIsGhostSelected;
    bool mIsMouseOver;
};

// The button that starts the race. Its position is the middle of the box's bottom edge; it grows a little and
// changes colour under the mouse.
class LevelInformationRaceButtonEntity : public MapleGrove::Game::Entity
{
public:
    static constexpr const char* kEntityType = "LevelInformationRaceButtonEntity";

    LevelInformationRaceButtonEntity();
    ~LevelInformationRaceButtonEntity() override;

    // Whether the mouse, in interface pixels, lies strictly inside the box; shows the answer.
    bool CheckMouse(MapleGrove::Math::Vector2 const& mouse);

    MapleGrove::Graphics::BoxShape const& GetBox() const { return mBox; }

private:
    MapleGrove::Graphics::BoxShape mBox;
    MapleGrove::Graphics::Text mText;
};
