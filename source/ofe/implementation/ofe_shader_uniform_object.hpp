#pragma once
// The per-program uniform cache of the shader manager: one UniformObject per uniform name that was ever set,
// holding the last value, and a table per program that lists the objects whose value has not reached GL yet.
// Values are sent only right before a draw with that program, and only when they changed.

#include "maple_grove/core/mg_defines.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ofeImplementation
{
using MapleGrove::int32;
using MapleGrove::uint8;

// Something holding a value that must still be sent to GL.
class CleanableInterface
{
public:
    virtual ~CleanableInterface();
    // Sends the value and clears the dirty mark.
    virtual void Clean() = 0;
};

// Told whenever a cleanable object becomes dirty.
class CleanableObserverInterface
{
public:
    virtual ~CleanableObserverInterface();
    virtual void OnDirty(CleanableInterface* dirtyObject) = 0;
};

// One cached uniform of one program.
class UniformObject : public CleanableInterface
{
public:
    // Component counts: 0 integer, 1 to 4 float or vector, 9 three-by-three and 16 four-by-four matrix.
    static constexpr uint8 kIntegerComponents = 0;
    static constexpr uint8 kMaximumComponents = 16;

    // Starts dirty; the caller tells the observer. A location of -1 (no such active uniform) is never sent.
    UniformObject(CleanableObserverInterface* observer, int32 location, uint8 componentCount);

    // Stores the value; marks the object dirty (telling the observer) when it was clean and the value differs.
    void SetInteger(int32 value);
    void SetFloats(float const* values);

    // Dirty again with the value it holds, as after its program was rebuilt.
    void MarkDirty();
    void SetLocation(int32 location) { mLocation = location; }

    void Clean() override;

    int32 GetLocation() const { return mLocation; }
    uint8 GetComponentCount() const { return mComponentCount; }
    bool IsDirty() const { return mDirty; }
    int32 GetInteger() const { return mIntegerValue; }
    float const* GetFloats() const { return mValues; }

private:
    float mValues[kMaximumComponents] = {};
    int32 mIntegerValue = 0;
    CleanableObserverInterface* mObserver;
    int32 mLocation;
    uint8 mComponentCount;
    bool mDirty = true;
};

// The uniform cache of one program; it owns its uniform objects.
class ShaderUniformTable : public CleanableObserverInterface
{
public:
    ShaderUniformTable();

    void OnDirty(CleanableInterface* dirtyObject) override;

    // The object cached under the name, or null.
    UniformObject* Find(std::string const& name);
    // Takes the object, which must not be cached yet, and lists it as dirty.
    UniformObject& Add(std::string const& name, std::unique_ptr<UniformObject> uniform);

    // Cleans every dirty object in the order they became dirty, then forgets them.
    void CleanDirtyUniforms();

    std::unordered_map<std::string, std::unique_ptr<UniformObject>>& GetUniforms() { return mUniforms; }
    size_t GetDirtyCount() const { return mDirtyList.size(); }

private:
    std::vector<CleanableInterface*> mDirtyList;
    std::unordered_map<std::string, std::unique_ptr<UniformObject>> mUniforms;
};
} // namespace ofeImplementation
