/*
 * Loads JSON particle sheets into named entries of frames, particle definitions and emitter
 * definitions, reloads changed sheet files, and keeps every live particle, grouped by the slot of
 * its texture, until its life runs out. LoadSheet checks a whole sheet before storing it in the
 * manager, so a failing sheet leaves the loaded ones unchanged. ReloadSheetFiles loads a changed
 * file under a temporary name and copies it over the sheet first loaded from that file. Emitters
 * take copies of emitter definitions and hand spawned particles to ManageParticle; UpdateParticles
 * moves and ages them and drops the dead ones, and RenderParticles draws each texture group after
 * one bind.
 */
#include "maple_grove/graphics/unstable/mg_particle_manager.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/development/implementation/mgi_directory_watcher.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace MapleGrove::Graphics::Unstable
{
ParticleManager theParticleManager;
// Added to the velocity of every particle whose definition keeps global_acceleration on;
// SetAcceleration replaces it.
MapleGrove::Math::Vector2 theParticleAccelerations(0.0f, 0.0f);
// A reload loads under this name so that LoadSheet's duplicate-name check passes while the old
// sheet is still in place.
const std::string ParticleManager::kHotloadSheetName = "___maple_grove_hotload_sheet___";
} // namespace MapleGrove::Graphics::Unstable

namespace
{
using MapleGrove::uint32;
using MapleGrove::Core::AsRangedUnsignedWithDefault;
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Graphics::Color;
using MapleGrove::Graphics::PixelSpace;
using MapleGrove::Graphics::SpriteFrame;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Graphics::Unstable::EmitterDefinition;
using MapleGrove::Graphics::Unstable::ParticleDefinition;
using MapleGrove::Math::Vector2;

constexpr float kSmallestDeltaTime = 0.00001f;

// Gets each sheet file once, the first time a sheet is loaded from it.
mgImplementation::DirectoryWatcher sParticleDirectoryWatcher;
// False only while a reload runs: a broken file found by a reload is logged, not reported, so that editing a
// sheet while the program runs never ends it.
bool doLoadingError = true;

// The format attribute lets the compiler check the arguments against the printf-style format in
// parameter 2.
void LoadingFailure(int line, char const* format, ...) __attribute__((format(printf, 2, 3)));
void LoadingFailure(int line, char const* format, ...)
{
    char message[4096];
    va_list arguments;
    va_start(arguments, format);
    // Messages longer than 4095 characters are cut short by vsnprintf, never written past the
    // buffer.
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    if (doLoadingError)
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, line, "%s", message);
    }
    else
    {
        MapleGrove::Core::Debug::Log("%s\n", message);
    }
}

// With prefix "mgDataError: ", key "x", kind "particle frame", name "spark" and sheet "fx.json"
// this gives: mgDataError: "x" is out of range for particle frame "spark" on sheet "fx.json".
std::string RangePrefix(char const* prefix, char const* key, char const* kind, std::string const& name,
                        std::string const& sheetFile)
{
    return std::string(prefix) + "\"" + key + "\" is out of range for " + kind + " \"" + name + "\" on sheet \"" +
           sheetFile + "\".";
}

// A missing key gives defaultValue; the allowed range is 0..maximum, and the message names the key
// and the record.
uint32 ReadMilliseconds(DynamicStructure const& record, char const* key, uint32 defaultValue, uint32 maximum,
                        char const* kind, std::string const& name, std::string const& sheetFile)
{
    return AsRangedUnsignedWithDefault<uint32>(record[key], RangePrefix("mgDataError: ", key, kind, name, sheetFile),
                                               defaultValue, 0, maximum);
}

