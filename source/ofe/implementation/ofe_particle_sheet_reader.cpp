/*
 * Reads a particle sheet, already parsed into a DynamicStructure, into a ParticleSheet in three
 * passes that must run in this order: named meshes, then particles, which find their mesh in that
 * name table or load it as a path, then emitters, which find their particles by name among those
 * already read. ParticleReader and EmitterValue take each value with a fallback for a missing
 * member and check its type and range, and every failing step returns false so the callers stop at
 * the first fault. Every mesh handle loaded on the way is appended to the sheet's mesh list, which
 * ReleaseSheetMeshes destroys when the sheet is refused.
 */
#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "ofe/ofe_particle_manager.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <filesystem>

// The particle sheet's reader. A sheet is outside input, so each value is checked for its type and range before
// it is used; the first fault refuses the whole sheet.

namespace ofeImplementation
{
using MapleGrove::uint32;
using MapleGrove::Core::DynamicStructure;
using OrchidForge::EmitterDefinition;
using OrchidForge::MeshHandle;
using OrchidForge::ParticleDefinition;

namespace
{
// Inclusive upper bounds: particle life times and emitter life times and spawn rates up to 60000,
// particle fades up to 5000, and launch spread up to 180 on either side.
constexpr uint32 kMaximumLifeTime = 60000;
constexpr uint32 kMaximumFade = 5000;
constexpr float kMaximumSpread = 180.0f;

// A sheet fault: fatal while loading, only logged while a reload runs (the old sheet then stays).
__attribute__((format(printf, 1, 2))) void Report(char const* format, ...)
{
    // vsnprintf cuts a longer message to 2047 characters plus the terminator, so an overlong sheet
    // path cannot overrun the buffer.
    char message[2048];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    if (doLoadingError)
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__, "%s", message);
    }
    else
    {
        MapleGrove::Core::Debug::Log("%s\n", message);
    }
}

// Numbers, booleans and text that is a whole number are read as numbers.
bool IsNumeric(DynamicStructure const& value)
{
    if (value.IsInteger() || value.IsFloat() || value.IsBoolean())
    {
        return true;
    }
    if (!value.IsString())
    {
        return false;
    }
    // Text counts only when strtod consumes all of it: "12" and "1.5" pass, "3x" stops at the 'x'
    // and fails.
    const std::string text = value.AsString();
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // The empty test is needed because strtod on "" leaves end at the terminator, which would
    // otherwise pass.
    return !text.empty() && end != nullptr && *end == '\0';
}

// A mesh named by the sheet, loaded only from a regular file: a sheet must not make the reader wait on a device
// or a pipe.
MeshHandle LoadMesh(std::string const& path)
{
    // The error_code form makes a missing or unreadable path return false instead of throwing, so
    // it falls through to the invalid handle.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        return OrchidForge::InvalidMesh();
    }
    return OrchidForge::theMeshManager.CreateMeshFromFile(path);
}

// Reads one particle's members; it holds references to the structure, the particle name and the
// sheet path, so it must not outlive them. Each method reports its own fault and returns false,
// which lets callers chain reads with &&.
class ParticleReader
{
public:
    ParticleReader(DynamicStructure const& data, std::string const& name, std::string const& file)
        : mData(data), mName(name), mFile(file)
    {
    }

    // A member's float, or the fallback when it is missing.
    bool Float(std::string const& member, float fallback, float& value) const
    {
        DynamicStructure const& entry = mData[member];
        if (entry.IsNil())
        {
            value = fallback;
            return true;
        }
        // Non-numeric text and values that are not finite, such as infinities, refuse the sheet
        // rather than falling back.
        if (!IsNumeric(entry) || !std::isfinite(entry.AsFloat()))
        {
            Report("ofeDataError: \"%s\" is not a finite number for particle \"%s\". Sheet: \"%s\"", member.c_str(),
                   mName.c_str(), mFile.c_str());
            return false;
        }
        value = entry.AsFloat();
        return true;
    }

