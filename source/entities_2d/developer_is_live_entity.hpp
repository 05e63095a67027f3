#pragma once
// A small badge that tells the player when the game's developer is streaming live. Every 300 seconds it asks the
// developer's status document; while the answer says live (and the badge is enabled) it slides up from below
// the bottom edge with a blinking dot, and a click on it opens the developer's channel in the web browser.
//
// The addresses are settings, as the leaderboard's: the status document is "server/is_dev_live.json" on the
// site named by ZINGO_DASH_DEVELOPER_SITE_URL or the runtime configuration's "developer_site_url"; the channel is
// ZINGO_DASH_DEVELOPER_CHANNEL_URL or "developer_channel_url". Without a site the badge never asks and never
// shows. Nothing in the game places the badge; any scene may.

#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "maple_grove/network/unstable/mg_http_response.hpp"

#include <memory>
#include <optional>

class DeveloperIsLiveEntity : public MapleGrove::Game::Entity
{
public:
    // Where the badge rests while hidden; its shown position is (0, 0).
    static const MapleGrove::Math::Vector2 kHiddenPosition;

    // Shows the sprites "developer_live" and "developer_live_dot" of the sheet "alpha_notice_sheet".
    DeveloperIsLiveEntity();
    ~DeveloperIsLiveEntity() override;

    // Asks for the status when due, blinks the dot, places the sprites and slides the badge in or out.
    void OnUpdate(float deltaTime) override;

    // The badge shows only while enabled; it starts disabled.
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }
    bool IsLive() const { return *mLive; }
    bool IsShown() const { return mShown; }
    MapleGrove::Graphics::Sprite const& GetBadge() const { return mBadge; }
    MapleGrove::Graphics::Sprite const& GetDot() const { return mDot; }

    // What a status reply says: live or not for a status 200 object ("data" a list whose first element's "type"
    // is "live"), nothing for any other reply, which leaves the badge as it was.
    static std::optional<bool> ReadStatus(MapleGrove::Network::Unstable::HTTP::Response const& response);

private:
    void RequestStatus();
    void PlaceSprites();
    bool IsMouseOverBadge() const;

    MapleGrove::Graphics::Sprite mBadge;
    MapleGrove::Graphics::Sprite mDot;
    float mBlinkCountdown = -1.0f;
    float mRequestCountdown = 2.0f;
    // Shared with the replies in flight, which may arrive after the badge is gone.
    std::shared_ptr<bool> mLive = std::make_shared<bool>(false);
    bool mEnabled = false;
    bool mShown = false;
};
