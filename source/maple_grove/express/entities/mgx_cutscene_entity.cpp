/*
 * Plays scripted cutscenes: each named scene prop owns a graphic and a list of key frames with
 * ascending absolute times. OnSimulate advances a cutscene clock, finds each prop's current pair
 * of frames and eases the graphic between them. LoadScript reads a JSON script, clears the scene
 * and rebuilds props from its "objects" array, turning each key frame's time gap into an absolute
 * time. Entities register with a file watcher and a path-to-entities map in the constructor and
 * unregister in the destructor, so CheckAndReloadCutsceneScripts can reload every live entity
 * whose script changed.
 */
#include "maple_grove/express/entities/mgx_cutscene_entity.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/development/implementation/mgi_directory_watcher.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <utility>

namespace mgImplementation
{
// Shared by all cutscene entities: the watcher reports changed script paths, and the map lists
// which live entities load each path so they can be reloaded.
DirectoryWatcher mgiFileWatcher;
std::unordered_map<std::string, std::list<MapleGroveExpress::Entities::Unstable::CutsceneEntity*>> mgiScriptsToObjects;
} // namespace mgImplementation

namespace MapleGroveExpress::Entities::Unstable
{
namespace
{
using MapleGrove::Core::AsRangedUnsignedWithDefault;
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Core::Error::TriggerError;
using MapleGrove::Game::GameTimer;
using MapleGrove::Graphics::AnchorLocation;
using MapleGrove::Graphics::Graphic;
using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Math::Interpolation::Interpolate;
using MapleGrove::Math::Interpolation::InterpolationMode;

constexpr float kPi = 3.1415927f;

float DegreesToRadians(float degrees)
{
    return degrees * kPi / 180.0f;
}

float RadiansToDegrees(float radians)
{
    return radians * 180.0f / kPi;
}

// Script names for anchor locations, matched exactly and case-sensitively by LoadAnchorLocation.
const std::pair<char const*, AnchorLocation> kAnchorNames[] = {
    {"Center", MapleGrove::Graphics::kAnchorCenter},
    {"TopLeft", MapleGrove::Graphics::kAnchorTopLeft},
    {"TopCenter", MapleGrove::Graphics::kAnchorTopCenter},
    {"TopRight", MapleGrove::Graphics::kAnchorTopRight},
    {"CenterLeft", MapleGrove::Graphics::kAnchorCenterLeft},
    {"CenterRight", MapleGrove::Graphics::kAnchorCenterRight},
    {"BottomLeft", MapleGrove::Graphics::kAnchorBottomLeft},
    {"BottomCenter", MapleGrove::Graphics::kAnchorBottomCenter},
    {"BottomRight", MapleGrove::Graphics::kAnchorBottomRight},
};

// In the order of InterpolationMode.
char const* const kInterpolationNames[] = {
    "Linear",         "InSquared",        "OutSquared",   "InOutSquared", "InCubic",    "OutCubic",     "InOutCubic",
    "InQuartic",      "OutQuartic",       "InOutQuartic", "InQuintic",    "OutQuintic", "InOutQuintic", "InExponential",
    "OutExponential", "InOutExponential", "InSine",       "OutSine",      "InOutSine",  "InElastic",    "OutElastic",
    "InOutElastic",   "InBounce",         "OutBounce",    "InOutBounce",
};

// Adds in 64 bits and clamps to the largest 32-bit value, so 4294967000 plus 1000 gives 4294967295
// instead of wrapping to a small time.
GameTimer AddSaturated(GameTimer const& a, GameTimer const& b)
{
    const unsigned long long sum =
        static_cast<unsigned long long>(a.GetElapsedTime()) + static_cast<unsigned long long>(b.GetElapsedTime());
    return GameTimer(static_cast<unsigned int>(std::min<unsigned long long>(sum, 0xFFFFFFFFull)));
}
} // namespace

// Replaces each ^ followed by digits with the parameter at that index. With parameters {"red",
// "blue"}, "Hi ^1, ^0 and ^7!" becomes "Hi blue, red and ^7!", because an index past the list is
// copied unchanged. A ^ with no digit after it is kept as is.
std::string ReplaceMessageParameters(std::string const& message, std::vector<std::string> const& parameters)
{
    std::string result;
    result.reserve(message.size());
    size_t at = 0;
    while (at < message.size())
    {
        // digitsEnd stops at the first non-digit after a ^; for any other character it stays at at
        // + 1, giving a digit count of 0.
        size_t digitsEnd = at + 1;
        if (message[at] == '^')
        {
            while (digitsEnd < message.size() && message[digitsEnd] >= '0' && message[digitsEnd] <= '9')
            {
                ++digitsEnd;
            }
        }
        const size_t digitCount = digitsEnd - at - 1;
        if (message[at] != '^' || digitCount == 0)
        {
            result.push_back(message[at]);
            ++at;
            continue;
        }
        // More digits than any parameter list can reach name no parameter; counting them would overflow.
        size_t index = parameters.size();
        if (digitCount <= 9)
        {
            // At most nine digits fit in an unsigned long, so strtoul cannot overflow here.
            index = static_cast<size_t>(std::strtoul(message.substr(at + 1, digitCount).c_str(), nullptr, 10));
        }
        if (index < parameters.size())
        {
            result += parameters[index];
        }
        else
        {
            result.append(message, at, digitsEnd - at);
        }
        at = digitsEnd;
    }
    return result;
}

bool LoadAnchorLocation(DynamicStructure const& data, AnchorLocation& anchor)
{
    if (!data.IsString())
    {
        TriggerError(__FILE__, __LINE__, "mgxDataError: Expected anchorData to be a string value.");
        return false;
    }
    const std::string name = data.AsString(false);
    for (auto const& entry : kAnchorNames)
    {
        if (name == entry.first)
        {
            anchor = entry.second;
            return true;
        }
    }
    TriggerError(__FILE__, __LINE__, "mgxDataError: Expected to find a valid anchorLocation, none exist for \"%s\".",
                 name.c_str());
    return false;
}

bool LoadInterpolationMode(DynamicStructure const& data, InterpolationMode& mode)
{
    if (!data.IsString())
    {
        TriggerError(__FILE__, __LINE__, "mgxDataError: Expected interpolationData to be a string value.");
        return false;
    }
    const std::string name = data.AsString(false);
    for (size_t index = 0; index < std::size(kInterpolationNames); ++index)
    {
        if (name == kInterpolationNames[index])
        {
            mode = static_cast<InterpolationMode>(index);
            return true;
        }
    }
    TriggerError(__FILE__, __LINE__, "mgxDataError: Expected to find a valid interpolationMode, none exist for \"%s\".",
                 name.c_str());
    return false;
}

CutsceneEntity::CutsceneEntity(std::string const& scriptFile, std::vector<std::string> const& messageParameters)
    : Entity("CutsceneEntity"), mScriptFile(scriptFile), mMessageParameters(messageParameters)
{
    // An empty path means a script-less entity: nothing is watched, registered or loaded, and
    // props come only from AddSceneProp.
    if (!mScriptFile.empty())
    {
        mgImplementation::mgiFileWatcher.AddWatchedFile(mScriptFile);
        mgImplementation::mgiScriptsToObjects[mScriptFile].push_back(this);
        LoadScript();
    }
}

CutsceneEntity::~CutsceneEntity()
{
    if (!mScriptFile.empty())
    {
        // Unregisters so that a later reload never calls LoadScript on a destroyed entity.
        mgImplementation::mgiScriptsToObjects[mScriptFile].remove(this);
    }
}

void CutsceneEntity::Play(bool loop)
{
    mIsLooping = loop;
    mIsPlaying = true;
}

void CutsceneEntity::Pause()
{
    mIsPlaying = false;
}

void CutsceneEntity::Stop()
{
    mIsPlaying = false;
    // Rewinds each prop's search index so that OnSimulate scans from the first key frame again.
    for (auto& entry : mSceneProps)
    {
        entry.second.mCurrentKeyFrame = 0;
    }
}

void CutsceneEntity::AddSceneProp(std::string const& name, Graphic& graphic, bool addInitialKeyFrame)
{
    // On refusal the graphic is not added, so it stays with the caller.
    if (ReallyAddSceneProp(name, graphic, addInitialKeyFrame))
    {
        AddGraphic(graphic);
    }
}

void CutsceneEntity::AddSceneProp(std::string const& name, Graphic* graphic, bool addInitialKeyFrame)
{
    if (graphic == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "Expected parameter graphic to be a valid, non-nullptr, graphic.");
        return;
    }
    if (ReallyAddSceneProp(name, *graphic, addInitialKeyFrame))
    {
        AddGraphic(graphic);
    }
    else
    {
        // The entity was handed the graphic; refusing it must not leak it.
        delete graphic;
    }
}