    // The base member and its "min_" and "max_" bounds, which default to it.
    bool FloatRange(std::string const& base, float fallback, std::pair<float, float>& range) const
    {
        // Example: "scale": 2 alone gives (2, 2); adding "min_scale": 3 gives (3, 2), which
        // Ordered refuses; a missing base takes the fallback, so no scale members at all give (1,
        // 1).
        float value = 0.0f;
        return Float(base, fallback, value) && Float("min_" + base, value, range.first) &&
               Float("max_" + base, value, range.second) && Ordered(base, range.first <= range.second);
    }

    // Milliseconds: read as a whole number, then tested against the range.
    bool Milliseconds(std::string const& member, uint32 fallback, uint32 maximum, uint32& value) const
    {
        DynamicStructure const& entry = mData[member];
        if (entry.IsNil())
        {
            value = fallback;
            return true;
        }
        if (!IsNumeric(entry))
        {
            Report("ofeDataError: \"%s\" is not a number for particle \"%s\". Sheet: \"%s\"", member.c_str(),
                   mName.c_str(), mFile.c_str());
            return false;
        }
        // Negative numbers are refused first so the later comparison against the unsigned maximum
        // only sees values from 0 up.
        const long long read = entry.AsInteger();
        const std::string name = "mgDataError: \"" + member + "\"" + RangeSuffix();
        if (read < 0)
        {
            MapleGrove::Core::TriggerError(__FILE__, __LINE__,
                                           "%s (Expected _value(%lld) to be greater than 0 for unsigned ranges.",
                                           name.c_str(), read);
            return false;
        }
        // Example: "life_time": 70000 against the maximum 60000 is refused here; 60000 itself is
        // accepted.
        if (read > maximum)
        {
            MapleGrove::Core::TriggerError(__FILE__, __LINE__, "%s (Expected: %d <= _value(%lld)_ <= %u", name.c_str(),
                                           0, read, maximum);
            return false;
        }
        value = static_cast<uint32>(read);
        return true;
    }

    bool MillisecondRange(std::string const& base, uint32 maximum, std::pair<uint32, uint32>& range) const
    {
        uint32 value = 0;
        // The base defaults to 0 when missing, and min_ and max_ default to the base, as with
        // FloatRange.
        return Milliseconds(base, 0, maximum, value) && Milliseconds("min_" + base, value, maximum, range.first) &&
               Milliseconds("max_" + base, value, maximum, range.second) && Ordered(base, range.first <= range.second);
    }

    // Returns its argument, so it can close a chain of && after it has reported an inverted range.
    bool Ordered(std::string const& base, bool ordered) const
    {
        if (!ordered)
        {
            Report("ofeDataError: \"min_%s\" is above \"max_%s\" for particle \"%s\". Sheet: \"%s\"", base.c_str(),
                   base.c_str(), mName.c_str(), mFile.c_str());
        }
        return ordered;
    }

    // Shared tail of the range messages, used both for refused milliseconds and for the
    // launch_spread warning.
    std::string RangeSuffix() const
    {
        return " is out of range for particle \"" + mName + "\" on sheet \"" + mFile + "\".";
    }

private:
    DynamicStructure const& mData;
    std::string const& mName;
    std::string const& mFile;
};

bool ReadAcceleration(ParticleReader const& reader, ParticleDefinition& definition)
{
    // Each axis reads its own members, such as "acceleration_y", "min_acceleration_y" and
    // "max_acceleration_y", each defaulting to 0.
    static char const* const kAxes[3] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis)
    {
        std::pair<float, float> range;
        if (!reader.FloatRange(std::string("acceleration_") + kAxes[axis], 0.0f, range))
        {
            return false;
        }
        definition.mMinimumAcceleration[axis] = range.first;
        definition.mMaximumAcceleration[axis] = range.second;
    }
    return true;
}

