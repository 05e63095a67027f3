/*
 * Keeps the particle sheets and live particles behind theParticleManager. A load parses a JSON
 * file, reads it into a separate ParticleSheet and records the sheet name owning each file so the
 * directory watcher can report changes; a reload reads a changed file under the reserved hotload
 * name, moves its tables into the owning sheet and gives back the replaced meshes. Live particles
 * sit in lists keyed by mesh slot index; UpdateParticles advances them and drops the expired, and
 * RenderParticles packs each into a mapped uniform buffer, drawing one instanced batch per mesh
 * for every 128.
 */
#include "ofe/ofe_particle_manager.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/development/implementation/mgi_directory_watcher.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/math/mg_random.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <GL/glew.h>

#include <algorithm>

namespace ofeImplementation
{
char const* const kHotloadSheetName = "___orchid_forge_hotload_sheet___";
bool doLoadingError = true;
bool theIsUpdatingParticles = true;
MapleGrove::Math::Vector3 theParticleAccelerations;
MapleGrove::Graphics::TextureHandle theSmokeTextureHandle;

namespace
{
mgImplementation::DirectoryWatcher sParticleDirectoryWatcher;
constexpr char kSmokeTexture[] = "data/textures/smoke_particle.png";

// The alpha of the colour, keeping red, green and blue.
void SetAlpha(MapleGrove::Graphics::Color& color, float alpha)
{
    // Clamped to 0..1, then scaled: alpha 0.5 gives byte 127, placed in the top eight bits of the
    // ARGB value.
    const auto byte = static_cast<MapleGrove::uint32>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    color.SetColor((color.GetColorARGB() & 0x00FFFFFFu) | (byte << 24));
}
} // namespace

// Starts white, with no mesh until an emitter sets one.
Particle::Particle() : mMesh(OrchidForge::InvalidMesh()), mColor(0xFFFFFFFFu)
{
    for (float& angle : mRotation)
    {
        angle = MapleGrove::Math::RandomFloat(-180.0f, 180.0f);
    }
}

bool Particle::Update(float deltaTime)
{
    if (deltaTime < kSmallestFrameTime)
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__,
                                       "Unexpected value for parameter deltaTime, expected greater than 0.");
        // An unusable frame time is reported and changes nothing; the result still says whether
        // the particle lives.
        return mRemainingLife != 0;
    }
    const auto milliseconds = static_cast<MapleGrove::uint32>(deltaTime * 1000.0f);
    // Drag is proportional to velocity: drag 2 at velocity 3 takes 6 off the acceleration.
    MapleGrove::Math::Vector3 acceleration = mAcceleration - mVelocity * mDrag;
    if (mGlobalAcceleration)
    {
        acceleration = acceleration + theParticleAccelerations;
    }
    // Velocity is updated first and the new velocity moves the position.
    mVelocity = mVelocity + acceleration * deltaTime;
    mPosition = mPosition + mVelocity * deltaTime;
    mRemainingLife = mRemainingLife > milliseconds ? mRemainingLife - milliseconds : 0;

    // The min keeps a remaining life above the total from wrapping the unsigned subtraction.
    const MapleGrove::uint32 age = mTotalLife - std::min(mRemainingLife, mTotalLife);
    // A zero fade-in or fade-out never enters its branch, so neither divides by zero; with fade-in
    // 100 at age 25, alpha becomes 0.25.
    if (age < mFadeIn)
    {
        SetAlpha(mColor, static_cast<float>(age) / static_cast<float>(mFadeIn));
    }
    // Checked after fade-in, so it wins where both apply: 200 ms left of a 1000 ms fade-out gives
    // alpha 0.2.
    if (mRemainingLife < mFadeOut)
    {
        SetAlpha(mColor, static_cast<float>(mRemainingLife) / static_cast<float>(mFadeOut));
    }
    return mRemainingLife != 0;
}
} // namespace ofeImplementation

