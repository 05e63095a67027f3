#pragma once
// Handles and the reference-counted, name-indexed cache behind them: the one way managers share loaded
// resources (textures, sounds, shaders, meshes).
//
// A manager loads a resource once, stores it here under its name and hands out handles. Asking for a name that
// is cached adds a reference instead of loading again; every release takes one away, and when the count reaches
// zero the manager frees what the resource owns and destroys the slot, which a later resource reuses.
//
// Each slot carries a serial number that changes whenever the slot receives a new resource, and every handle
// remembers the serial it was made with. A handle kept past its release therefore never reaches the resource
// that reused its slot: the cache refuses it instead of acting on somebody else's resource.
//
// Single-threaded, like every manager that uses it.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <functional>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace MapleGrove::Core
{
// The tag type keeps handle kinds apart: a texture handle cannot be passed where a sound handle is expected.
template <typename Tag> class ResourceHandle
{
public:
    static constexpr uint32 kInvalidIndex = 0xFFFFFFFFu;

    ResourceHandle() = default;
    ResourceHandle(uint32 slotIndex, uint32 serial) : mSlotIndex(slotIndex), mSerial(serial) {}

    // Only says the handle is not the invalid one; whether its slot is still live is the cache's IsValidHandle.
    bool IsValid() const { return mSlotIndex != kInvalidIndex; }
    explicit operator bool() const { return IsValid(); }

    bool operator==(const ResourceHandle& other) const
    {
        return mSlotIndex == other.mSlotIndex && mSerial == other.mSerial;
    }
    bool operator!=(const ResourceHandle& other) const { return !(*this == other); }

    uint32 GetSlotIndex() const { return mSlotIndex; }
    uint32 GetSerial() const { return mSerial; }

private:
    uint32 mSlotIndex = kInvalidIndex;
    uint32 mSerial = 0;
};

template <typename T, typename Tag> class ResourceCache
{
public:
    using Handle = ResourceHandle<Tag>;

    // The handle stored under the name, or the invalid handle (no report) when nothing carries it.
    Handle GetResourceHandle(const std::string& name) const
    {
        const auto found = mNames.find(name);
        return found == mNames.end() ? Handle() : found->second;
    }

    // Puts the resource into the lowest free slot (or a new one) with one reference. An empty name is not
    // indexed: such a resource is reached through its handle only.
    Handle CreateResource(const T& resource, const std::string& name)
    {
        const Handle existing = GetResourceHandle(name);
        if (existing.IsValid())
        {
            TriggerError(__FILE__, __LINE__, "This probably should never happen...");
            IncrementReference(existing);
            return existing;
        }

        uint32 index = 0;
        while (index < mSlots.size() && mSlots[index].references != 0)
        {
            ++index;
        }
        if (index == mSlots.size())
        {
            mSlots.push_back(Slot{1, NextSerial(), resource});
        }
        else
        {
            Slot& slot = mSlots[index];
            slot.references = 1;
            slot.serial = NextSerial();
            slot.resource = resource;
        }

        const Handle handle(index, mSlots[index].serial);
        if (!name.empty())
        {
            TriggerErrorIf(mNames.count(name) != 0, __FILE__, __LINE__,
                           "mgInternalError: Resource name already found in cache!");
            mNames[name] = handle;
        }
        return handle;
    }

    // A slot whose count is already 0 is reported and revived with one reference.
    void IncrementReference(const Handle& handle)
    {
        if (!CheckIssued(handle, "increment the reference count of"))
        {
            return;
        }
        Slot& slot = mSlots[handle.GetSlotIndex()];
        TriggerErrorIf(slot.references == 0, __FILE__, __LINE__,
                       "mgExternalError: Attempting to increment reference count of object with 0 references.");
        ++slot.references;
    }

    // True when this took the last reference: the caller frees what the resource owns and calls DestroyResource.
    bool DecrementReference(const Handle& handle)
    {
        if (!CheckIssued(handle, "decrement the reference count of"))
        {
            return false;
        }
        Slot& slot = mSlots[handle.GetSlotIndex()];
        if (slot.references <= 0)
        {
            TriggerError(__FILE__, __LINE__,
                         "mgInternalError: Attempting to decrement reference count of object with 0 references.");
            return false;
        }
        --slot.references;
        return slot.references == 0;
    }

    // Frees the slot and drops its names. The resource object stays until the slot is reused or the cache
    // cleared, so the manager must have released what it owns first.
    void DestroyResource(const Handle& handle)
    {
        if (!handle.IsValid())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgExternalError: Attempting to destroy a resource with an invalid handle.");
            return;
        }
        if (handle.GetSlotIndex() >= mSlots.size())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgExternalError: Attempting to destroy a resource with an out-of-bounds handle.");
            return;
        }
        if (!CheckSerial(handle, "destroy"))
        {
            return;
        }
        mSlots[handle.GetSlotIndex()].references = 0;
        for (auto entry = mNames.begin(); entry != mNames.end();)
        {
            entry = (entry->second == handle) ? mNames.erase(entry) : std::next(entry);
        }
    }

    // The slot exists, is live and still holds the resource the handle was made for.
    bool IsValidHandle(const Handle& handle) const
    {
        return handle.GetSlotIndex() < mSlots.size() && mSlots[handle.GetSlotIndex()].references > 0 &&
               mSlots[handle.GetSlotIndex()].serial == handle.GetSerial();
    }

    T GetResource(const Handle& handle) const
    {
        return CheckAccess(handle) ? mSlots[handle.GetSlotIndex()].resource : T();
    }

    // The record itself, for changes in place. A refused handle gets a scratch record, reset every time.
    T& GetResource(const Handle& handle)
    {
        if (!CheckAccess(handle))
        {
            mScratch = T();
            return mScratch;
        }
        return mSlots[handle.GetSlotIndex()].resource;
    }

    void SetResource(const Handle& handle, const T& resource)
    {
        if (CheckAccess(handle))
        {
            mSlots[handle.GetSlotIndex()].resource = resource;
        }
    }

    // Calls the function for every live slot in index order.
    void ForEachResource(const std::function<void(T&, const Handle&)>& function)
    {
        if (!function)
        {
            TriggerError(__FILE__, __LINE__, "mgExternalError: Expected a callable function for ForEachResource.");
            return;
        }
        for (uint32 index = 0; index < mSlots.size(); ++index)
        {
            if (mSlots[index].references > 0)
            {
                function(mSlots[index].resource, Handle(index, mSlots[index].serial));
            }
        }
    }

    // Destroys every slot, last to first, and forgets every name. Serial numbers keep counting, so handles
    // issued before the clear never match the slots created after it.
    void ClearCache()
    {
        while (!mSlots.empty())
        {
            mSlots.pop_back();
        }
        mNames.clear();
    }

    // References held on the handle's slot; 0 for a handle this cache does not (or no longer) hold.
    int32 GetReferenceCount(const Handle& handle) const
    {
        return IsValidHandle(handle) ? mSlots[handle.GetSlotIndex()].references : 0;
    }

    size_t GetNumberOfSlots() const { return mSlots.size(); }