// The particle's members in table order into the definition.
bool ReadParticleMembers(DynamicStructure const& data, std::string const& name, std::string const& file,
                         ParticleDefinition& definition)
{
    const ParticleReader reader(data, name, file);
    // The reads stop at the first failing one, so a bad "scale" leaves the later members of the
    // definition unread.
    if (!reader.FloatRange("scale", 1.0f, definition.mScale) || !reader.FloatRange("speed", 0.0f, definition.mSpeed) ||
        !reader.FloatRange("drag", 0.0f, definition.mDrag) || !ReadAcceleration(reader, definition))
    {
        return false;
    }
    DynamicStructure const& global = data["global_acceleration"];
    if (!global.IsNil() && !global.IsBoolean())
    {
        Report("ofeDataError: \"global_acceleration\" is not a boolean for particle \"%s\". Sheet: \"%s\"",
               name.c_str(), file.c_str());
        return false;
    }
    // A missing flag means true; a present non-boolean was already refused above.
    definition.mGlobalAcceleration = global.AsBooleanWithDefault(true);
    DynamicStructure const& color = data["color"];
    // Only a string is parsed as a colour; a missing or non-string "color" silently keeps the
    // definition's own colour.
    if (color.IsString() && !definition.mColor.SetColor(color, false))
    {
        Report("ofeDataError: \"color\" of particle \"%s\" is not a colour. Sheet: \"%s\"", name.c_str(), file.c_str());
        return false;
    }

    float spread = 0.0f;
    if (!reader.Float("launch_spread", 0.0f, spread))
    {
        return false;
    }
    // Unlike the other members, an out-of-range spread only warns and is reset: 200 becomes 0,
    // giving {0, 0}, while 30 gives {-30, 30}.
    if (spread < 0.0f || spread > kMaximumSpread)
    {
        MapleGrove::Core::Debug::LogIf(true, "ofeDataWarning: \"launch_spread\"%s", reader.RangeSuffix().c_str());
        spread = 0.0f;
    }
    definition.mLaunchSpread = {-spread, spread};

    // Only a warning: the range read below then gives a life time of 0.
    if (data["life_time"].IsNil() && data["min_life_time"].IsNil() && data["max_life_time"].IsNil())
    {
        MapleGrove::Core::Debug::Log("ofeDataWarning: Particle \"%s\" on sheet \"%s\" does not have a \"life_time\" "
                                     "value.\n",
                                     name.c_str(), file.c_str());
    }
    // Fades are read only after a valid life time, and the first failing range stops the rest.
    return reader.MillisecondRange("life_time", kMaximumLifeTime, definition.mLifeTime) &&
           reader.MillisecondRange("fade_out", kMaximumFade, definition.mFadeOut) &&
           reader.MillisecondRange("fade_in", kMaximumFade, definition.mFadeIn);
}

bool ReadMeshes(DynamicStructure const& meshes, std::string const& file, std::map<std::string, MeshHandle>& table,
                ParticleSheet& sheet)
{
    // Each entry needs string members "name" and "source"; the source is a file path loaded
    // through the mesh manager.
    for (size_t index = 0; index < meshes.size(); ++index)
    {
        DynamicStructure const& entry = meshes[index];
        if (!entry["name"].IsString())
        {
            Report("ofeDataError: Expected particle_mesh to have a member: \"name\". Sheet: \"%s\"", file.c_str());
            return false;
        }
        if (!entry["source"].IsString())
        {
            Report("ofeDataError: Expected particle_mesh to have a member: \"source\". Sheet: \"%s\"", file.c_str());
            return false;
        }
        const std::string source = entry["source"].AsString();
        const MeshHandle mesh = LoadMesh(source);
        if (!mesh.IsValid())
        {
            Report("ofeDataError: Expected to load particle_mesh from file \"%s\". Sheet: \"%s\".", source.c_str(),
                   file.c_str());
            return false;
        }
        // The handle joins the sheet's list before the name table, so a mesh whose name repeats is
        // still released with the sheet.
        sheet.meshes.push_back(mesh);
        // A repeated name keeps its first mesh.
        table.emplace(entry["name"].AsString(), mesh);
    }
    return true;
}