// Each of x, y, width and height defaults to 0 and must lie in 0..65535. frameName is empty for a
// frame written inside a particle.
SpriteFrame LoadSpriteFrame(DynamicStructure const& data, TextureHandle const& texture, std::string const& frameName,
                            std::string const& sheetFile)
{
    auto read = [&](char const* key)
    {
        return AsRangedUnsignedWithDefault<PixelSpace>(
            data[key], RangePrefix("mgDataError: ", key, "particle frame", frameName, sheetFile), 0, 0, 65535);
    };
    const PixelSpace x = read("x");
    const PixelSpace y = read("y");
    const PixelSpace width = read("width");
    const PixelSpace height = read("height");
    return SpriteFrame::CreateWith(texture, x, y, width, height);
}

// A missing or non-string value gives the default Color; "FF8040C0" and "0xFF8040C0" both give
// 0xFF8040C0.
Color LoadColor(DynamicStructure const& data, std::string const& key)
{
    DynamicStructure const& value = data[key];
    if (!value.IsString())
    {
        return Color();
    }
    // strtoul takes an optional "0x" itself and gives 0 for text that holds no hexadecimal number.
    return Color(static_cast<uint32>(std::strtoul(value.AsString(false).c_str(), nullptr, 16)));
}

// A pair read from "min_<key>" and "max_<key>", both defaulting to "<key>", which defaults to the given value.
struct FloatRange
{
    float minimum;
    float maximum;
};

// With "speed": 50 and "max_speed": 80 the pair is {50, 80}; with none of the three keys it is
// {defaultValue, defaultValue}.
FloatRange ReadFloatRange(DynamicStructure const& data, std::string const& key, float defaultValue)
{
    const float plain = data[key].AsFloatWithDefault(defaultValue);
    return {data["min_" + key].AsFloatWithDefault(plain), data["max_" + key].AsFloatWithDefault(plain)};
}

// A pair whose minimum lies above its maximum would reach the random draw at every spawn; such a sheet is
// refused while it loads instead.
bool CheckRange(float minimum, float maximum, char const* key, std::string const& particleName,
                std::string const& sheetFile)
{
    if (minimum > maximum)
    {
        LoadingFailure(__LINE__,
                       "mgDataError: Expected \"min_%s\" to be at most \"max_%s\" for particle \"%s\". Sheet: \"%s\"",
                       key, key, particleName.c_str(), sheetFile.c_str());
        return false;
    }
    return true;
}