namespace OrchidForge
{
using namespace ofeImplementation;
using MapleGrove::Core::TriggerError;
namespace Renderer = mgImplementation::Renderer;

namespace
{
ParticleManager particleManagerCreator;
} // namespace

ParticleManager& theParticleManager = particleManagerCreator;

ParticleDefinition::ParticleDefinition(MeshHandle const& mesh) : mMesh(mesh), mColor(0xFFFFFFFFu) {}

EmitterDefinition::EmitterDefinition(MeshHandle const& mesh) : mMesh(mesh) {}

ParticleManager::~ParticleManager()
{
    DestroyGraphicsContext();
}

bool ParticleManager::LoadParticleSheetFromFile(std::string const& sheetName, std::string const& file)
{
    // Raises an error normally, but only logs while a reload has cleared doLoadingError.
    const auto report = [](char const* format, std::string const& value)
    {
        if (doLoadingError)
        {
            TriggerError(__FILE__, __LINE__, format, value.c_str());
        }
        else
        {
            MapleGrove::Core::Debug::Log(format, value.c_str());
            MapleGrove::Core::Debug::Log("\n");
        }
    };
    // The hotload name is free at each reload because ReloadModifiedSheets erases that entry after
    // every successful read.
    if (mSheets.count(sheetName) != 0)
    {
        report("ofeError: Expected not to find a particle sheet with name \"%s\" already loaded.", file);
        return false;
    }
    const MapleGrove::Core::DynamicStructure data = MapleGrove::Core::LoadJsonFile(file);
    if (data.IsNil())
    {
        report("ofeDataError: Expected particle sheet data to be a structure of information.  Sheet: %s", file);
        return false;
    }
    // Built apart from mSheets, so a faulty file leaves every table untouched.
    ParticleSheet sheet;
    if (!ReadParticleSheet(data, file, sheet))
    {
        return false;
    }

    // A file is watched and recorded under the first sheet name that loads it; that name is the
    // sheet a reload replaces.
    const auto known = mFiles.find(file);
    if (known == mFiles.end())
    {
        sParticleDirectoryWatcher.AddWatchedFile(file);
        mFiles.emplace(file, sheetName);
    }
    else if (known->second != sheetName)
    {
        MapleGrove::Core::Debug::Log("ofeExternalWarning: Using multiple Particle Sheet names for a single file will "
                                     "break hot-loading support.\n");
    }
    mSheets.emplace(sheetName, std::move(sheet));
    return true;
}

void ParticleManager::ReloadModifiedSheets()
{
    doLoadingError = false;
    for (std::string const& file : sParticleDirectoryWatcher.CheckForModifiedFiles())
    {
        if (!LoadParticleSheetFromFile(kHotloadSheetName, file))
        {
            continue;
        }
        // Present, since the load just succeeded under this name.
        const auto reloaded = mSheets.find(kHotloadSheetName);
        const auto owner = mFiles.find(file);
        if (owner != mFiles.end())
        {
            // The old sheet's meshes are given back before the move; the moved-in sheet brings its
            // own references, so erasing the hotload entry below does not release them.
            ParticleSheet& replaced = mSheets.at(owner->second);
            ReleaseSheetMeshes(replaced);
            replaced = std::move(reloaded->second);
        }
        else
        {
            // A file no sheet owns has its fresh tables and meshes discarded.
            ReleaseSheetMeshes(reloaded->second);
        }
        mSheets.erase(reloaded);
    }
    doLoadingError = true;
}

EmitterDefinition const& ParticleManager::GetEmitterDefinition(std::string const& sheetName,
                                                               std::string const& emitterName) const
{
    // One shared default whose life of 0 makes an emitter built from it never emit; it stays valid
    // for any caller.
    static const EmitterDefinition kDefault(InvalidMesh());
    const auto sheet = mSheets.find(sheetName);
    if (sheet == mSheets.end())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Could not find particle sheet \"%s\", was it loaded?",
                     sheetName.c_str());
        return kDefault;
    }
    const auto emitter = sheet->second.emitters.find(emitterName);
    if (emitter == sheet->second.emitters.end())
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Could not find emitter \"%s\" on particle sheet \"%s\"",
                     emitterName.c_str(), sheetName.c_str());
        return kDefault;
    }
    // A reference into the sheet; emitters copy it, so a later reload or unload leaves them
    // unaffected.
    return emitter->second;
}

bool ParticleManager::HasSheet(std::string const& sheetName) const
{
    return mSheets.count(sheetName) != 0;
}

void ParticleManager::PauseParticles(bool pause)
{
    // A static flag, read by emitters as well as by UpdateParticles.
    theIsUpdatingParticles = !pause;
}

void ParticleManager::ClearAllParticles()
{
    mParticles.clear();
}

void ParticleManager::ManageParticle(Particle const& particle)
{
    // Grouping by the mesh's slot index lets the draw batch each list with one mesh.
    mParticles[particle.mMesh.GetSlotIndex()].push_back(particle);
}

void ParticleManager::UpdateParticles(float deltaTime)
{
    // A frame too short to measure moves nothing and reports nothing.
    if (!theIsUpdatingParticles || deltaTime < kSmallestFrameTime)
    {
        return;
    }
    for (auto& mesh : mParticles)
    {
        // Each particle is advanced and, once Update returns false, erased in the same pass.
        mesh.second.remove_if([deltaTime](Particle& particle) { return !particle.Update(deltaTime); });
    }
}

void ParticleManager::UnloadAllSheets()
{
    for (auto& sheet : mSheets)
    {
        ReleaseSheetMeshes(sheet.second);
    }
    mSheets.clear();
    mFiles.clear();
}