// The optional first key frame captures the graphic's current state at time 0, so later frames
// ease away from how the graphic looks now.
bool CutsceneEntity::ReallyAddSceneProp(std::string const& name, Graphic& graphic, bool addInitialKeyFrame)
{
    SceneProp prop;
    prop.mGraphic = &graphic;
    if (addInitialKeyFrame)
    {
        prop.mKeyFrames.push_back(KeyFrameFromGraphic(graphic, GameTimer(0)));
    }
    return ReallyAddSceneProp(name, prop);
}

bool CutsceneEntity::ReallyAddSceneProp(std::string const& name, SceneProp const& prop)
{
    // Checked with count before operator[], which would otherwise insert an empty prop under a
    // duplicate name.
    if (mSceneProps.count(name) != 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "A scene prop has already been added with the name, \"%s\". Cutscene Script: \"%s\".",
                     name.c_str(), mScriptFile.c_str());
        return false;
    }
    SceneProp& stored = mSceneProps[name];
    stored = prop;
    // Playback of the new prop starts from its first key frame, whatever index the copied prop
    // carried.
    stored.mCurrentKeyFrame = 0;
    return true;
}

void CutsceneEntity::AddKeyFrame(std::string const& name, KeyFrame const& keyFrame, bool relative)
{
    const auto prop = mSceneProps.find(name);
    if (prop == mSceneProps.end())
    {
        TriggerError(__FILE__, __LINE__, "A scene prop with the name \"%s\" does not exist in the scene.",
                     name.c_str());
        return;
    }
    AddKeyFrame(prop->second, keyFrame, relative);
}

