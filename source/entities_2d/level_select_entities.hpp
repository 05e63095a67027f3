#pragma once
// The pieces of the level select: a numbered tile per track with a badge for its status, the marker framing the
// selected tile, the two page buttons and the panel under the grid with the selected track's picture and times.

#include "game/track_manager.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_text.hpp"

#include <array>
#include <memory>
#include <string>

// A track's tile: the pointer over an unlocked tile selects it, a click opens the track. Locked tiles ignore
// the pointer.
class LevelSelectEntity : public MapleGrove::Game::Entity
{
public:
    static constexpr const char* kEntityType = "LevelSelectEntity";
    static constexpr float kFaceSize = 128.0f;

    LevelSelectEntity(MapleGrove::Math::Vector2 const& position, int trackNumber);
    ~LevelSelectEntity() override;

    // The badge of the track's status.
    void SetScoreSprite();
    void SetScoreSprite(std::string const& spriteName);
    void SetSelected(bool selected);

    void OnUpdate(float deltaTime) override;
    void OnAdd() override;

    int GetTrackNumber() const { return mTrackNumber; }
    MapleGrove::Graphics::BoxShape const& GetFace() const { return mFace; }
    std::string const& GetBadgeName() const { return mBadgeName; }

private:
    int mTrackNumber;
    MapleGrove::Graphics::BoxShape mFace;
    MapleGrove::Graphics::Text mNumberText;
    MapleGrove::Graphics::Sprite mBadge;
    std::string mBadgeName;
};

// The badge sprite of a track status.
std::string BadgeSpriteName(TrackManager::TrackStatus status);

// The marker: a box 11 pixels wider than a tile on every side, centred on the selected tile.
class LevelSelectTargetEntity : public MapleGrove::Game::Entity
{
public:
    static constexpr const char* kEntityType = "LevelSelectTargetEntity";

    LevelSelectTargetEntity(MapleGrove::Math::Vector2 const& position, int trackNumber);
    ~LevelSelectTargetEntity() override;

    void SetTrackNumber(int trackNumber) { mTrackNumber = trackNumber; }
    int GetTrackNumber() const { return mTrackNumber; }

private:
    MapleGrove::Graphics::BoxShape mBox;
    int mTrackNumber;
};

// A page button: a click turns the page. A disabled one stays drawn but is not updated, so it ignores the mouse.
class LevelSelectPageEntity : public MapleGrove::Game::Entity
{
public:
    static constexpr const char* kEntityType = "LevelSelectPageEntity";

    LevelSelectPageEntity(MapleGrove::Math::Vector2 const& position, bool previous);
    ~LevelSelectPageEntity() override;

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mIsEnabled; }
    bool IsPrevious() const { return mIsPrevious; }

    void OnUpdate(float deltaTime) override;

private:
    bool mIsPrevious;
    bool mIsEnabled;
    MapleGrove::Graphics::Text mText;
    MapleGrove::Graphics::BoxShape mBox;
};

// The panel under the grid. Every track shows the same picture; only the texts follow the selected track.
class LevelSelectTrackEntity : public MapleGrove::Game::Entity
{
public:
    static constexpr const char* kEntityType = "LevelSelectTrackEntity";

    // The track number is not used: the panel starts with placeholder texts.
    explicit LevelSelectTrackEntity(int trackNumber);
    ~LevelSelectTrackEntity() override;

    // The golden, silver and bronze target times of the track.
    void SetSelectedTrack(int trackNumber);
    void SetPositionText(std::string const& text);

    MapleGrove::Graphics::PixelSpace GetPixelWidth() const override { return 1128; }
    MapleGrove::Graphics::PixelSpace GetPixelHeight() const override { return 282; }

    std::string const& GetPositionText() const { return mPositionText.GetText(); }
    // The picture's storage goes until the panel is drawn again.
    void SetPictureAside();
    std::string const& GetTargetText(size_t row) const { return mTargets[row]->text.GetText(); }

private:
    struct TimeTarget
    {
        explicit TimeTarget(char const* iconName);
        MapleGrove::Graphics::Sprite icon;
        MapleGrove::Graphics::Text text;
    };

    void PlaceTargetText(TimeTarget& target);

    MapleGrove::Graphics::BoxShape mFrame;
    MapleGrove::Graphics::Sprite mPicture;
    MapleGrove::Graphics::BoxShape mVeil;
    MapleGrove::Graphics::Text mPositionText;
    std::array<std::unique_ptr<TimeTarget>, 3> mTargets;
};
