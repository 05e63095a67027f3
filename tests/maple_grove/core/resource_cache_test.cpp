/*
 * Checks ResourceCache slot handling with int resources. Creation fills a slot and can give the
 * resource a lookup name, and its reference count starts at one. DecrementReference returns true
 * when a count reaches zero, and the tests call DestroyResource only after that, freeing the slot
 * for reuse. A handle from before a slot's release or a ClearCache must neither equal nor reach
 * the slot's new resource. Misuse is reported through the error facility, caught by ErrorRecorder,
 * and leaves the counts in a defined state.
 */
#include "maple_grove/core/mg_resource_cache.hpp"

#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Empty tag type that gives this cache its own handle type.
struct NumberTag
{
};
using NumberCache = MapleGrove::Core::ResourceCache<int, NumberTag>;
using NumberHandle = NumberCache::Handle;

TEST(ResourceCache, FreedSlotsAreReusedLowestFirst)
{
    NumberCache cache;
    const NumberHandle a = cache.CreateResource(10, "a");
    const NumberHandle b = cache.CreateResource(11, "b");
    const NumberHandle c = cache.CreateResource(12, "c");
    EXPECT_EQ(0u, a.GetSlotIndex());
    EXPECT_EQ(1u, b.GetSlotIndex());
    EXPECT_EQ(2u, c.GetSlotIndex());

    // Slot 1 is freed before slot 0.
    for (const NumberHandle& handle : {b, a})
    {
        ASSERT_TRUE(cache.DecrementReference(handle));
        cache.DestroyResource(handle);
    }
    // Destroying a resource also drops its name.
    EXPECT_FALSE(cache.GetResourceHandle("a").IsValid());

    const NumberHandle again = cache.CreateResource(20, "a");
    // An empty name gives an unnamed resource.
    const NumberHandle next = cache.CreateResource(21, "");
    // The new resources take slots 0 and 1 and no slot is added, so the slot count stays at 3.
    EXPECT_EQ(0u, again.GetSlotIndex());
    EXPECT_EQ(1u, next.GetSlotIndex());
    EXPECT_EQ(again, cache.GetResourceHandle("a"));
    EXPECT_EQ(20, cache.GetResource(again));
    EXPECT_EQ(3u, cache.GetNumberOfSlots());
}

TEST(ResourceCache, ForEachVisitsLiveSlotsOnly)
{
    NumberCache cache;
    const NumberHandle first = cache.CreateResource(1, "");
    const NumberHandle middle = cache.CreateResource(2, "");
    const NumberHandle last = cache.CreateResource(3, "");
    // The count goes from 1 to 0, so the slot may then be destroyed.
    cache.DecrementReference(middle);
    cache.DestroyResource(middle);

    std::vector<unsigned> visited;
    cache.ForEachResource(
        [&](int& value, const NumberHandle& handle)
        {
            visited.push_back(handle.GetSlotIndex());
            // Resources are passed by reference, so changes made in the callback stay in the
            // cache.
            value *= 10;
        });
    // The destroyed middle slot is skipped.
    EXPECT_EQ((std::vector<unsigned>{0, 2}), visited);
    EXPECT_EQ(10, cache.GetResource(first));
    EXPECT_EQ(30, cache.GetResource(last));
}

// A handle kept past its release must not act on the resource that took its slot over.
TEST(ResourceCache, ReleasedHandleNeverReachesTheResourceThatReusedItsSlot)
{
    TestSupport::ErrorRecorder errors;
    NumberCache cache;
    const NumberHandle old = cache.CreateResource(1, "old");
    ASSERT_TRUE(cache.DecrementReference(old));
    cache.DestroyResource(old);
    const NumberHandle fresh = cache.CreateResource(2, "fresh");
    // Both handles share slot 0, yet they must not compare equal.
    ASSERT_EQ(old.GetSlotIndex(), fresh.GetSlotIndex());
    ASSERT_TRUE(errors.messages.empty());

    EXPECT_NE(old, fresh);
    EXPECT_FALSE(cache.IsValidHandle(old));
    EXPECT_TRUE(cache.IsValidHandle(fresh));

    // Each of these five uses of the old handle is refused with its own report naming a released
    // handle; the read gives int's zero.
    EXPECT_FALSE(cache.DecrementReference(old));
    cache.IncrementReference(old);
    cache.DestroyResource(old);
    cache.SetResource(old, 99);
    EXPECT_EQ(0, cache.GetResource(old));
    EXPECT_EQ(5u, errors.messages.size());
    for (const std::string& message : errors.messages)
    {
        EXPECT_NE(std::string::npos, message.find("released handle")) << message;
    }

    // The fresh resource keeps its single reference, its value and its name.
    EXPECT_EQ(1, cache.GetReferenceCount(fresh));
    EXPECT_EQ(2, cache.GetResource(fresh));
    EXPECT_EQ(fresh, cache.GetResourceHandle("fresh"));
}

