#pragma once
// The race's heads-up display: spare lives, the race clock with its icon, the penalty time, and the countdown
// to the car's flip-over. The race scene owns it, adds its graphics to its own 2D graphics and rebuilds the
// layout every frame from the car's state.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/express/graphics/mgx_shadowed_text.hpp"
#include "maple_grove/graphics/mg_graphic_list.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"

#include <array>
#include <string>

// What the display shows, taken from the car each frame.
struct HeadsUpDisplayState
{
    MapleGrove::uint8 lives = 3;
    unsigned int raceTime = 0;       // milliseconds
    unsigned int penaltyTime = 0;    // milliseconds
    unsigned int upsideDownTime = 0; // milliseconds the car has lain on its roof
};

class HeadsUpDisplay
{
public:
    static constexpr int kLifeIconCount = 3;
    // The countdown shows from this long upside down; the car loses a life three seconds later.
    static constexpr unsigned int kCountdownStart = 2000;

    HeadsUpDisplay();
    ~HeadsUpDisplay();

    // In drawing order: the timer icon, the countdown, the race time, the penalty time, the life icons.
    void AddGraphicsTo(MapleGrove::Graphics::GraphicList& graphics);

    // Lays the display out for this frame; with showHud off every element is hidden.
    void Update(HeadsUpDisplayState const& state, bool showHud, std::string const& trackFilepath);
    // A restart clears the race and penalty texts until the next update.
    void ClearTimes();

    // Spare lives show as full icons: icon i is full while i < lives - 1, so the last life shows none.
    static bool IsLifeIconFull(int icon, int lives);
    // "3", "2", "1" counting down from kCountdownStart; empty below it.
    static std::string CountdownText(unsigned int upsideDownTime);

    MapleGrove::Graphics::Sprite const& GetLifeIcon(int icon) const { return mLifeIcons[icon]; }
    bool IsLifeIconShowingFull(int icon) const { return mLifeIconFull[icon]; }
    MapleGrove::Graphics::Sprite const& GetTimerIcon() const { return mTimerIcon; }
    MapleGroveExpress::Graphics::ShadowedText const& GetCountdownText() const { return mCountdownText; }
    MapleGroveExpress::Graphics::ShadowedText const& GetRaceTimeText() const { return mRaceTimeText; }
    MapleGroveExpress::Graphics::ShadowedText const& GetPenaltyTimeText() const { return mPenaltyTimeText; }
    MapleGroveExpress::Graphics::ShadowedText const& GetTrackNameText() const { return mTrackNameText; }

private:
    void UpdateLifeIcons(int lives);
    void SetVisible(bool visible);

    // Hold the two images of a life icon; never drawn themselves.
    MapleGrove::Graphics::Sprite mFullLifeImage;
    MapleGrove::Graphics::Sprite mEmptyLifeImage;
    std::array<MapleGrove::Graphics::Sprite, kLifeIconCount> mLifeIcons;
    std::array<bool, kLifeIconCount> mLifeIconFull;
    MapleGrove::Graphics::Sprite mTimerIcon;
    MapleGroveExpress::Graphics::ShadowedText mCountdownText;
    MapleGroveExpress::Graphics::ShadowedText mRaceTimeText;
    MapleGroveExpress::Graphics::ShadowedText mPenaltyTimeText;
    // Kept up to date but not drawn: the race shows no track name.
    MapleGroveExpress::Graphics::ShadowedText mTrackNameText;
};