// Fills the definition completely before checking, then returns false at the first pair whose
// minimum exceeds its maximum, so only that pair is reported.
bool LoadParticleDefinition(DynamicStructure const& data, std::string const& name, SpriteFrame const& frame,
                            std::string const& sheetFile, ParticleDefinition& definition)
{
    // Starts from a fresh definition on the given frame so that no field keeps an earlier value.
    definition = ParticleDefinition(frame);
    const FloatRange scale = ReadFloatRange(data, "scale", 1.0f);
    const FloatRange speed = ReadFloatRange(data, "speed", 0.0f);
    const FloatRange drag = ReadFloatRange(data, "drag", 0.0f);
    const FloatRange accelerationX = ReadFloatRange(data, "acceleration_x", 0.0f);
    const FloatRange accelerationY = ReadFloatRange(data, "acceleration_y", 0.0f);
    definition.mMinimumScale = scale.minimum;
    definition.mMaximumScale = scale.maximum;
    definition.mMinimumSpeed = speed.minimum;
    definition.mMaximumSpeed = speed.maximum;
    definition.mMinimumDrag = drag.minimum;
    definition.mMaximumDrag = drag.maximum;
    definition.mMinimumAcceleration = Vector2(accelerationX.minimum, accelerationY.minimum);
    definition.mMaximumAcceleration = Vector2(accelerationX.maximum, accelerationY.maximum);
    // Particles follow the global acceleration unless the sheet says false.
    definition.mUsesGlobalAcceleration = data["global_acceleration"].AsBooleanWithDefault(true);
    definition.mColor = LoadColor(data, "color");

    // The sheet gives one half-angle; 30 makes the launch range -30..30 degrees around the
    // emitter's rotation. A value outside 0..180, or NaN, is logged and replaced by 0, which
    // launches straight along the rotation.
    float launchAngle = data["launch_angle"].AsFloatWithDefault(0.0f);
    if (!(launchAngle >= 0.0f && launchAngle <= 180.0f))
    {
        MapleGrove::Core::Debug::LogIf(
            true, "%s\n", RangePrefix("mgDataWarning: ", "launch_angle", "particle", name, sheetFile).c_str());
        launchAngle = 0.0f;
    }
    definition.mMinimumLaunchAngle = -launchAngle;
    definition.mMaximumLaunchAngle = launchAngle;

    // Warns only when none of the three keys is present; the life then defaults to 0 ms.
    MapleGrove::Core::Debug::LogIf(
        data["life_time"].IsNil() && data["min_life_time"].IsNil() && data["max_life_time"].IsNil(),
        "mgDataWarning: Particle \"%s\" on sheet \"%s\" does not have a \"life_time\" value.\n", name.c_str(),
        sheetFile.c_str());
    // Lives are limited to 0..60000 ms and fades to 0..5000 ms; the min_ and max_ keys default to
    // the plain value.
    const uint32 lifeTime = ReadMilliseconds(data, "life_time", 0, 60000, "particle", name, sheetFile);
    definition.mMinimumLifeTime = ReadMilliseconds(data, "min_life_time", lifeTime, 60000, "particle", name, sheetFile);
    definition.mMaximumLifeTime = ReadMilliseconds(data, "max_life_time", lifeTime, 60000, "particle", name, sheetFile);
    const uint32 fadeOut = ReadMilliseconds(data, "fade_out", 0, 5000, "particle", name, sheetFile);
    definition.mMinimumFadeOut = ReadMilliseconds(data, "min_fade_out", fadeOut, 5000, "particle", name, sheetFile);
    definition.mMaximumFadeOut = ReadMilliseconds(data, "max_fade_out", fadeOut, 5000, "particle", name, sheetFile);

    return CheckRange(scale.minimum, scale.maximum, "scale", name, sheetFile) &&
           CheckRange(speed.minimum, speed.maximum, "speed", name, sheetFile) &&
           CheckRange(drag.minimum, drag.maximum, "drag", name, sheetFile) &&
           CheckRange(accelerationX.minimum, accelerationX.maximum, "acceleration_x", name, sheetFile) &&
           CheckRange(accelerationY.minimum, accelerationY.maximum, "acceleration_y", name, sheetFile) &&
           CheckRange(float(definition.mMinimumLifeTime), float(definition.mMaximumLifeTime), "life_time", name,
                      sheetFile) &&
           CheckRange(float(definition.mMinimumFadeOut), float(definition.mMaximumFadeOut), "fade_out", name,
                      sheetFile);
}
} // namespace

