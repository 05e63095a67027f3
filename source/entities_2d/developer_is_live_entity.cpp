/*
 * Polls a status document with asynchronous HTTP requests and stores the reply's answer in a
 * shared live flag. From that flag and the enabled switch, tween behaviours slide the whole entity
 * between its hidden offset and (0, 0). The sprites themselves are re-placed every frame at the
 * bottom centre of the screen, so the entity's position only adds the slide offset. The reply
 * handler holds only a weak reference to the flag, which the entity owns.
 */
#include "entities_2d/developer_is_live_entity.hpp"

#include "core/platform_bridges.hpp"
#include "game/json_reply.hpp"
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/express/behaviors/mgx_translate_behaviors.hpp"
#include "maple_grove/game/mg_game_input.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/network/unstable/mg_http_request.hpp"
#include "zingo_dash_web_address.hpp"

namespace
{
using MapleGrove::Math::Vector2;
using MapleGrove::Network::Unstable::HTTP::Response;

constexpr char kSiteEnvironmentVariable[] = "ZINGO_DASH_DEVELOPER_SITE_URL";
constexpr char kSiteConfigurationName[] = "developer_site_url";
constexpr char kChannelEnvironmentVariable[] = "ZINGO_DASH_DEVELOPER_CHANNEL_URL";
constexpr char kChannelConfigurationName[] = "developer_channel_url";

constexpr float kRequestPeriodSeconds = 300.0f;
constexpr float kBlinkPeriodSeconds = 0.5f;
constexpr float kBottomMargin = 40.0f;
constexpr unsigned int kSlideMilliseconds = 2500;
// Shown with a spring, hidden with a bounce.
constexpr auto kShowCurve = MapleGrove::Math::Interpolation::OutElastic;
constexpr auto kHideCurve = MapleGrove::Math::Interpolation::InBounce;
} // namespace

const Vector2 DeveloperIsLiveEntity::kHiddenPosition(0.0f, 300.0f);

DeveloperIsLiveEntity::DeveloperIsLiveEntity()
    : Entity("DeveloperIsLiveEntity"), mBadge("alpha_notice_sheet", "developer_live"),
      mDot("alpha_notice_sheet", "developer_live_dot")
{
    SetPosition(kHiddenPosition);
    AddGraphic(mBadge);
    AddGraphic(mDot);
    PlaceSprites();
}

DeveloperIsLiveEntity::~DeveloperIsLiveEntity()
{
    RemoveGraphic(&mBadge);
    RemoveGraphic(&mDot);
}

std::optional<bool> DeveloperIsLiveEntity::ReadStatus(Response const& response)
{
    MapleGrove::Core::DynamicStructure parsed;
    std::string problem;
    // A reply that is not a readable object yields nothing, so a failed request leaves the flag
    // unchanged instead of reporting offline.
    if (!JsonReply::ReadObject(response, parsed, problem))
    {
        return std::nullopt;
    }
    // An empty "data" list reads as nil: nobody is live.
    MapleGrove::Core::DynamicStructure const& data =
        static_cast<MapleGrove::Core::DynamicStructure const&>(parsed)["data"];
    // A missing, empty or malformed list is a definite answer of not live.
    if (!data.IsArray() || data.size() == 0 || !data[size_t{0}].IsStructure())
    {
        return false;
    }
    MapleGrove::Core::DynamicStructure const& type = data[size_t{0}]["type"];
    return type.IsString() && type.AsString(false) == "live";
}

void DeveloperIsLiveEntity::RequestStatus()
{
    const std::string site = ZingoDash::WebFolderSetting(kSiteEnvironmentVariable, kSiteConfigurationName);
    if (site.empty())
    {
        return;
    }
    MapleGrove::Network::Unstable::HTTP::Request request(site + "server/is_dev_live.json", false);
    // Only a weak reference goes into the handler. Once the entity and its flag are gone, lock
    // yields null and the reply is dropped.
    std::weak_ptr<bool> live = mLive;
    request.GetResponseAsync(
        [live](Response response)
        {
            const std::optional<bool> status = ReadStatus(response);
            const std::shared_ptr<bool> badge = live.lock();
            if (status.has_value() && badge != nullptr)
            {
                *badge = *status;
            }
        });
}

