// The resource cache's contract, run on a cache of plain integers.

#include "maple_grove/core/mg_resource_cache.hpp"
#include "maple_grove/core/mg_unit_test.hpp"

namespace MapleGrove::Core
{
namespace
{
// Empty, existing only to give this cache's handles a type of their own.
struct IntegerTag
{
};

using IntegerCache = ResourceCache<int, IntegerTag>;
using IntegerHandle = IntegerCache::Handle;
} // namespace

class ResourceCacheTest : public UnitTest::TestCaseInterface
{
public:
    ResourceCacheTest() : TestCaseInterface("ResourceCacheTest") {}

protected:
    bool OnRunTest() override
    {
        CheckDefaultHandle();
        CheckCreateAndRelease();
        CheckSlotReuse();
        return true;
    }

private:
    // A default handle holds kInvalidIndex and serial 0, so two of them compare equal, and both
    // the bool operator and IsValid give false.
    void CheckDefaultHandle()
    {
        const IntegerHandle invalid;
        const IntegerHandle handle;
        FailTestIf(handle != invalid, "Expected default handle to be invalid.");
        FailTestIf(static_cast<bool>(handle), "Expected default handle to be invalid; bool operator.");
        FailTestIf(handle.IsValid(), "Expected default handle to be invalid; IsValid()");
    }

    void CheckCreateAndRelease()
    {
        IntegerCache cache;
        // A name that was never stored gives the invalid handle, without a report.
        FailTestIf(cache.GetResourceHandle("FortyTwo").IsValid(), "Expected not to have resource 42 before created.");

        // In an empty cache this takes slot 0 with one reference and serial 1, the first value
        // NextSerial hands out.
        const IntegerHandle fortyTwo = cache.CreateResource(42, "FortyTwo");
        FailTestIf(fortyTwo == IntegerHandle(), "Expected fortyTwo handle to be valid.");
        FailTestIf(!fortyTwo, "Expected fortyTwo handle to be valid; bool operator.");
        FailTestIf(!fortyTwo.IsValid(), "Expected fortyTwo handle to be valid; IsValid()");
        FailTestIf(!cache.IsValidHandle(fortyTwo), "Expected fortyTwo handle to be valid before destroy.");
        FailTestIf(!cache.IsValidHandle(fortyTwo), "Expected fortyTwo handle to be valid before decrement.");

        // Creation gave one reference, so a single decrement reaches 0 and returns true.
        // IsValidHandle is already false after it, because it requires more than 0 references.
        const bool fortyTwoNeedsDestroy = cache.DecrementReference(fortyTwo);
        FailTestIf(cache.IsValidHandle(fortyTwo), "Expected fortyTwo handle to be invalid after decrement.");
        FailTestIf(!fortyTwoNeedsDestroy, "Expected fortyTwo handle to be require destroy.");
        // DestroyResource still accepts the handle, because its serial matches the slot's, and
        // drops the name "FortyTwo".
        cache.DestroyResource(fortyTwo);
        FailTestIf(cache.IsValidHandle(fortyTwo), "Expected fortyTwo handle to be invalid after destroy.");

        // Slot 0 now has 0 references, so 59 reuses it with serial 2. The old handle (0, 1)
        // therefore never equals the new one (0, 2).
        const IntegerHandle fiftyNine = cache.CreateResource(59, "FiftyNine");
        FailTestIf(fiftyNine == IntegerHandle(), "Expected fiftyNine handle to be valid.");
        FailTestIf(!fiftyNine, "Expected fiftyNine handle to be valid; bool operator.");
        FailTestIf(!fiftyNine.IsValid(), "Expected fiftyNine handle to be valid; IsValid()");
        FailTestIf(!cache.IsValidHandle(fiftyNine), "Expected fiftyNine handle to be valid before after Create.");

        const IntegerHandle resourceHandle = cache.GetResourceHandle("FiftyNine");
        FailTestIf(resourceHandle != fiftyNine, "Expected resourceHandle to match fiftyNine handle.");
        FailTestIf(cache.GetResource(resourceHandle) != 59, "Expected resource value to be 59.");
        FailTestIf(!resourceHandle.IsValid(), "Expected to find a valid resource named \"FiftyNine\".");

        // The count goes from 1 to 2. The first decrement (2 to 1) returns false, and only the
        // second (1 to 0) asks for a destroy.
        cache.IncrementReference(resourceHandle);
        FailTestIf(cache.DecrementReference(fiftyNine), "Expected fiftyNine handle to NOT require destroy first time.");
        FailTestIf(!cache.DecrementReference(fiftyNine),
                   "Expected fiftyNine handle to require destroy the second time.");
        cache.DestroyResource(fiftyNine);
        FailTestIf(cache.IsValidHandle(fiftyNine), "Expected fiftyNine handle to be invalid after destroy.");
    }

    // Slots 0, 1 and 2 get serials 1, 2 and 3. Only slot 2 is indexed by a name, because empty
    // names are not stored.
    void CheckSlotReuse()
    {
        IntegerCache cache;
        const IntegerHandle zero = cache.CreateResource(0, "");
        const IntegerHandle one = cache.CreateResource(1, "");
        const IntegerHandle two = cache.CreateResource(2, "Two");
        FailTestIf(!zero.IsValid(), "Expected handle \"zero\" to be valid.");
        FailTestIf(!one.IsValid(), "Expected the handle \"one\" to be valid.");
        FailTestIf(!two.IsValid(), "Expected handle \"two\" to be valid.");
        FailTestIf(cache.GetResourceHandle("Two") != two, "Expected name \"Two\" to match resource two. FIRST");

        // DestroyResource erases only the name entries equal to the destroyed handle. "one" has
        // none, so "Two" must still map to slot 2.
        FailTestIf(!cache.DecrementReference(one), "Expected to need to destroy resource \"one\".");
        cache.DestroyResource(one);
        FailTestIf(cache.GetResourceHandle("Two") != two, "Expected name \"Two\" to match resource two. SECOND");

        // CreateResource takes the lowest slot whose count is 0. Slots 0 and 2 are live, so 3
        // lands in slot 1 with serial 4. The stale handle (1, 2) is then refused by the serial
        // check.
        const IntegerHandle three = cache.CreateResource(3, "");
        FailTestIf(!three.IsValid(), "Expected the handle \"three\" to be valid.");
        FailTestIf(three.GetSlotIndex() != one.GetSlotIndex(),
                   "Expected the handle \"three\" to be in the same slot as \"one\" was once.");

        // SetResource replaces the value in place, and the handle (2, 3) stays valid for it.
        cache.SetResource(two, 4);
        FailTestIf(cache.GetResource(two) != 4, "Expected the handle \"two\" to now hold the value of 4.");
    }
};

ResourceCacheTest theResourceCacheTest;
} // namespace MapleGrove::Core