void CutsceneEntity::AddKeyFrame(std::string const& name, Graphic const& graphic, GameTimer const& time, bool relative)
{
    AddKeyFrame(name, KeyFrameFromGraphic(graphic, time), relative);
}

void CutsceneEntity::AddKeyFrame(SceneProp& prop, KeyFrame const& keyFrame, bool relative)
{
    // A relative request is only reported; the frame is still stored the same way as any other.
    if (relative)
    {
        TriggerError(__FILE__, __LINE__, "This is not yet supported, only concrete/set/global is used.");
    }
    // Gaps of 0, 500 and 250 are stored as times 0, 500 and 750; a prop's first frame is measured
    // from 0.
    const GameTimer previous = prop.mKeyFrames.empty() ? GameTimer(0) : prop.mKeyFrames.back().mTime;
    prop.mKeyFrames.push_back(keyFrame);
    // Script times are gaps from the previous key frame; the sum saturates so that times stay ascending.
    prop.mKeyFrames.back().mTime = AddSaturated(keyFrame.mTime, previous);
}

CutsceneEntity::KeyFrame CutsceneEntity::KeyFrameFromGraphic(Graphic const& graphic, GameTimer const& time)
{
    KeyFrame keyFrame;
    keyFrame.mTime = time;
    keyFrame.mPositionX = graphic.GetPosition().x;
    keyFrame.mPositionY = graphic.GetPosition().y;
    keyFrame.mScaleX = graphic.GetScale().x;
    keyFrame.mScaleY = graphic.GetScale().y;
    // Graphics report rotation in degrees while key frames hold radians; SetGraphicToKeyFrame
    // converts back.
    keyFrame.mRotation = DegreesToRadians(graphic.GetRotation());
    keyFrame.mColor = graphic.GetColor();
    return keyFrame;
}

bool CutsceneEntity::GetLastKeyFrame(std::string const& name, KeyFrame& out) const
{
    const auto prop = mSceneProps.find(name);
    if (prop == mSceneProps.end())
    {
        TriggerError(__FILE__, __LINE__, "A scene prop with the name \"%s\" does not exist in the scene.",
                     name.c_str());
        return false;
    }
    // A known prop with no frames returns false without a report, and out is left untouched.
    if (prop->second.mKeyFrames.empty())
    {
        return false;
    }
    out = prop->second.mKeyFrames.back();
    return true;
}

void CutsceneEntity::ClearScript()
{
    // Removes the entity's graphics along with the props that point at them, and rewinds the
    // clock; mIsPlaying and mIsLooping are left as they were.
    ClearGraphics();
    mSceneProps.clear();
    mCutsceneTime = GameTimer(0);
}

