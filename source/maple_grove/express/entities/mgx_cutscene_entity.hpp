#pragma once
// A scripted 2D cutscene as an entity: named scene props (graphics held by the entity) each move through a list
// of key frames in time. Every fixed step advances the cutscene clock by one step and places each prop between
// the two key frames around the clock, easing position, rotation and scale and blending the colour.
//
// Scripts are JSON files ("objects": one entry per prop with its graphic, starting state and key frames); text
// graphics may carry message parameters "^0", "^1", ... replaced by strings handed to the entity.
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_entity.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/math/mg_interpolation.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace MapleGroveExpress::Entities::Unstable
{
class CutsceneEntity : public MapleGrove::Game::Entity
{
public:
    struct KeyFrame
    {
        // Milliseconds since the start of the cutscene.
        MapleGrove::Game::GameTimer mTime;
        float mPositionX = 0.0f;
        float mPositionY = 0.0f;
        // A negative scale draws a sprite mirrored on that axis.
        float mScaleX = 1.0f;
        float mScaleY = 1.0f;
        // Radians.
        float mRotation = 0.0f;
        MapleGrove::Graphics::Color mColor;
        // Shape the movement from the previous key frame into this one.
        MapleGrove::Math::Interpolation::InterpolationMode mPositionTween = MapleGrove::Math::Interpolation::Linear;
        MapleGrove::Math::Interpolation::InterpolationMode mRotationTween = MapleGrove::Math::Interpolation::Linear;
        MapleGrove::Math::Interpolation::InterpolationMode mScaleTween = MapleGrove::Math::Interpolation::Linear;
    };

    struct SceneProp
    {
        MapleGrove::Graphics::Graphic* mGraphic = nullptr;
        // Ascending in time.
        std::vector<KeyFrame> mKeyFrames;
        // Where the next search for the active pair of key frames starts.
        size_t mCurrentKeyFrame = 0;
    };

    // An empty path starts without props (fill it with AddSceneProp and AddKeyFrame); otherwise the script is
    // watched for reloading and loaded.
    CutsceneEntity(std::string const& scriptFile, std::vector<std::string> const& messageParameters);
    ~CutsceneEntity() override;

    bool IsPlaying() const { return mIsPlaying; }
    bool IsLooping() const { return mIsLooping; }
    // Continues from the clock's current time.
    void Play(bool loop);
    void Pause();
    // Stops and rewinds every prop's search, but not the clock.
    void Stop();
    MapleGrove::Game::GameTimer const& GetCutsceneTime() const { return mCutsceneTime; }

    // Borrows the graphic; a taken name adds nothing.
    void AddSceneProp(std::string const& name, MapleGrove::Graphics::Graphic& graphic, bool addInitialKeyFrame);
    // Takes the graphic over.
    void AddSceneProp(std::string const& name, MapleGrove::Graphics::Graphic* graphic, bool addInitialKeyFrame);
    // The key frame's time is the gap after the prop's last key frame.
    void AddKeyFrame(std::string const& name, KeyFrame const& keyFrame, bool relative);
    void AddKeyFrame(std::string const& name, MapleGrove::Graphics::Graphic const& graphic,
                     MapleGrove::Game::GameTimer const& time, bool relative);
    static KeyFrame KeyFrameFromGraphic(MapleGrove::Graphics::Graphic const& graphic,
                                        MapleGrove::Game::GameTimer const& time);
    bool GetLastKeyFrame(std::string const& name, KeyFrame& out) const;
    size_t GetScenePropCount() const { return mSceneProps.size(); }

    // Removes every graphic (deleting the owned ones) and prop, and rewinds the clock.
    void ClearScript();
    // ClearScript, then reads the script file.
    void LoadScript();
    // Reloads every entity built from a script file the watcher reports as modified.
    static void CheckAndReloadCutsceneScripts();
    // Reloads every entity built from one of the given script files, as the watcher's reports do.
    static void ReloadCutsceneScripts(std::vector<std::string> const& modifiedFiles);

    void OnSimulate() override;

private:
    static void SetGraphicToKeyFrame(MapleGrove::Graphics::Graphic& graphic, KeyFrame const& keyFrame);
    static KeyFrame BetweenKeyFrames(float percent, KeyFrame const& from, KeyFrame const& to);
    bool ReallyAddSceneProp(std::string const& name, MapleGrove::Graphics::Graphic& graphic, bool addInitialKeyFrame);
    bool ReallyAddSceneProp(std::string const& name, SceneProp const& prop);
    void AddKeyFrame(SceneProp& prop, KeyFrame const& keyFrame, bool relative);
    MapleGrove::Graphics::Graphic* LoadGraphic(MapleGrove::Core::DynamicStructure const& data) const;
    void LoadSceneProp(MapleGrove::Core::DynamicStructure const& data, SceneProp& prop) const;
    bool LoadKeyFrame(MapleGrove::Core::DynamicStructure const& data, KeyFrame& keyFrame, SceneProp const& prop) const;

    std::unordered_map<std::string, SceneProp> mSceneProps;
    MapleGrove::Game::GameTimer mCutsceneTime;
    std::string mScriptFile;
    std::vector<std::string> mMessageParameters;
    bool mIsPlaying = true;
    bool mIsLooping = false;
};

// Replaces every "^N" (the whole digit run after the caret) by parameter N in one left-to-right scan; tokens
// without a parameter stay, and text a parameter brings in is never scanned again.
std::string ReplaceMessageParameters(std::string const& message, std::vector<std::string> const& parameters);
// Map a name of the anchor or interpolation table; on failure the output is unchanged and the result false.
bool LoadAnchorLocation(MapleGrove::Core::DynamicStructure const& data, MapleGrove::Graphics::AnchorLocation& anchor);
bool LoadInterpolationMode(MapleGrove::Core::DynamicStructure const& data,
                           MapleGrove::Math::Interpolation::InterpolationMode& mode);
} // namespace MapleGroveExpress::Entities::Unstable
