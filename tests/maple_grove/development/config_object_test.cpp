/*
 * Tests configuration objects, which take their value by name from JSON files loaded into state
 * shared by the whole process. Loading a file stores each scalar member under its name and pushes
 * it to every live object with that name, and an object built later reads the stored value, so
 * declaring before or after a load gives the same result. Hot reload asks a directory watcher for
 * changed paths and loads only those again; FakeWatcher lets a test decide which paths count as
 * changed. ConfigSetter pushes stored values to one object or to every object of a name.
 */
#include "maple_grove/development/implementation/mgi_directory_watcher.hpp"
#include "maple_grove/development/mg_config_object.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using MapleGrove::Development::ConfigObject;

// Reports whatever the test says changed, once, as a watcher that really watches would.
class FakeWatcher : public mgImplementation::DirectoryWatcher
{
public:
    // std::exchange returns the pending paths and leaves the list empty, so each change is
    // reported once.
    std::vector<std::string> CheckForModifiedFiles() override { return std::exchange(changed, {}); }

    std::vector<std::string> changed;
};

// The configuration state lives for the whole process, so every test uses names of its own.
class ConfigObjectTest : public ::testing::Test
{
protected:
    // Writes the JSON into the fixture's temporary folder and returns the full path, ready for
    // AddConfigurationFile.
    std::string WriteConfig(const std::string& name, const std::string& json)
    {
        const std::string path = folder.File(name);
        TestSupport::WriteFile(path, json);
        return path;
    }

    TestSupport::TemporaryDirectory folder;
};

TEST_F(ConfigObjectTest, ScalarMembersReachObjectsDeclaredBeforeAndAfterTheLoad)
{
    ConfigObject before("scalars_speed");
    const std::string path =
        WriteConfig("scalars.json",
                    R"({ "scalars_speed" : 3, "scalars_title" : "Zingo", "scalars_list" : [1, 2], "scalars_rate" : 0.5,
             "scalars_on" : true })");

    ::testing::internal::CaptureStdout();
    // Arrays are not stored: the load logs a warning for that member and goes on to load the rest.
    ConfigObject::AddConfigurationFile(path);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("mgDataWarning: Configuration value for \"scalars_list\" is ignored as this was not an "
                       "integer, float, boolean or string value."),
              std::string::npos);

    ConfigObject after("scalars_speed");
    // Both read 3, the earlier object because the load updated it and the later one because it
    // read the stored value; an integer also reads as a float and as text.
    for (const ConfigObject* speed : {&before, &after})
    {
        EXPECT_EQ(speed->AsInteger(), 3);
        EXPECT_FLOAT_EQ(speed->AsFloat(), 3.0f);
        EXPECT_EQ(speed->AsString(), "3");
    }
    EXPECT_EQ(ConfigObject("scalars_title").AsString(), "Zingo");
    EXPECT_FLOAT_EQ(ConfigObject("scalars_rate").AsFloat(), 0.5f);
    EXPECT_TRUE(ConfigObject("scalars_on").AsBoolean());
    // The skipped array leaves its name nil.
    EXPECT_TRUE(ConfigObject("scalars_list").GetValue().IsNil());
}

TEST_F(ConfigObjectTest, LaterFileWinsForTheNamesItMentions)
{
    ConfigObject speed("order_speed");
    ConfigObject title("order_title");
    ConfigObject::AddConfigurationFile(WriteConfig("a.json", R"({ "order_speed" : 1, "order_title" : "first" })"));
    // A later file overrides only the names it contains, so order_title keeps the value from the
    // first file.
    ConfigObject::AddConfigurationFile(WriteConfig("b.json", R"({ "order_speed" : 2 })"));
    EXPECT_EQ(speed.AsInteger(), 2);
    EXPECT_EQ(title.AsString(), "first");

    // An unsupported value keeps what was stored before.
    ::testing::internal::CaptureStdout();
    ConfigObject::AddConfigurationFile(WriteConfig("c.json", R"({ "order_speed" : { "x" : 1 } })"));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(speed.AsInteger(), 2);
}

TEST_F(ConfigObjectTest, NameInNoFileStaysNil)
{
    ConfigObject::AddConfigurationFile(WriteConfig("other.json", R"({ "nil_other" : 1 })"));
    const ConfigObject unknown("nil_unknown");
    // A name that no file mentions stays nil, which reads as 0 and as empty text.
    EXPECT_TRUE(unknown.GetValue().IsNil());
    EXPECT_EQ(unknown.AsInteger(), 0);
    EXPECT_EQ(unknown.AsString(), "");
}

