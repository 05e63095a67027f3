#pragma once
// Named development settings read from JSON configuration files.
//
// Code declares a ConfigObject under a name; the program registers configuration files; every object receives
// the scalar value stored under its name in the files loaded so far, whether it was declared before or after
// the load. Registered files are watched, and CheckAndReloadConfigurationFiles loads again those the watcher
// reports as changed.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_dynamic_structure.hpp"

#include <list>
#include <map>
#include <string>

namespace mgImplementation
{
class DirectoryWatcher;
struct ConfigSetter;
} // namespace mgImplementation

namespace MapleGrove::Development
{
class ConfigObject : public Core::Noncopyable
{
public:
    // An empty name is reported. The object receives the value stored under its name, or stays nil.
    explicit ConfigObject(const std::string& configurationName);
    ~ConfigObject();

    // Converted from whatever type the value has, without a report; nil gives the conversions of nil.
    long long AsInteger() const;
    float AsFloat() const;
    bool AsBoolean() const;
    std::string AsString() const;

    const std::string& GetName() const { return mName; }
    const Core::DynamicStructure& GetValue() const { return mValue; }

    // Watches the file and loads its values into every object now.
    static void AddConfigurationFile(const std::string& filepath);
    // Loads again every registered file the watcher reports as changed, in the order reported.
    static void CheckAndReloadConfigurationFiles();

private:
    friend struct mgImplementation::ConfigSetter;

    std::string mName;
    Core::DynamicStructure mValue;
};
} // namespace MapleGrove::Development

namespace mgImplementation
{
// Pushes stored values into objects.
struct ConfigSetter
{
    // Every object of the name receives its stored value; a name without objects is left alone.
    explicit ConfigSetter(const std::string& configurationName);
    // The object receives the stored value of its name.
    explicit ConfigSetter(MapleGrove::Development::ConfigObject& object);
};

// The configuration state. Never destroyed, so objects declared as static objects anywhere can be built and
// destroyed in any order relative to it.
DirectoryWatcher& mgiConfigurationWatcher();
// The last scalar value loaded for each name, from any file.
std::map<std::string, MapleGrove::Core::DynamicStructure>& mgiConfigValues();
// Every live object under its name, in construction order.
std::map<std::string, std::list<MapleGrove::Development::ConfigObject*>>& mgiConfigObjects();

// Loads the scalar members of one configuration file and hands the values to every object.
void LoadValuesFrom(const std::string& filepath);
// Loads again every file the watcher reports as changed; CheckAndReloadConfigurationFiles asks the
// configuration watcher, a test may ask a fake one.
void ReloadModifiedConfigurationFiles(DirectoryWatcher& watcher);
} // namespace mgImplementation