private:
    struct Slot
    {
        int32 references;
        uint32 serial;
        T resource;
    };

    uint32 NextSerial()
    {
        ++mLastSerial;
        if (mLastSerial == 0)
        {
            mLastSerial = 1;
        }
        return mLastSerial;
    }

    bool CheckSerial(const Handle& handle, const char* action) const
    {
        if (mSlots[handle.GetSlotIndex()].serial != handle.GetSerial())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgExternalError: Attempting to %s a resource through a released handle; its slot now holds "
                         "another resource.",
                         action);
            return false;
        }
        return true;
    }

    // Increment and decrement take handles this cache issued; anything else is refused before it can touch memory
    // outside the slots or another resource's count.
    bool CheckIssued(const Handle& handle, const char* action) const
    {
        if (!handle.IsValid() || handle.GetSlotIndex() >= mSlots.size())
        {
            TriggerError(__FILE__, __LINE__, "mgExternalError: Attempting to %s a resource with an invalid handle.",
                         action);
            return false;
        }
        return CheckSerial(handle, action);
    }

    bool CheckAccess(const Handle& handle) const
    {
        if (!handle.IsValid())
        {
            TriggerError(__FILE__, __LINE__,
                         "mgExternalError: Attempting to access a resource with an invalid handle.");
            return false;
        }
        if (handle.GetSlotIndex() >= mSlots.size())
        {
            TriggerError(__FILE__, __LINE__, "mgInternalError: Invalid handle, access out of range.");
            return false;
        }
        return CheckSerial(handle, "access");
    }

    std::vector<Slot> mSlots;
    std::unordered_map<std::string, Handle> mNames;
    uint32 mLastSerial = 0;
    T mScratch{};
};
} // namespace MapleGrove::Core
