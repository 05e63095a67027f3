/*
 * Tests the registry of network-updatable objects: constructing a NetworkUpdatable puts it in
 * theUpdatableObjects, destroying it takes it out, and each UpdateNetworking pass calls registered
 * objects with the given delta time. Recorder writes every call into a journal shared by all
 * objects of a test, so one vector shows the order of calls across objects. Its action runs inside
 * the callback, which lets a test delete, create or update during a pass.
 */
#include "maple_grove/network/unstable/implementation/mgi_network_updatable.hpp"
#include "maple_grove/network/unstable/mg_network_update.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using MapleGrove::Network::Unstable::UpdateNetworking;

// Records each update in a shared journal and runs an optional action from inside it.
class Recorder : public mgImplementation::NetworkUpdatable
{
public:
    Recorder(std::string name, std::vector<std::string>& journal) : mName(std::move(name)), mJournal(journal) {}

    void OnUpdateNetworking(float deltaTime) override
    {
        mJournal.push_back(mName + "@" + std::to_string(deltaTime).substr(0, 4));
        if (action)
        {
            action();
        }
    }

    std::function<void()> action;

private:
    std::string mName;
    std::vector<std::string>& mJournal;
};

bool IsRegistered(const mgImplementation::NetworkUpdatable* object)
{
    const auto& objects = mgImplementation::theUpdatableObjects();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

TEST(NetworkUpdateTest, ObjectsRegisterOnConstructionAndAreCalledInOrderUntilDestroyed)
{
    std::vector<std::string> journal;
    auto first = std::make_unique<Recorder>("a", journal);
    Recorder second("b", journal);
    EXPECT_TRUE(IsRegistered(first.get()));

    UpdateNetworking(0.25f);
    // The address is kept only to look it up in the registry after the object is gone; it is never
    // dereferenced.
    const Recorder* gone = first.get();
    first.reset();
    EXPECT_FALSE(IsRegistered(gone));
    UpdateNetworking(0.5f);

    EXPECT_EQ(journal, (std::vector<std::string>{"a@0.25", "b@0.25", "b@0.50"}));
}

TEST(NetworkUpdateTest, ChangesDuringAPassTakeEffectSafely)
{
    std::vector<std::string> journal;
    auto selfDeleting = std::make_unique<Recorder>("self", journal);
    auto spawner = std::make_unique<Recorder>("spawner", journal);
    auto victim = std::make_unique<Recorder>("victim", journal);
    std::unique_ptr<Recorder> spawned;

    selfDeleting->action = [&] { selfDeleting.reset(); };
    spawner->action = [&]
    {
        if (!spawned)
        {
            // The guard makes one spawned object; on the second pass spawner runs again, and
            // victim.reset() on an empty pointer does nothing.
            spawned = std::make_unique<Recorder>("spawned", journal);
        }
        // Destroying victim before its turn is why the first pass's journal ends with spawner.
        victim.reset();
    };

    UpdateNetworking(0.1f);
    // A deleted object is not called again, and a new one waits for the next pass.
    EXPECT_EQ(journal, (std::vector<std::string>{"self@0.10", "spawner@0.10"}));

    journal.clear();
    UpdateNetworking(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"spawner@0.10", "spawned@0.10"}));
}

TEST(NetworkUpdateTest, UpdateFromInsideAnUpdateIsReported)
{
    std::vector<std::string> journal;
    Recorder nested("nested", journal);
    nested.action = [] { UpdateNetworking(0.1f); };

    TestSupport::ErrorRecorder errors;
    UpdateNetworking(0.1f);
    // One entry only: the nested call added no second pass.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{
                                   "mgExternalError: UpdateNetworking must not be called from a network callback."}));
}
} // namespace