TEST(ResourceCache, HandlesFromBeforeAClearDoNotMatchNewSlots)
{
    NumberCache cache;
    const NumberHandle before = cache.CreateResource(1, "one");
    // ClearCache drops all resources and their names.
    cache.ClearCache();
    EXPECT_FALSE(cache.GetResourceHandle("one").IsValid());
    const NumberHandle after = cache.CreateResource(2, "one");
    // The same slot index comes back, but the older handle stays unequal and invalid.
    EXPECT_EQ(before.GetSlotIndex(), after.GetSlotIndex());
    EXPECT_NE(before, after);
    EXPECT_FALSE(cache.IsValidHandle(before));
}

TEST(ResourceCache, MisuseIsReportedAndLeavesCountsSound)
{
    TestSupport::ErrorRecorder errors;
    NumberCache cache;
    const NumberHandle handle = cache.CreateResource(7, "seven");

    struct Case
    {
        const char* what;
        std::function<void()> action;
        const char* message;
    };
    // Hand-built handle that the cache treats as lying outside its slots.
    const NumberHandle outOfRange(5, 1);
    const std::vector<Case> cases = {
        {"create under a cached name", [&] { cache.CreateResource(8, "seven"); },
         "This probably should never happen..."},
        {"access invalid", [&] { cache.GetResource(NumberHandle()); },
         "mgExternalError: Attempting to access a resource with an invalid handle."},
        {"access out of range", [&] { cache.SetResource(outOfRange, 1); },
         "mgInternalError: Invalid handle, access out of range."},
        {"destroy invalid", [&] { cache.DestroyResource(NumberHandle()); },
         "mgExternalError: Attempting to destroy a resource with an invalid handle."},
        {"destroy out of range", [&] { cache.DestroyResource(outOfRange); },
         "mgExternalError: Attempting to destroy a resource with an out-of-bounds handle."},
        {"decrement out of range", [&] { EXPECT_FALSE(cache.DecrementReference(outOfRange)); },
         "mgExternalError: Attempting to decrement the reference count of a resource with an invalid handle."},
        {"empty function", [&] { cache.ForEachResource(nullptr); },
         "mgExternalError: Expected a callable function for ForEachResource."},
    };
    for (const Case& item : cases)
    {
        // Reports are cleared for each case, so each case must make exactly one.
        errors.messages.clear();
        item.action();
        ASSERT_EQ(1u, errors.messages.size()) << item.what;
        EXPECT_EQ(item.message, errors.messages.front()) << item.what;
    }
    // The creation under a cached name went on as a second reference to the first resource.
    EXPECT_EQ(2, cache.GetReferenceCount(handle));
    // The value stays 7, not 8, because no second resource was made.
    EXPECT_EQ(7, cache.GetResource(handle));

    errors.messages.clear();
    // Going from 2 to 1 returns false and from 1 to 0 returns true; a third call at 0 is reported,
    // returns false and leaves the count at 0.
    EXPECT_FALSE(cache.DecrementReference(handle));
    EXPECT_TRUE(cache.DecrementReference(handle));
    EXPECT_FALSE(cache.DecrementReference(handle));
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgInternalError: Attempting to decrement reference count of object with 0 references.",
              errors.messages.front());
    EXPECT_EQ(0, cache.GetReferenceCount(handle));

    // A free slot that is incremented again is reported and comes back with one reference.
    errors.messages.clear();
    cache.IncrementReference(handle);
    ASSERT_EQ(1u, errors.messages.size());
    EXPECT_EQ("mgExternalError: Attempting to increment reference count of object with 0 references.",
              errors.messages.front());
    EXPECT_EQ(1, cache.GetReferenceCount(handle));
}
} // namespace