void CutsceneEntity::OnSimulate()
{
    // The base entity simulation runs before the playing check, so it happens even while paused.
    Entity::OnSimulate();
    if (!mIsPlaying)
    {
        return;
    }
    // Advances one fixed step per simulation call, with the clock capped by GameTimer::Infinity.
    mCutsceneTime.IncrementStep(GameTimer::Infinity());
    const unsigned int now = mCutsceneTime.GetElapsedTime();

    bool allFinished = true;
    for (auto& entry : mSceneProps)
    {
        SceneProp& prop = entry.second;
        std::vector<KeyFrame> const& frames = prop.mKeyFrames;
        // Scans forward from the last matched segment; earlier segments are not revisited until
        // the index is reset.
        for (size_t i = prop.mCurrentKeyFrame; i + 1 < frames.size(); ++i)
        {
            const unsigned int from = frames[i].mTime.GetElapsedTime();
            const unsigned int to = frames[i + 1].mTime.GetElapsedTime();
            // Together the two bounds require to > from, so zero-length segments are skipped; from
            // <= now also keeps now - from from wrapping.
            if (from <= now && to > now)
            {
                prop.mCurrentKeyFrame = i;
                // This is the elapsed share of the segment: now 250 between frames at 0 and 1000
                // is a quarter of the way.
                const float percent = GameTimer(now - from).GetPercentageOf(GameTimer(to - from));
                SetGraphicToKeyFrame(*prop.mGraphic, BetweenKeyFrames(percent, frames[i], frames[i + 1]));
                allFinished = false;
            }
        }
        // Past the last frame the graphic is pinned to that frame, which also covers props with a
        // single frame.
        if (!frames.empty() && now >= frames.back().mTime.GetElapsedTime())
        {
            SetGraphicToKeyFrame(*prop.mGraphic, frames.back());
        }
    }

    // True when no prop had a segment containing the current time this step; a looping cutscene
    // then rewinds its clock and indices, and any other cutscene stops playing.
    if (allFinished)
    {
        if (mIsLooping)
        {
            mCutsceneTime = GameTimer(0);
            for (auto& entry : mSceneProps)
            {
                entry.second.mCurrentKeyFrame = 0;
            }
        }
        else
        {
            mIsPlaying = false;
        }
    }
}

CutsceneEntity::KeyFrame CutsceneEntity::BetweenKeyFrames(float percent, KeyFrame const& from, KeyFrame const& to)
{
    KeyFrame result;
    // The blended frame is only applied, never stored, so its time is left at 0.
    result.mTime = GameTimer(0);
    // Each channel is eased with the destination frame's tween, so a frame's tween settings shape
    // the approach to that frame.
    const float position = Interpolate(to.mPositionTween, percent);
    const float rotation = Interpolate(to.mRotationTween, percent);
    const float scale = Interpolate(to.mScaleTween, percent);
    result.mPositionX = from.mPositionX + (to.mPositionX - from.mPositionX) * position;
    result.mPositionY = from.mPositionY + (to.mPositionY - from.mPositionY) * position;
    result.mRotation = from.mRotation + (to.mRotation - from.mRotation) * rotation;
    result.mScaleX = from.mScaleX + (to.mScaleX - from.mScaleX) * scale;
    result.mScaleY = from.mScaleY + (to.mScaleY - from.mScaleY) * scale;
    // Color receives the raw share rather than an eased one.
    result.mColor.SetColor(percent, from.mColor, to.mColor);
    result.mPositionTween = to.mPositionTween;
    result.mRotationTween = to.mRotationTween;
    result.mScaleTween = to.mScaleTween;
    return result;
}

void CutsceneEntity::SetGraphicToKeyFrame(Graphic& graphic, KeyFrame const& keyFrame)
{
    graphic.SetPosition(keyFrame.mPositionX, keyFrame.mPositionY);
    // For sprites a negative scale becomes a flip on that axis with its absolute value, so scale.x
    // -2 is drawn at scale 2 and flipped horizontally. Other graphics get the signed scale as it
    // is.
    if (auto* sprite = dynamic_cast<MapleGrove::Graphics::Sprite*>(&graphic))
    {
        sprite->SetScale(std::fabs(keyFrame.mScaleX), std::fabs(keyFrame.mScaleY));
        sprite->SetFlippedHorizontally(keyFrame.mScaleX < 0.0f);
        sprite->SetFlippedVertically(keyFrame.mScaleY < 0.0f);
    }
    else
    {
        graphic.SetScale(keyFrame.mScaleX, keyFrame.mScaleY);
    }
    graphic.SetRotation(RadiansToDegrees(keyFrame.mRotation));
    graphic.SetColor(keyFrame.mColor);
}

