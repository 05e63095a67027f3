#pragma once
// The engine's 3D particles: short-lived instanced meshes spawned by emitters, moved by velocity, drag and
// acceleration, faded in and out, and drawn in instanced batches of up to 128 with the built-in particle program.
//
// Their look is data: particle sheets (JSON files of particle meshes, particle definitions and emitter
// definitions) loaded under sheet names. The one manager owns the sheets and every live particle, grouped by
// mesh; emitters belong to game code and hand each new particle to the manager. A sheet is outside input: every
// fault in it (a wrong type, a value out of range, a minimum above its maximum) refuses the whole sheet with a
// data error that names the file, and the manager stays as it was.
//
// Loading, updating and emitting need no graphics context; the draw makes its GL buffer and loads the particle
// texture "data/textures/smoke_particle.png" at its first call.

#include "maple_grove/graphics/mg_color.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "maple_grove/math/mg_vector.hpp"
#include "ofe/ofe_mesh_manager.hpp"

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace OrchidForge
{
// One row of a sheet's particle table; every ranged value is a (minimum, maximum) pair drawn uniformly.
class ParticleDefinition
{
public:
    explicit ParticleDefinition(MeshHandle const& mesh);

    MeshHandle mMesh;
    std::pair<float, float> mDrag{0.0f, 0.0f};
    std::pair<float, float> mScale{1.0f, 1.0f};
    std::pair<float, float> mSpeed{0.0f, 0.0f};
    // Stored as (-spread, +spread): a per-component offset added to the launch direction before normalising.
    std::pair<float, float> mLaunchSpread{0.0f, 0.0f};
    MapleGrove::Math::Vector3 mMinimumAcceleration;
    MapleGrove::Math::Vector3 mMaximumAcceleration;
    // Milliseconds.
    std::pair<MapleGrove::uint32, MapleGrove::uint32> mLifeTime{500, 500};
    std::pair<MapleGrove::uint32, MapleGrove::uint32> mFadeIn{0, 0};
    std::pair<MapleGrove::uint32, MapleGrove::uint32> mFadeOut{0, 0};
    bool mGlobalAcceleration = true;
    MapleGrove::Graphics::Color mColor;
};

class EmitterDefinition
{
public:
    explicit EmitterDefinition(MeshHandle const& mesh);

    MeshHandle mMesh;
    // A particle named twice is chosen twice as often.
    std::vector<ParticleDefinition> mParticles;
    // Milliseconds; 0 never emits, 60000 never stops by itself.
    MapleGrove::uint32 mLifeTime = 0;
    // Milliseconds between bursts; 0 bursts on every update.
    MapleGrove::uint32 mSpawnRate = 100;
    MapleGrove::uint8 mSpawnCount = 1;
};
} // namespace OrchidForge

namespace ofeImplementation
{
// A live particle; the manager keeps copies.
class Particle
{
public:
    // Draws the three rotation angles.
    Particle();

    // Advances by the frame time; false once its life has run out.
    bool Update(float deltaTime);

    MapleGrove::Math::Vector3 mPosition;
    // Angles handed to the particle program unchanged.
    float mRotation[3];
    MapleGrove::Math::Vector3 mVelocity;
    MapleGrove::Math::Vector3 mAcceleration;
    float mScale = 1.0f;
    float mDrag = 0.0f;
    MapleGrove::uint32 mFadeIn = 100;
    MapleGrove::uint32 mFadeOut = 1000;
    MapleGrove::uint32 mRemainingLife = 1000;
    MapleGrove::uint32 mTotalLife = 1000;
    bool mGlobalAcceleration = true;
    OrchidForge::MeshHandle mMesh;
    MapleGrove::Graphics::Color mColor;
};

struct ParticleSheet
{
    std::map<std::string, OrchidForge::ParticleDefinition> particles;
    std::map<std::string, OrchidForge::EmitterDefinition> emitters;
    // One mesh reference per mesh entry or file the sheet loaded, given back when the sheet goes.
    std::vector<OrchidForge::MeshHandle> meshes;
};

// Gives back the sheet's mesh references.
void ReleaseSheetMeshes(ParticleSheet& sheet);

// Frame times below this advance nothing.
constexpr float kSmallestFrameTime = 0.00001f;
// The reserved name a reloaded file is read under before it replaces its sheet.
extern char const* const kHotloadSheetName;
// Errors of a load are reported (true) or only logged (false, while a reload runs).
extern bool doLoadingError;
extern bool theIsUpdatingParticles;
extern MapleGrove::Math::Vector3 theParticleAccelerations;
extern MapleGrove::Graphics::TextureHandle theSmokeTextureHandle;

// Reads a parsed sheet into tables; false (reported, naming the file) at its first fault.
bool ReadParticleSheet(MapleGrove::Core::DynamicStructure const& data, std::string const& file, ParticleSheet& sheet);
} // namespace ofeImplementation

namespace OrchidForge
{
class ParticleManager
{
public:
    static constexpr int kInstancesPerDraw = 128;
    // Bytes of one instance record: position and scale, rotation and scale, colour.
    static constexpr int kInstanceBytes = 48;

    ParticleManager() = default;
    ~ParticleManager();
    ParticleManager(ParticleManager const&) = delete;
    ParticleManager& operator=(ParticleManager const&) = delete;

    // The file as a new sheet of that name; false (reported) for a taken name or a faulty file.
    bool LoadParticleSheetFromFile(std::string const& sheetName, std::string const& file);
    void ReloadModifiedSheets();
    // The named definition; a sheet or emitter not loaded is reported and gives an idle default.
    EmitterDefinition const& GetEmitterDefinition(std::string const& sheetName, std::string const& emitterName) const;
    bool HasSheet(std::string const& sheetName) const;

    // True pauses particles and emitters; drawing goes on.
    static void PauseParticles(bool pause);
    void ClearAllParticles();
    void ManageParticle(ofeImplementation::Particle const& particle);
    void UpdateParticles(float deltaTime);
    // Every live particle with the bound particle program, its matrices, light and shadow textures set.
    void RenderParticles() const;

    // Drops every sheet and gives back their meshes; emitters made from them keep their copies.
    void UnloadAllSheets();

    void SetAcceleration(MapleGrove::Math::Vector3 const& acceleration);
    size_t GetParticleCount() const;
    // Live particles by mesh, in ascending handle order.
    std::map<MapleGrove::uint32, std::list<ofeImplementation::Particle>> const& GetParticles() const
    {
        return mParticles;
    }

    // Before the GL context goes: the buffer is deleted and made again at the next draw.
    void DestroyGraphicsContext();

private:
    // Keyed by the mesh's slot index.
    std::map<MapleGrove::uint32, std::list<ofeImplementation::Particle>> mParticles;
    std::map<std::string, ofeImplementation::ParticleSheet> mSheets;
    std::map<std::string, std::string> mFiles;
    mutable MapleGrove::uint32 mUniformBuffer = 0;
};

extern ParticleManager& theParticleManager;
} // namespace OrchidForge