namespace MapleGrove::Graphics::Unstable
{
ParticleDefinition::ParticleDefinition(SpriteFrame const& frame) : mFrame(frame) {}

EmitterDefinition::EmitterDefinition(TextureHandle const& texture) : mTexture(texture) {}

bool ParticleManager::LoadParticleSheetFromFile(std::string const& sheetName, std::string const& sheetFile)
{
    return LoadSheet(sheetName, sheetFile);
}

// Every check below returns false with nothing stored in mSheets, so a broken sheet never replaces
// or half-fills an entry.
bool ParticleManager::LoadSheet(std::string const& sheetName, std::string const& sheetFile)
{
    char const* file = sheetFile.c_str();
    if (mSheets.count(sheetName) != 0)
    {
        LoadingFailure(__LINE__, "mgError: Expected not to find a particle sheet with name \"%s\" already loaded.",
                       file);
        return false;
    }
    const DynamicStructure root = MapleGrove::Core::LoadJsonFile(sheetFile);
    if (!root.IsStructure())
    {
        LoadingFailure(__LINE__,
                       "mgDataError: Expected particle sheet data to be a structure of information.  Sheet: %s", file);
        return false;
    }
    const std::string texturePath = root["texture"].AsStringWithDefault("");
    const TextureHandle texture = theTextureManager.CreateTextureFromFile(texturePath);
    if (!texture.IsValid())
    {
        LoadingFailure(__LINE__, "mgDataError: Was unable to load texture: \"%s\"\n", texturePath.c_str());
        return false;
    }
    DynamicStructure const& frames = root["particle_frames"];
    // particle_frames may be absent, as frames can be written inside each particle instead;
    // particles and emitters must be arrays.
    if (!frames.IsNil() && !frames.IsArray())
    {
        LoadingFailure(__LINE__,
                       "mgDataError: Expected particle sheet to have an array named: particle_frames. Sheet: \"%s\"",
                       file);
        return false;
    }
    if (!root["particles"].IsArray())
    {
        LoadingFailure(__LINE__,
                       "mgDataError: Expected particle sheet to have an array named: particles. Sheet: \"%s\"", file);
        return false;
    }
    if (!root["emitters"].IsArray())
    {
        LoadingFailure(__LINE__, "mgDataError: Expected particle sheet to have an array named: emitters. Sheet: \"%s\"",
                       file);
        return false;
    }

    std::map<std::string, SpriteFrame> loadedFrames;
    for (DynamicStructure const& frame : frames)
    {
        if (!frame["name"].IsString())
        {
            LoadingFailure(__LINE__, "mgDataError: Expected particle frame to have a member: \"name\". Sheet: \"%s\"",
                           file);
            return false;
        }
        const std::string name = frame["name"].AsString(false);
        const SpriteFrame loaded = LoadSpriteFrame(frame, texture, name, sheetFile);
        // emplace keeps the first frame of a name and reports false, so a repeated frame name
        // fails the whole sheet.
        if (!loadedFrames.emplace(name, loaded).second)
        {
            LoadingFailure(
                __LINE__, "mgError: Expected not to find a frame with name \"%s\" already loaded on the sheet: \"%s\".",
                name.c_str(), file);
            return false;
        }
    }

    SheetEntry entry;
    for (DynamicStructure const& particle : root["particles"])
    {
        if (!particle["name"].IsString())
        {
            LoadingFailure(__LINE__, "mgDataError: Expected particle to have a string member: \"name\". Sheet: \"%s\"",
                           file);
            return false;
        }
        const std::string name = particle["name"].AsString(false);
        if (entry.particles.count(name) != 0)
        {
            LoadingFailure(
                __LINE__,
                "mgError: Expected not to find a particle with name \"%s\" already loaded on the sheet: \"%s\".",
                name.c_str(), file);
            return false;
        }
        DynamicStructure const& frameValue = particle["frame"];
        // A particle refers to a named frame from particle_frames or gives its own frame
        // structure; frames of both kinds use the sheet's one texture.
        SpriteFrame frame;
        if (frameValue.IsString())
        {
            const auto found = loadedFrames.find(frameValue.AsString(false));
            if (found == loadedFrames.end())
            {
                LoadingFailure(__LINE__, "mgDataError: Could not find particle frame named: \"%s\". Sheet: \"%s\"",
                               frameValue.AsString(false).c_str(), file);
                return false;
            }
            frame = found->second;
        }
        else if (frameValue.IsStructure())
        {
            frame = LoadSpriteFrame(frameValue, texture, "", sheetFile);
        }
        else
        {
            LoadingFailure(
                __LINE__,
                "mgDataError: Expected particle \"%s\" to have a string or structure member: \"frame\". Sheet: \"%s\"",
                name.c_str(), file);
            return false;
        }
        ParticleDefinition definition(frame);
        if (!LoadParticleDefinition(particle, name, frame, sheetFile, definition))
        {
            return false;
        }
        // Only definitions that passed every range check are stored, and a repeated particle name
        // has already failed above.
        entry.particles.emplace(name, definition);
    }

    for (DynamicStructure const& emitter : root["emitters"])
    {
        if (!emitter["name"].IsString())
        {
            LoadingFailure(__LINE__, "mgDataError: Expected emitter to have a member: \"name\". Sheet: \"%s\"", file);
            return false;
        }
        const std::string name = emitter["name"].AsString(false);
        if (entry.emitters.count(name) != 0)
        {
            LoadingFailure(
                __LINE__,
                "mgError: Expected not to find a emitter with name \"%s\" already loaded on the sheet: \"%s\".",
                name.c_str(), file);
            return false;
        }
        DynamicStructure const& names = emitter["particles"];
        // Requiring at least one particle keeps mParticles non-empty for every loaded emitter;
        // only the fallback definition has none.
        if (!names.IsArray() || names.ArraySize() == 0)
        {
            LoadingFailure(
                __LINE__,
                "mgDataError: Expected emitter object \"%s\" to have an array named: particles with at least "
                "one particle. Sheet: \"%s\"",
                name.c_str(), file);
            return false;
        }
        EmitterDefinition definition(texture);
        for (DynamicStructure const& particleName : names)
        {
            // A name that is not a string is looked up as the empty string.
            const auto found = entry.particles.find(particleName.AsStringWithDefault(""));
            if (found == entry.particles.end())
            {
                LoadingFailure(__LINE__,
                               "mgDataError: Expected to find definition in particles table for particle named: \"%s\" "
                               "in emitter \"%s\". Sheet: \"%s\"",
                               particleName.AsStringWithDefault("").c_str(), name.c_str(), file);
                return false;
            }
            // The emitter holds its own copy of each particle definition, and a name listed twice
            // is copied twice.
            definition.mParticles.push_back(found->second);
        }
        // Every frame of this sheet was made with the same texture, so the first particle's handle
        // stands for all of them.
        definition.mTexture = definition.mParticles.front().mFrame.GetTextureHandle();
        MapleGrove::Core::Debug::LogIf(emitter["life_time"].IsNil(),
                                       "mgDataWarning: Emitter \"%s\" on sheet \"%s\" does not have a \"life_time\" "
                                       "value.\n",
                                       name.c_str(), file);
        MapleGrove::Core::Debug::LogIf(emitter["spawn_rate"].IsNil(),
                                       "mgDataWarning: Emitter \"%s\" on sheet \"%s\" does not have a \"spawn_rate\" "
                                       "value.\n",
                                       name.c_str(), file);
        // Both default to 0 ms; a spawn rate of 0 makes a running emitter spawn a batch on every
        // update.
        definition.mLifeTime = ReadMilliseconds(emitter, "life_time", 0, 60000, "emitter", name, sheetFile);
        definition.mSpawnRate = ReadMilliseconds(emitter, "spawn_rate", 0, 60000, "emitter", name, sheetFile);
        // Without spawn_count the constructor's count stays; with it the count must lie in 1..255
        // and defaults to 1.
        if (!emitter["spawn_count"].IsNil())
        {
            definition.mSpawnCount = AsRangedUnsignedWithDefault<uint8>(
                emitter["spawn_count"], RangePrefix("mgDataError: ", "spawn_count", "emitter", name, sheetFile), 1, 1,
                255);
        }
        entry.emitters.emplace(name, definition);
    }

    // Each file is recorded under the first sheet name loaded from it, and reloads of that file
    // update only that name.
    const auto recorded = mSheetFiles.find(sheetFile);
    if (recorded == mSheetFiles.end())
    {
        sParticleDirectoryWatcher.AddWatchedFile(sheetFile);
        mSheetFiles.emplace(sheetFile, sheetName);
    }
    else if (recorded->second != sheetName)
    {
        MapleGrove::Core::Debug::Log("mgExternalWarning: Using multiple Particle Sheet names for a single file will "
                                     "break hot-loading support.\n");
    }
    // Stored only after every particle and emitter passed, replacing nothing because the name was
    // checked to be new.
    mSheets[sheetName] = std::move(entry);
    return true;
}

void ParticleManager::ReloadModifiedSheets()
{
    ReloadSheetFiles(sParticleDirectoryWatcher.CheckForModifiedFiles());
}

// Errors found while reloading are logged instead of reported, and a file that fails to load
// leaves its old sheet in place. Emitters already created keep their copies until StartEmitter
// fetches the definition again.
void ParticleManager::ReloadSheetFiles(std::vector<std::string> const& modifiedFiles)
{
    doLoadingError = false;
    for (std::string const& file : modifiedFiles)
    {
        const auto recorded = mSheetFiles.find(file);
        // Files not loaded as a sheet before are skipped.
        if (recorded == mSheetFiles.end() || !LoadSheet(kHotloadSheetName, file))
        {
            continue;
        }
        const auto reloaded = mSheets.find(kHotloadSheetName);
        // Copies the new entry over the sheet's own name, then drops the temporary name so the
        // next file can use it.
        mSheets[recorded->second] = reloaded->second;
        mSheets.erase(kHotloadSheetName);
    }
    // Loading failures count as errors again once the reload has ended.
    doLoadingError = true;
}

EmitterDefinition const& ParticleManager::GetEmitterDefinition(std::string const& sheetName,
                                                               std::string const& emitterName) const
{
    // Built once, on the first call, with kBlankTexture as it is then; it has no particles and a
    // life of 0, so an emitter started on it never spawns.
    static const EmitterDefinition fallback = []
    {
        EmitterDefinition definition(kBlankTexture);
        definition.mLifeTime = 0;
        definition.mSpawnRate = 100;
        definition.mSpawnCount = 1;
        return definition;
    }();
    const auto sheet = mSheets.find(sheetName);
    if (sheet == mSheets.end())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "mgExternalError: Could not find particle sheet \"%s\", was it loaded?",
                                              sheetName.c_str());
        return fallback;
    }
    const auto emitter = sheet->second.emitters.find(emitterName);
    if (emitter == sheet->second.emitters.end())
    {
        MapleGrove::Core::Error::TriggerError(__FILE__, __LINE__,
                                              "mgExternalError: Could not find emitter \"%s\" on particle sheet \"%s\"",
                                              emitterName.c_str(), sheetName.c_str());
        return fallback;
    }
    // A reference into the sheet's entry; a later reload of that sheet assigns new contents to the
    // same entry.
    return emitter->second;
}