TEST_F(ConfigObjectTest, EveryObjectOfANameIsUpdatedAndDestroyedOnesLeave)
{
    auto first = std::make_unique<ConfigObject>("many_value");
    ConfigObject second("many_value");
    // mgiConfigObjects maps each name to its live objects; destroying one removes it from the
    // list, so the load below reaches only the object left.
    EXPECT_EQ(mgImplementation::mgiConfigObjects()["many_value"].size(), 2u);
    first.reset();
    EXPECT_EQ(mgImplementation::mgiConfigObjects()["many_value"].size(), 1u);
    ConfigObject::AddConfigurationFile(WriteConfig("many.json", R"({ "many_value" : 9 })"));
    EXPECT_EQ(second.AsInteger(), 9);
}

TEST_F(ConfigObjectTest, HotReloadLoadsWhatTheWatcherReports)
{
    const std::string path = WriteConfig("reload.json", R"({ "reload_speed" : 1 })");
    ConfigObject::AddConfigurationFile(path);
    ConfigObject speed("reload_speed");
    TestSupport::WriteFile(path, R"({ "reload_speed" : 5 })");

    // The platform's watcher reports nothing, so the edit is not seen.
    ConfigObject::CheckAndReloadConfigurationFiles();
    EXPECT_EQ(speed.AsInteger(), 1);

    FakeWatcher watcher;
    // Only the paths the watcher returns are loaded again: an empty list changes nothing, and
    // listing the path then loads the edited 5.
    mgImplementation::ReloadModifiedConfigurationFiles(watcher);
    EXPECT_EQ(speed.AsInteger(), 1);
    watcher.changed = {path};
    mgImplementation::ReloadModifiedConfigurationFiles(watcher);
    EXPECT_EQ(speed.AsInteger(), 5);
}

TEST_F(ConfigObjectTest, BadInputIsReported)
{
    struct Case
    {
        const char* contents;
        std::vector<std::string> messages;
    };
    // A top-level array or number is rejected with one data error, while an empty object loads
    // nothing and reports nothing.
    const Case cases[] = {
        {"[1, 2]", {"mgDataError: Expected json data to be structure."}},
        {"7", {"mgDataError: Expected json data to be structure."}},
        // Nothing to load, but nothing wrong either.
        {"{ }", {}},
    };
    for (const Case& c : cases)
    {
        TestSupport::ErrorRecorder errors;
        ConfigObject::AddConfigurationFile(WriteConfig("bad.json", c.contents));
        EXPECT_EQ(errors.messages, c.messages) << c.contents;
    }

    TestSupport::ErrorRecorder errors;
    // A missing file may report more than one error, but the last is the same structure error.
    ConfigObject::AddConfigurationFile(folder.File("absent.json"));
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_EQ(errors.messages.back(), "mgDataError: Expected json data to be structure.");

    errors.messages.clear();
    // An empty name is reported as an external error as soon as the object is built.
    const ConfigObject unnamed("");
    EXPECT_EQ(errors.messages,
              (std::vector<std::string>{"mgExternalError: Expected configurationName to have a valid name."}));
}

TEST(ConfigSetterTest, PushesStoredValues)
{
    ConfigObject target("setter_value");
    // Writing straight into the value table does not reach existing objects, so the target stays
    // nil until a setter pushes the value.
    mgImplementation::mgiConfigValues()["setter_value"] = MapleGrove::Core::DynamicStructure(4);
    EXPECT_TRUE(target.GetValue().IsNil());

    // A setter built from an object gives that object its stored value; one built from a name
    // gives it to every object registered under that name.
    mgImplementation::ConfigSetter byObject(target);
    EXPECT_EQ(target.AsInteger(), 4);

    mgImplementation::mgiConfigValues()["setter_value"] = MapleGrove::Core::DynamicStructure(6);
    mgImplementation::ConfigSetter byName("setter_value");
    EXPECT_EQ(target.AsInteger(), 6);
    // A name with no objects does nothing and adds no entry to the object table.
    mgImplementation::ConfigSetter unknown("setter_nobody");
    EXPECT_EQ(mgImplementation::mgiConfigObjects().count("setter_nobody"), 0u);
}
} // namespace