void CutsceneEntity::CheckAndReloadCutsceneScripts()
{
    ReloadCutsceneScripts(mgImplementation::mgiFileWatcher.CheckForModifiedFiles());
}

void CutsceneEntity::ReloadCutsceneScripts(std::vector<std::string> const& modifiedFiles)
{
    for (std::string const& file : modifiedFiles)
    {
        const auto entities = mgImplementation::mgiScriptsToObjects.find(file);
        // Paths that no entity loads are skipped.
        if (entities == mgImplementation::mgiScriptsToObjects.end())
        {
            continue;
        }
        for (CutsceneEntity* entity : entities->second)
        {
            // LoadScript clears the entity's scene first, so each reload replaces all props and
            // graphics and rewinds the clock.
            entity->LoadScript();
        }
    }
}

void CutsceneEntity::LoadScript()
{
    // The scene is cleared before loading, so a script that fails to parse leaves an empty scene;
    // on a later error, the objects read so far stay.
    ClearScript();
    char const* script = mScriptFile.c_str();
    const DynamicStructure root = MapleGrove::Core::LoadJsonFile(mScriptFile);
    if (!root.IsStructure())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgxDataError: Expected script \"%s\" to be a json object, did it fail to load file.", script);
        return;
    }
    if (!root["objects"].IsArray())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgxDataError: Expected script \"%s\" to contain an array of structures named \"objects\".",
                     script);
        return;
    }
    // Any malformed object stops the load at that point; key frames that fail to parse are skipped
    // instead.
    for (DynamicStructure const& object : root["objects"])
    {
        if (!object.IsStructure())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgxDataError: Expected script \"%s\" objects array to contain only structure objects.",
                         script);
            return;
        }
        if (!object["name"].IsString())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgxDataError: Expected every object to contain a \"name\" string; failed in script \"%s\".",
                         script);
            return;
        }
        if (!object["graphic"].IsStructure())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgxDataError: Expected every object to contain a \"graphic\" structure; failed in script "
                         "\"%s\".",
                         script);
            return;
        }
        Graphic* graphic = LoadGraphic(object["graphic"]);
        if (graphic == nullptr)
        {
            TriggerError(__FILE__, __LINE__,
                         "mgxDataError: Expected every object to have a valid graphic. Cutscene Script: \"%s\".",
                         script);
            return;
        }
        SceneProp prop;
        prop.mGraphic = graphic;
        // The script's position, scale, rotation, color, depth and anchor go onto the graphic
        // before the initial frame is taken, so that frame reflects the script's start state.
        LoadSceneProp(object, prop);
        // Unless "initial" is false, the start state becomes the first key frame at time 0;
        // without it, the first script key frame is measured from 0 itself.
        if (object["initial"].AsBooleanWithDefault(true))
        {
            AddKeyFrame(prop, KeyFrameFromGraphic(*graphic, GameTimer(0)), false);
        }
        if (object["key_frames"].IsArray())
        {
            for (DynamicStructure const& keyFrameData : object["key_frames"])
            {
                KeyFrame keyFrame;
                // Each key frame starts from the prop's last stored frame, so fields left out
                // carry over.
                if (LoadKeyFrame(keyFrameData, keyFrame, prop))
                {
                    AddKeyFrame(prop, keyFrame, false);
                }
            }
        }
        // A duplicate name is reported, and the graphic made for it is deleted because nothing
        // else holds it.
        if (ReallyAddSceneProp(object["name"].AsString(false), prop))
        {
            AddGraphic(graphic);
        }
        else
        {
            delete graphic;
        }
    }
}