void ParticleManager::ManageParticle(mgImplementation::Particle const& particle)
{
    TextureHandle const& texture = particle.mFrame.GetTextureHandle();
    // Particles are grouped by the slot index of their texture handle, so all particles of one
    // texture are drawn after a single bind.
    TextureParticles& list = mParticles[texture.GetSlotIndex()];
    // Stored again on every call; every particle in this group has a handle for the same slot.
    list.texture = texture;
    list.particles.push_back(particle);
}

void ParticleManager::UpdateParticles(float deltaTime)
{
    for (auto& entry : mParticles)
    {
        std::vector<mgImplementation::Particle>& particles = entry.second.particles;
        // Particle::Update returns false once a particle's life reaches 0, and remove_if with
        // erase drops those particles in one pass. A group that becomes empty stays in mParticles.
        particles.erase(std::remove_if(particles.begin(), particles.end(),
                                       [deltaTime](mgImplementation::Particle& particle)
                                       { return !particle.Update(deltaTime); }),
                        particles.end());
    }
}

void ParticleManager::RenderParticles() const
{
    for (auto const& entry : mParticles)
    {
        // Bound once per texture group on unit 0; the texture manager skips the bind when that
        // texture is already there.
        theTextureManager.BindTexture(entry.second.texture, 0);
        for (mgImplementation::Particle const& particle : entry.second.particles)
        {
            // A 32 x 16 frame at scale 2 gives a half size of (32, 16), so the quad spans -32..32
            // and -16..16 around the particle.
            const Vector2 halfSize(particle.mFrame.GetPixelWidth() * 0.5f * particle.mScale,
                                   particle.mFrame.GetPixelHeight() * 0.5f * particle.mScale);
            // Push and pop keep each particle's translation from adding up over the loop.
            mgImplementation::Renderer::PushMatrix();
            mgImplementation::Renderer::Translate(particle.mPosition.x, particle.mPosition.y, 0.0f);
            mgImplementation::Renderer::RenderSprite(Vector2(-halfSize.x, -halfSize.y), halfSize,
                                                     particle.mColor.GetColorABGR(), particle.mFrame.GetTexelLeft(),
                                                     particle.mFrame.GetTexelTop(), particle.mFrame.GetTexelRight(),
                                                     particle.mFrame.GetTexelBottom());
            mgImplementation::Renderer::PopMatrix();
        }
    }
}

