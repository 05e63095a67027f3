/*
 * Holds two shared maps: scalar values by name, and live ConfigObjects by name. ConfigSetter
 * copies stored values into the objects. Loading a file merges its scalar members into the value
 * map, so a later file overwrites a name an earlier one set, and then pushes values to every
 * registered name. Constructing an object registers it and pulls its stored value, and destroying
 * it unregisters it. Reloading asks a watcher for changed paths and loads each through the same
 * function.
 */
#include "maple_grove/development/mg_config_object.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/development/implementation/mgi_directory_watcher.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace mgImplementation
{
using MapleGrove::Core::DynamicStructure;
using MapleGrove::Development::ConfigObject;

namespace
{
// LoadJsonFile gives nil for an empty object as for a failure; an empty object is still a valid configuration
// file, only one without values.
bool IsEmptyJsonObject(const std::string& filepath)
{
    std::ifstream file(filepath, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    std::string text = contents.str();
    // The text is cut at the first NUL byte if there is one; with none, find gives npos and min
    // keeps the whole size.
    text.erase(std::min(text.size(), text.find('\0')));
    // Parsing with exceptions off yields a discarded value on bad input, which is not an object,
    // so the function returns false.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    return parsed.is_object() && parsed.empty();
}
} // namespace

DirectoryWatcher& mgiConfigurationWatcher()
{
    static auto* watcher = new DirectoryWatcher();
    return *watcher;
}

std::map<std::string, DynamicStructure>& mgiConfigValues()
{
    static auto* values = new std::map<std::string, DynamicStructure>();
    return *values;
}

std::map<std::string, std::list<ConfigObject*>>& mgiConfigObjects()
{
    static auto* objects = new std::map<std::string, std::list<ConfigObject*>>();
    return *objects;
}

ConfigSetter::ConfigSetter(const std::string& configurationName)
{
    const auto entry = mgiConfigObjects().find(configurationName);
    if (entry == mgiConfigObjects().end())
    {
        return;
    }
    // operator[] inserts a nil entry for a name with no stored value, so its objects receive nil.
    const DynamicStructure& value = mgiConfigValues()[configurationName];
    for (ConfigObject* object : entry->second)
    {
        object->mValue = value;
    }
}

ConfigSetter::ConfigSetter(ConfigObject& object)
{
    object.mValue = mgiConfigValues()[object.mName];
}

void LoadValuesFrom(const std::string& filepath)
{
    const DynamicStructure data = MapleGrove::Core::LoadJsonFile(filepath);
    if (!data.IsStructure())
    {
        // A nil result from a file holding an empty object is accepted without a report; any other
        // non-structure is reported, and in both cases no value changes.
        if (!(data.IsNil() && IsEmptyJsonObject(filepath)))
        {
            mg_error_if(true, "mgDataError: Expected json data to be structure.");
        }
        return;
    }

    auto& values = mgiConfigValues();
    for (auto member = data.BeginStructure(); member != data.EndStructure(); ++member)
    {
        const DynamicStructure& value = member->second;
        // Arrays, structures and nil are logged and skipped, and any value already stored under
        // that name stays.
        if (value.IsInteger() || value.IsFloat() || value.IsBoolean() || value.IsString())
        {
            values[member->first] = value;
        }
        else
        {
            MapleGrove::Core::Debug::LogIf(true,
                                           "mgDataWarning: Configuration value for \"%s\" is ignored as this was not "
                                           "an integer, float, boolean or string value.",
                                           member->first.c_str());
        }
    }

    // Every registered name is refreshed, not only those in this file; objects whose names the
    // file lacks get their current stored value again.
    for (const auto& entry : mgiConfigObjects())
    {
        const ConfigSetter giveStoredValue(entry.first);
    }
}

void ReloadModifiedConfigurationFiles(DirectoryWatcher& watcher)
{
    for (const std::string& filepath : watcher.CheckForModifiedFiles())
    {
        LoadValuesFrom(filepath);
    }
}
} // namespace mgImplementation

namespace MapleGrove::Development
{
using namespace mgImplementation;

ConfigObject::ConfigObject(const std::string& configurationName) : mName(configurationName)
{
    mg_error_if(configurationName.empty(), "mgExternalError: Expected configurationName to have a valid name.");
    // Registration comes before the value pull, and push_back keeps construction order; several
    // objects may share one name and all get the same value.
    mgiConfigObjects()[mName].push_back(this);
    const ConfigSetter giveStoredValue(mName);
}

ConfigObject::~ConfigObject()
{
    // The name's list entry stays behind even when it becomes empty.
    mgiConfigObjects()[mName].remove(this);
}

long long ConfigObject::AsInteger() const
{
    return mValue.AsInteger(true);
}

float ConfigObject::AsFloat() const
{
    return mValue.AsFloat(true);
}

bool ConfigObject::AsBoolean() const
{
    return mValue.AsBoolean(true);
}

std::string ConfigObject::AsString() const
{
    return mValue.AsString(true);
}

void ConfigObject::AddConfigurationFile(const std::string& filepath)
{
    // The file is added to the watch before its first load.
    mgiConfigurationWatcher().AddWatchedFile(filepath);
    LoadValuesFrom(filepath);
}

void ConfigObject::CheckAndReloadConfigurationFiles()
{
    ReloadModifiedConfigurationFiles(mgiConfigurationWatcher());
}
} // namespace MapleGrove::Development