Graphic* CutsceneEntity::LoadGraphic(DynamicStructure const& data) const
{
    char const* script = mScriptFile.c_str();
    if (!data.IsStructure())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgxDataError: Expected graphicData to be a structure object. Cutscene Script: \"%s\".", script);
        return nullptr;
    }
    // The first key present among sprite, text, box and circle decides the graphic type; later
    // keys are ignored.
    if (!data["sprite"].IsNil())
    {
        DynamicStructure const& sprite = data["sprite"];
        if (sprite.IsString())
        {
            // A plain string is taken as the texture file, with 0 for each of the four rectangle
            // arguments.
            return new MapleGrove::Graphics::Sprite(sprite.AsString(false), 0, 0, 0, 0);
        }
        if (!sprite.IsStructure())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgxDataError: Expected sprite graphic to be a string filename or structure of info. Cutscene "
                         "Script: \"%s\".",
                         script);
            return nullptr;
        }
        // Without a texture, the sprite is looked up by sheet name and sprite name.
        if (sprite["texture"].IsNil())
        {
            if (!sprite["sheet_name"].IsString() || !sprite["sprite_name"].IsString())
            {
                TriggerError(
                    __FILE__, __LINE__,
                    "mgxDataError: Expected to have to have two strings, \"sheet_name\" and \"sprite_name\" for "
                    "this sprite graphic. Cutscene Script: \"%s\".",
                    script);
                return nullptr;
            }
            return new MapleGrove::Graphics::Sprite(sprite["sheet_name"].AsString(false),
                                                    sprite["sprite_name"].AsString(false));
        }
        if (!sprite["texture"].IsString())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgxDataError: Expected sprite with texture field to be a string with filename. Cutscene "
                         "Script: \"%s\".",
                         script);
            return nullptr;
        }
        auto read = [&](char const* key)
        {
            const std::string prefix = std::string("mgxDataError: \"") + key +
                                       "\" is out of range for Sprite Graphic on Cutscene Script: \"" + mScriptFile +
                                       "\"";
            // Each rectangle field is read as an unsigned value with bounds 0 and 65535; an
            // out-of-range value gets a report naming the field and the script.
            return AsRangedUnsignedWithDefault<PixelSpace>(sprite[key], prefix, 0, 0, 65535);
        };
        const PixelSpace x = read("x");
        const PixelSpace y = read("y");
        const PixelSpace width = read("width");
        const PixelSpace height = read("height");
        return new MapleGrove::Graphics::Sprite(sprite["texture"].AsString(false), x, y, width, height);
    }
    if (!data["text"].IsNil())
    {
        DynamicStructure const& text = data["text"];
        if (!text.IsStructure())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgxDataError: Expected text graphic to be a structure object. Cutscene Script: \"%s\".",
                         script);
            return nullptr;
        }
        if (!text["message"].IsString())
        {
            TriggerError(
                __FILE__, __LINE__,
                "mgxDataError: Expected text graphic to contain a string \"message\". Cutscene Script: \"%s\".",
                script);
            return nullptr;
        }
        // Message placeholders such as ^0 are filled from the constructor's message parameters
        // before the text is built; size and font fall back to the text defaults.
        return new MapleGrove::Graphics::Text(
            ReplaceMessageParameters(text["message"].AsString(false), mMessageParameters),
            text["size"].AsFloatWithDefault(MapleGrove::Graphics::Text::kDefaultFontSize),
            text["font"].AsStringWithDefault(MapleGrove::Graphics::Text::kDefaultFontFile));
    }
    if (!data["box"].IsNil())
    {
        DynamicStructure const& box = data["box"];
        if (!box.IsStructure())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgxDataError: Expected box graphic to be a structure object. Cutscene Script: \"%s\".",
                         script);
            return nullptr;
        }
        // A missing width, height or radius gives 0. Box and circle start with a default Color and
        // a zero vector, and only a script "color" changes that color in LoadSceneProp.
        return new MapleGrove::Graphics::BoxShape(box["width"].AsFloatWithDefault(0.0f),
                                                  box["height"].AsFloatWithDefault(0.0f), MapleGrove::Graphics::Color(),
                                                  MapleGrove::Math::Vector2(0.0f, 0.0f));
    }
    if (!data["circle"].IsNil())
    {
        DynamicStructure const& circle = data["circle"];
        if (!circle.IsStructure())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgDataError: Expected circle graphic to be a structure object. Cutscene Script: \"%s\".",
                         script);
            return nullptr;
        }
        return new MapleGrove::Graphics::CircleShape(circle["radius"].AsFloatWithDefault(0.0f),
                                                     MapleGrove::Graphics::Color(),
                                                     MapleGrove::Math::Vector2(0.0f, 0.0f), 30);
    }
    // Reached when none of the four graphic keys is present.
    TriggerError(__FILE__, __LINE__, "mgxDataError: Unhandled Graphic Object in Cutscene Script: \"%s\"", script);
    return nullptr;
}