void ParticleManager::SetAcceleration(MapleGrove::Math::Vector3 const& acceleration)
{
    theParticleAccelerations = acceleration;
}

size_t ParticleManager::GetParticleCount() const
{
    size_t count = 0;
    for (auto const& mesh : mParticles)
    {
        count += mesh.second.size();
    }
    return count;
}

void ParticleManager::DestroyGraphicsContext()
{
    // The handle is zeroed even when the renderer is gone, so the next draw makes a new buffer.
    if (mUniformBuffer != 0 && Renderer::mgiIsRendererAvailable)
    {
        glDeleteBuffers(1, &mUniformBuffer);
    }
    mUniformBuffer = 0;
}

void ParticleManager::RenderParticles() const
{
    // 128 records of 48 bytes: 6144 bytes, checked against the GPU's uniform block limit.
    constexpr int kBlockBytes = kInstancesPerDraw * kInstanceBytes;
    if (!Renderer::mgiIsRendererAvailable || GetParticleCount() == 0)
    {
        return;
    }
    if (mUniformBuffer == 0)
    {
        GLint maximumBytes = 0;
        glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &maximumBytes);
        if (maximumBytes < kBlockBytes)
        {
            TriggerError(__FILE__, __LINE__, "ofeError: This GPU does not have a large enough block size available.");
            return;
        }
        glGenBuffers(1, &mUniformBuffer);
        glBindBuffer(GL_UNIFORM_BUFFER, mUniformBuffer);
        glBufferData(GL_UNIFORM_BUFFER, kBlockBytes, nullptr, GL_DYNAMIC_DRAW);
    }
    // Loaded at the first particle drawn, and tried once: a missing file is reported, not every frame.
    static bool triedSmokeTexture = false;
    if (!theSmokeTextureHandle.IsValid() && !triedSmokeTexture)
    {
        triedSmokeTexture = true;
        theSmokeTextureHandle = MapleGrove::Graphics::theTextureManager.CreateTextureFromFile(kSmokeTexture);
    }
    // The blank texture stands in when the file failed to load.
    MapleGrove::Graphics::theTextureManager.BindTexture(
        theSmokeTextureHandle.IsValid() ? theSmokeTextureHandle : MapleGrove::Graphics::kBlankTexture, 0);

    // The bound program's "Particle" block and the buffer both go to binding point 0.
    BindUniformBlockToPointZero(GetInternalBoundProgramID(), "Particle");
    glBindBuffer(GL_UNIFORM_BUFFER, mUniformBuffer);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, mUniformBuffer);
    const auto map = []
    {
        return static_cast<float*>(
            glMapBufferRange(GL_UNIFORM_BUFFER, 0, kBlockBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    };
    // Invalidating discards the previous contents; a failed map returns null and the writes below
    // are skipped while the count still goes to the draw.
    float* records = map();
    // Particles test depth but write none, so one never hides another drawn after it.
    glDepthMask(GL_FALSE);
    for (auto const& mesh : mParticles)
    {
        if (mesh.second.empty())
        {
            continue;
        }
        // Every particle in a list has the same mesh, so the first one's handle serves the batch.
        const MeshHandle handle = mesh.second.front().mMesh;
        int written = 0;
        for (Particle const& particle : mesh.second)
        {
            // A full block is drawn and the buffer mapped afresh: 300 particles draw 128, 128 and
            // 44.
            if (written == kInstancesPerDraw)
            {
                glUnmapBuffer(GL_UNIFORM_BUFFER);
                theMeshManager.RenderInstancedMesh(handle, written);
                records = map();
                written = 0;
            }
            if (records != nullptr)
            {
                // kInstanceBytes / 4 gives 12 floats per record.
                float* record = records + written * (kInstanceBytes / 4);
                const float values[12] = {particle.mPosition.x,      particle.mPosition.y,
                                          particle.mPosition.z,      particle.mScale,
                                          particle.mRotation[0],     particle.mRotation[1],
                                          particle.mRotation[2],     particle.mScale,
                                          particle.mColor.GetRed(),  particle.mColor.GetGreen(),
                                          particle.mColor.GetBlue(), particle.mColor.GetAlpha()};
                std::copy(std::begin(values), std::end(values), record);
            }
            ++written;
        }
        glUnmapBuffer(GL_UNIFORM_BUFFER);
        theMeshManager.RenderInstancedMesh(handle, written);
        // Mapped again for the next mesh; the mapping left after the last is released below.
        records = map();
    }
    glUnmapBuffer(GL_UNIFORM_BUFFER);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    glDepthMask(GL_TRUE);
    // Clears the GL error state after the batched draws.
    Renderer::ClearErrors("ofe Particle Render");
}
} // namespace OrchidForge