void ParticleManager::ClearAllParticles()
{
    mParticles.clear();
}

// Takes effect at the next Particle::Update of every particle that uses the global acceleration.
void ParticleManager::SetAcceleration(MapleGrove::Math::Vector2 const& acceleration)
{
    theParticleAccelerations = acceleration;
}

size_t ParticleManager::GetParticleCount() const
{
    size_t count = 0;
    for (auto const& entry : mParticles)
    {
        count += entry.second.particles.size();
    }
    return count;
}
} // namespace MapleGrove::Graphics::Unstable

namespace mgImplementation
{
// Turns seconds into whole milliseconds: 0.016f gives 16, zero, negative or NaN input gives 0, and
// the fraction is cut off.
MapleGrove::uint32 MillisecondsOf(float seconds)
{
    // In float, as frame times are: 0.01f * 1000 is 10 there, but 9.99... in double.
    const float milliseconds = seconds * 1000.0f;
    if (!(milliseconds > 0.0f))
    {
        return 0;
    }
    // 4294967040 is the largest float below 2^32; anything at or above it becomes the uint32
    // maximum instead of overflowing the cast.
    return milliseconds >= 4294967040.0f ? 4294967295u : static_cast<MapleGrove::uint32>(milliseconds);
}

// The default life and fade are both 1000 ms, so a default particle fades over its whole life.
Particle::Particle()
    : mPosition(0.0f, 0.0f), mVelocity(0.0f, 0.0f), mAcceleration(0.0f, 0.0f), mScale(1.0f), mDrag(0.0f),
      mFadeOutTime(1000), mRemainingLife(1000), mUsesGlobalAcceleration(true), mFrame(), mColor()
{
}

bool Particle::Update(float deltaTime)
{
    // A frame too short to count changes nothing and only reports whether the particle is alive.
    if (!(deltaTime >= kSmallestDeltaTime))
    {
        return mRemainingLife != 0;
    }
    const Vector2 global =
        mUsesGlobalAcceleration ? MapleGrove::Graphics::Unstable::theParticleAccelerations : Vector2(0.0f, 0.0f);
    // Velocity is updated first and position then moves with the new velocity. With velocity 100,
    // drag 0.5, no other acceleration and 0.1 s, velocity becomes 100 + (0 - 50) * 0.1 = 95 and
    // the position moves 9.5.
    mVelocity.x += (mAcceleration.x - mDrag * mVelocity.x + global.x) * deltaTime;
    mVelocity.y += (mAcceleration.y - mDrag * mVelocity.y + global.y) * deltaTime;
    mPosition.x += mVelocity.x * deltaTime;
    mPosition.y += mVelocity.y * deltaTime;

    const uint32 step = MillisecondsOf(deltaTime);
    // Saturating subtraction, so a long frame ends the life at 0 rather than wrapping around.
    mRemainingLife = mRemainingLife > step ? mRemainingLife - step : 0;

    // With a fade time of 0 this never holds, so there is no division by zero. A remaining 250 ms
    // of a 1000 ms fade gives alpha 63 (63.75 cut off), which replaces the top byte of the ARGB
    // colour while red, green and blue stay.
    if (mRemainingLife < mFadeOutTime)
    {
        const uint32 alpha = static_cast<uint32>(static_cast<float>(mRemainingLife) / mFadeOutTime * 255.0f);
        mColor.SetColor((alpha << 24) | (mColor.GetColorARGB() & 0x00FFFFFFu));
    }
    return mRemainingLife != 0;
}
} // namespace mgImplementation