bool ReadParticles(DynamicStructure const& particles, std::string const& file,
                   std::map<std::string, MeshHandle> const& meshes, ParticleSheet& sheet)
{
    for (size_t index = 0; index < particles.size(); ++index)
    {
        DynamicStructure const& entry = particles[index];
        if (!entry["name"].IsString())
        {
            Report("ofeDataError: Expected particle to have a string member: \"name\". Sheet: \"%s\"", file.c_str());
            return false;
        }
        const std::string name = entry["name"].AsString();
        // Particle names must be unique within one sheet; a repeat refuses the whole sheet.
        if (sheet.particles.count(name) != 0)
        {
            Report("ofeError: Expected not to find a particle with name \"%s\" already loaded on the sheet: \"%s\".",
                   name.c_str(), file.c_str());
            return false;
        }
        if (!entry["mesh"].IsString())
        {
            Report("ofeDataError: Expected particle \"%s\" to have a string or structure member: \"mesh\". Sheet: "
                   "\"%s\"",
                   name.c_str(), file.c_str());
            return false;
        }
        const std::string meshName = entry["mesh"].AsString();
        const auto named = meshes.find(meshName);
        MeshHandle mesh = OrchidForge::InvalidMesh();
        // A name from the particle_meshes table wins; only otherwise is the string tried as a file
        // path.
        if (named != meshes.end())
        {
            mesh = named->second;
        }
        else if ((mesh = LoadMesh(meshName)).IsValid())
        {
            // Meshes loaded by path are kept in the sheet's list so they are released with it;
            // table meshes are already there and are not added twice.
            sheet.meshes.push_back(mesh);
        }
        if (!mesh.IsValid())
        {
            Report("ofeDataError: Expected to load particle_mesh from file or find mesh named: \"%s\". Sheet: \"%s\".",
                   meshName.c_str(), file.c_str());
            return false;
        }
        // The definition starts from the particle's mesh and then takes its members; a failure
        // leaves this particle out of the map.
        ParticleDefinition definition(mesh);
        if (!ReadParticleMembers(entry, name, file, definition))
        {
            return false;
        }
        sheet.particles.emplace(name, definition);
    }
    return true;
}

// An emitter's whole number in 0..maximum; missing gives the fallback.
bool EmitterValue(DynamicStructure const& entry, char const* member, std::string const& emitter,
                  std::string const& file, uint32 minimum, uint32 maximum, uint32 fallback, uint32& value)
{
    DynamicStructure const& read = entry[member];
    if (read.IsNil())
    {
        value = fallback;
        return true;
    }
    if (!IsNumeric(read))
    {
        Report("ofeDataError: \"%s\" is not a number for emitter \"%s\". Sheet: \"%s\"", member, emitter.c_str(),
               file.c_str());
        return false;
    }
    const long long number = read.AsInteger();
    const std::string name = std::string("mgDataError: \"") + member + "\" is out of range for emitter \"" + emitter +
                             "\" on sheet \"" + file + "\".";
    if (number < 0)
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__,
                                       "%s (Expected _value(%lld) to be greater than 0 for unsigned ranges.",
                                       name.c_str(), number);
        return false;
    }
    // Both bounds are inclusive: "spawn_count" 0 is below its minimum 1 and 256 above its maximum
    // 255, both refused.
    if (number < minimum || number > maximum)
    {
        MapleGrove::Core::TriggerError(__FILE__, __LINE__, "%s (Expected: %u <= _value(%lld)_ <= %u", name.c_str(),
                                       minimum, number, maximum);
        return false;
    }
    value = static_cast<uint32>(number);
    return true;
}