void CutsceneEntity::LoadSceneProp(DynamicStructure const& data, SceneProp& prop) const
{
    Graphic& graphic = *prop.mGraphic;
    // Missing values give position 0, scale 1, rotation 0 degrees and depth 0.
    graphic.SetPosition(data["position.x"].AsFloatWithDefault(0.0f), data["position.y"].AsFloatWithDefault(0.0f));
    graphic.SetScale(data["scale.x"].AsFloatWithDefault(1.0f), data["scale.y"].AsFloatWithDefault(1.0f));
    graphic.SetRotation(data["rotation"].AsFloatWithDefault(0.0f));
    if (!data["color"].IsNil())
    {
        // Starts from the graphic's current color before applying the script's color.
        MapleGrove::Graphics::Color color = graphic.GetColor();
        color.SetColor(data["color"], true);
        graphic.SetColor(color);
    }
    graphic.SetDepth(data["depth"].AsFloatWithDefault(0.0f));
    if (!data["anchor"].IsNil())
    {
        AnchorLocation anchor = MapleGrove::Graphics::kAnchorCenter;
        // An unknown or non-string anchor is reported and the origin is left unchanged.
        if (LoadAnchorLocation(data["anchor"], anchor))
        {
            graphic.SetOrigin(anchor, MapleGrove::Math::Vector2(0.0f, 0.0f));
        }
    }
}

bool CutsceneEntity::LoadKeyFrame(DynamicStructure const& data, KeyFrame& keyFrame, SceneProp const& prop) const
{
    char const* script = mScriptFile.c_str();
    if (!data.IsStructure())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgxDataError: Expected keyFrameData to be a structure object. Cutscene Script: \"%s\".", script);
        return false;
    }
    const bool original = data["original"].AsBooleanWithDefault(false);
    // The base is the graphic's state when "original" is set or the prop has no frames yet, and
    // the last stored frame otherwise; its time is replaced below.
    if (original || prop.mKeyFrames.empty())
    {
        keyFrame = KeyFrameFromGraphic(*prop.mGraphic, GameTimer(0));
    }
    else
    {
        keyFrame = prop.mKeyFrames.back();
    }
    // A key frame without an integer time is reported, and the caller skips it.
    if (!data["time"].IsInteger())
    {
        TriggerError(__FILE__, __LINE__,
                     "mgxDataError: Expected keyFrameData to contain an integer value for time in milliseconds beyond "
                     "previous keyframe. Cutscene Script: \"%s\".",
                     script);
        return false;
    }
    // This is the gap after the previous frame; AddKeyFrame turns it into an absolute time.
    keyFrame.mTime = GameTimer(AsRangedUnsignedWithDefault<unsigned int>(
        data["time"], "mgxDataError: \"time\" is out of range.", 0, 0, 4294967295u));
    keyFrame.mPositionX = data["position.x"].AsFloatWithDefault(keyFrame.mPositionX);
    keyFrame.mPositionY = data["position.y"].AsFloatWithDefault(keyFrame.mPositionY);
    keyFrame.mScaleX = data["scale.x"].AsFloatWithDefault(keyFrame.mScaleX);
    keyFrame.mScaleY = data["scale.y"].AsFloatWithDefault(keyFrame.mScaleY);
    // Script rotation is in degrees; the default converts the base's radians back, so an absent
    // rotation round-trips.
    keyFrame.mRotation = DegreesToRadians(data["rotation"].AsFloatWithDefault(RadiansToDegrees(keyFrame.mRotation)));
    if (!data["color"].IsNil())
    {
        keyFrame.mColor.SetColor(data["color"], true);
    }
    // Tweens are read only when present; an unknown name is reported and the base frame's tween
    // stays.
    if (!data["tween.position"].IsNil())
    {
        LoadInterpolationMode(data["tween.position"], keyFrame.mPositionTween);
    }
    if (!data["tween.rotation"].IsNil())
    {
        LoadInterpolationMode(data["tween.rotation"], keyFrame.mRotationTween);
    }
    if (!data["tween.scale"].IsNil())
    {
        LoadInterpolationMode(data["tween.scale"], keyFrame.mScaleTween);
    }
    return true;
}
} // namespace MapleGroveExpress::Entities::Unstable
