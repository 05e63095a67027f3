#pragma once
// The 2D particle system: particle sheets (named particle and emitter definitions read from JSON files) and the
// one manager that moves, fades, removes and draws every live particle, grouped by texture.
//
// Nothing in the framework updates or draws the particles by itself: whoever uses them calls UpdateParticles
// once a frame and RenderParticles while drawing; particles are drawn in the coordinates current at that call.
#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <map>
#include <string>
#include <vector>

namespace mgImplementation
{
// A frame time in whole milliseconds, truncated; negative times give 0 and huge ones the largest count.
MapleGrove::uint32 MillisecondsOf(float seconds);

// One live particle, held by value in the manager.
struct Particle
{
    Particle();

    // Moves, ages and fades the particle; false once its life has run out. A frame time below 0.00001 s
    // changes nothing.
    bool Update(float deltaTime);

    MapleGrove::Math::Vector2 mPosition;
    MapleGrove::Math::Vector2 mVelocity;
    MapleGrove::Math::Vector2 mAcceleration;
    float mScale;
    // Per second: drag times velocity is taken off the acceleration.
    float mDrag;
    // The alpha falls over the last this many milliseconds of life; 0 never fades.
    MapleGrove::uint32 mFadeOutTime;
    MapleGrove::uint32 mRemainingLife;
    bool mUsesGlobalAcceleration;
    MapleGrove::Graphics::SpriteFrame mFrame;
    MapleGrove::Graphics::Color mColor;
};
} // namespace mgImplementation

namespace MapleGrove::Graphics::Unstable
{
// The recipe of one kind of particle: every quantity is a range each new particle draws its own value from.
struct ParticleDefinition
{
    explicit ParticleDefinition(SpriteFrame const& frame);

    SpriteFrame mFrame;
    float mMinimumDrag = 0.0f;
    float mMaximumDrag = 0.0f;
    float mMinimumScale = 1.0f;
    float mMaximumScale = 1.0f;
    float mMinimumSpeed = 0.0f;
    float mMaximumSpeed = 0.0f;
    // Degrees off the emitter's rotation.
    float mMinimumLaunchAngle = 0.0f;
    float mMaximumLaunchAngle = 0.0f;
    MapleGrove::Math::Vector2 mMinimumAcceleration;
    MapleGrove::Math::Vector2 mMaximumAcceleration;
    uint32 mMinimumLifeTime = 500;
    uint32 mMaximumLifeTime = 500;
    uint32 mMinimumFadeOut = 0;
    uint32 mMaximumFadeOut = 0;
    bool mUsesGlobalAcceleration = true;
    Color mColor;
};

struct EmitterDefinition
{
    explicit EmitterDefinition(TextureHandle const& texture);

    TextureHandle mTexture;
    std::vector<ParticleDefinition> mParticles;
    // Milliseconds; 60000 or more never runs down.
    uint32 mLifeTime = 0;
    // Milliseconds between spawns; 0 spawns on every update.
    uint32 mSpawnRate = 100;
    uint8 mSpawnCount = 1;
};

class ParticleManager
{
public:
    // Life times of emitters at or above this never run down.
    static constexpr uint32 kEndlessLifeTime = 60000;
    // Reloads load here first, so that a broken file leaves the sheet it replaces untouched.
    static const std::string kHotloadSheetName;

    ParticleManager() = default;
    ParticleManager(ParticleManager const&) = delete;
    ParticleManager& operator=(ParticleManager const&) = delete;

    // Reads the file and stores its definitions under the name; on any fault nothing is stored and the result
    // is false.
    bool LoadParticleSheetFromFile(std::string const& sheetName, std::string const& sheetFile);
    // Reloads every sheet file the directory watcher reports as modified.
    void ReloadModifiedSheets();
    // Reloads the given sheet files as ReloadModifiedSheets does for the watcher's: a file that fails to load is
    // logged and keeps its sheet's definitions.
    void ReloadSheetFiles(std::vector<std::string> const& modifiedFiles);

    // The stored definition, or (reported) a shared fallback that spawns nothing.
    EmitterDefinition const& GetEmitterDefinition(std::string const& sheetName, std::string const& emitterName) const;
    bool HasParticleSheet(std::string const& sheetName) const { return mSheets.count(sheetName) != 0; }

    void ManageParticle(mgImplementation::Particle const& particle);
    void UpdateParticles(float deltaTime);
    void RenderParticles() const;
    void ClearAllParticles();
    void SetAcceleration(MapleGrove::Math::Vector2 const& acceleration);
    size_t GetParticleCount() const;

private:
    struct SheetEntry
    {
        std::map<std::string, ParticleDefinition> particles;
        std::map<std::string, EmitterDefinition> emitters;
    };
    struct TextureParticles
    {
        TextureHandle texture;
        std::vector<mgImplementation::Particle> particles;
    };

    bool LoadSheet(std::string const& sheetName, std::string const& sheetFile);

    // By texture slot, ascending; a texture keeps its (possibly empty) list until ClearAllParticles.
    std::map<uint32, TextureParticles> mParticles;
    std::map<std::string, SheetEntry> mSheets;
    // Sheet file path to the name it was first loaded under.
    std::map<std::string, std::string> mSheetFiles;
};

extern ParticleManager theParticleManager;
// Added to the acceleration of every particle that uses the global acceleration.
extern MapleGrove::Math::Vector2 theParticleAccelerations;
} // namespace MapleGrove::Graphics::Unstable