bool ReadEmitters(DynamicStructure const& emitters, std::string const& file, ParticleSheet& sheet)
{
    for (size_t index = 0; index < emitters.size(); ++index)
    {
        DynamicStructure const& entry = emitters[index];
        if (!entry["name"].IsString())
        {
            Report("ofeDataError: Expected emitter to have a member: \"name\". Sheet: \"%s\"", file.c_str());
            return false;
        }
        const std::string name = entry["name"].AsString();
        if (sheet.emitters.count(name) != 0)
        {
            Report("ofeError: Expected not to find a emitter with name \"%s\" already loaded on the sheet: \"%s\".",
                   name.c_str(), file.c_str());
            return false;
        }
        DynamicStructure const& names = entry["particles"];
        if (!names.IsArray() || names.size() == 0)
        {
            Report("ofeDataError: Expected emitter object \"%s\" to have an array named: particles with at least one "
                   "particle. Sheet: \"%s\"",
                   name.c_str(), file.c_str());
            return false;
        }
        // Pointers into the particles map stay valid while this emitter is built, since nothing is
        // added to that map meanwhile.
        std::vector<ParticleDefinition const*> chosen;
        for (size_t particle = 0; particle < names.size(); ++particle)
        {
            // A non-string entry is looked up as the empty name, and the emitter is refused unless
            // a particle by that name exists.
            const std::string particleName = names[particle].IsString() ? names[particle].AsString() : std::string();
            const auto found = sheet.particles.find(particleName);
            if (found == sheet.particles.end())
            {
                Report("ofeDataError: Expected to find definition in particles table for particle named: \"%s\" in "
                       "emitter \"%s\". Sheet: \"%s\"",
                       particleName.c_str(), name.c_str(), file.c_str());
                return false;
            }
            chosen.push_back(&found->second);
        }
        // The emitter takes the mesh of its first listed particle and keeps its own copies of the
        // definitions.
        EmitterDefinition definition(chosen.front()->mMesh);
        for (ParticleDefinition const* particle : chosen)
        {
            definition.mParticles.push_back(*particle);
        }
        MapleGrove::Core::Debug::LogIf(entry["life_time"].IsNil(),
                                       "ofeDataWarning: Emitter \"%s\" on sheet \"%s\" does not have a \"life_time\" "
                                       "value.\n",
                                       name.c_str(), file.c_str());
        MapleGrove::Core::Debug::LogIf(entry["spawn_rate"].IsNil(),
                                       "ofeDataWarning: Emitter \"%s\" on sheet \"%s\" does not have a "
                                       "\"spawn_rate\" value.\n",
                                       name.c_str(), file.c_str());
        // Emitters without "spawn_count" spawn 1 at a time; missing life time and spawn rate fall
        // back to 0 after the warnings above.
        uint32 spawnCount = 1;
        if (!EmitterValue(entry, "life_time", name, file, 0, kMaximumLifeTime, 0, definition.mLifeTime) ||
            !EmitterValue(entry, "spawn_rate", name, file, 0, kMaximumLifeTime, 0, definition.mSpawnRate) ||
            !EmitterValue(entry, "spawn_count", name, file, 1, 255, 1, spawnCount))
        {
            return false;
        }
        // EmitterValue bounded spawnCount to 1..255, so the narrowing keeps its value.
        definition.mSpawnCount = static_cast<MapleGrove::uint8>(spawnCount);
        sheet.emitters.emplace(name, definition);
    }
    return true;
}
} // namespace

bool ReadParticleSheet(DynamicStructure const& data, std::string const& file, ParticleSheet& sheet)
{
    // The top level must be a structure; every other check reads members from it.
    if (!data.IsStructure())
    {
        Report("ofeDataError: Expected particle sheet data to be a structure of information.  Sheet: %s", file.c_str());
        return false;
    }
    // A missing mesh table is allowed; only a present non-array is refused.
    DynamicStructure const& meshes = data["particle_meshes"];
    if (!meshes.IsNil() && !meshes.IsArray())
    {
        Report("ofeDataError: Expected particle sheet member \"particle_meshes\" to be an array. Sheet: \"%s\"",
               file.c_str());
        return false;
    }
    // The JSON reader gives nil for an empty array, so a missing table reads as an empty one.
    if (!data["particles"].IsArray() && !data["particles"].IsNil())
    {
        Report("ofeDataError: Expected particle sheet to have an array named: particles. Sheet: \"%s\"", file.c_str());
        return false;
    }
    if (!data["emitters"].IsArray() && !data["emitters"].IsNil())
    {
        Report("ofeDataError: Expected particle sheet to have an array named: emitters. Sheet: \"%s\"", file.c_str());
        return false;
    }
    std::map<std::string, MeshHandle> meshTable;
    // The order matters: particles need the mesh table and emitters need the particles, and &&
    // skips the later passes after a failure.
    if (ReadMeshes(meshes, file, meshTable, sheet) && ReadParticles(data["particles"], file, meshTable, sheet) &&
        ReadEmitters(data["emitters"], file, sheet))
    {
        return true;
    }
    // A refused sheet gives back every mesh it loaded, including those of passes that had
    // succeeded.
    ReleaseSheetMeshes(sheet);
    return false;
}

void ReleaseSheetMeshes(ParticleSheet& sheet)
{
    // Each handle in the sheet's list is destroyed through the mesh manager, in load order.
    for (MeshHandle const& mesh : sheet.meshes)
    {
        OrchidForge::theMeshManager.DestroyMesh(mesh);
    }
    // Clearing the list makes a second call on the same sheet destroy nothing more.
    sheet.meshes.clear();
}
} // namespace ofeImplementation