void DeveloperIsLiveEntity::PlaceSprites()
{
    const Vector2 center = MapleGrove::Graphics::ScreenCenter();
    // On a 1280 x 720 screen the badge's bottom centre is at (640, 680). The dot's bottom-right
    // corner sits on the badge's right edge, at 640 plus half the badge's width.
    const float bottom = static_cast<float>(MapleGrove::Graphics::ScreenHeight()) - kBottomMargin;
    mBadge.SetOrigin(MapleGrove::Graphics::kAnchorBottomCenter, Vector2(0.0f, 0.0f));
    mBadge.SetPosition(center.x, bottom);
    mBadge.SetScale(1.0f);
    mDot.SetOrigin(MapleGrove::Graphics::kAnchorBottomRight, Vector2(0.0f, 0.0f));
    mDot.SetPosition(center.x + static_cast<float>(mBadge.GetPixelWidth()) / 2.0f, bottom);
    mDot.SetScale(1.0f);
    // Visibility follows the flag every frame, so a badge whose flag turns false disappears at
    // once even while it slides out.
    mBadge.SetVisible(*mLive);
    mDot.SetVisible(*mLive);
}

bool DeveloperIsLiveEntity::IsMouseOverBadge() const
{
    // Where the badge is drawn: its bottom centre at its position, moved with the entity.
    const Vector2 bottomCenter = GetPosition() + mBadge.GetPosition();
    // The entity's scale applies to the hit box, while PlaceSprites holds the sprites' own scale
    // at 1.
    const float width = static_cast<float>(mBadge.GetPixelWidth()) * GetScale().x;
    const float height = static_cast<float>(mBadge.GetPixelHeight()) * GetScale().y;
    // The raw mouse position is used, not an interface-mapped one, which matches the sprites'
    // placement in screen pixels.
    const Vector2 mouse = MapleGrove::Game::Input::GetMousePosition();
    return mouse.x > bottomCenter.x - width / 2.0f && mouse.x < bottomCenter.x + width / 2.0f &&
           mouse.y > bottomCenter.y - height && mouse.y < bottomCenter.y;
}

void DeveloperIsLiveEntity::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);

    // The countdown starts at 2, so the first request goes out two seconds after creation and then
    // one every 300 seconds.
    mRequestCountdown -= deltaTime;
    if (mRequestCountdown < 0.0f)
    {
        mRequestCountdown = kRequestPeriodSeconds;
        RequestStatus();
    }

    mBlinkCountdown -= deltaTime;
    if (mBlinkCountdown < 0.0f)
    {
        mBlinkCountdown = kBlinkPeriodSeconds;
        // An alpha below 201 counts as dimmed, so every half second the dot flips between white
        // and transparent. The -1 starting value makes it flip on the first frame.
        const bool dim = mDot.GetColor().GetAlphaByte() < 201;
        mDot.SetColor(
            MapleGrove::Graphics::Color(dim ? MapleGrove::Graphics::kWhite : MapleGrove::Graphics::kTransparent));
    }

    PlaceSprites();

    // mShown records which slide was last started, not whether it has arrived. Clearing the
    // behaviours before each push lets a reversal start from wherever the badge has got to.
    const bool wanted = *mLive && mEnabled;
    if (mShown)
    {
        // Clicks count only while shown, and with no channel address set a click does nothing.
        if (MapleGrove::Game::Input::IsKeyPressed(MapleGrove::Application::kLeftMouse) && IsMouseOverBadge())
        {
            const std::string channel =
                ZingoDash::WebAddressSetting(kChannelEnvironmentVariable, kChannelConfigurationName);
            if (!channel.empty())
            {
                Core::OpenBrowserTo(channel);
            }
        }
        if (!wanted)
        {
            ClearBehaviors();
            PushBehavior(new MapleGroveExpress::Behaviors::TranslateTweenBehavior(*this, kHiddenPosition,
                                                                                  kSlideMilliseconds, kHideCurve));
            mShown = false;
        }
    }
    else if (wanted)
    {
        ClearBehaviors();
        PushBehavior(new MapleGroveExpress::Behaviors::TranslateTweenBehavior(*this, Vector2(0.0f, 0.0f),
                                                                              kSlideMilliseconds, kShowCurve));
        mShown = true;
    }
}
