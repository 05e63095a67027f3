/*
 * Caches uniform values per shader program so GL only receives values that changed. Each
 * UniformObject keeps its last value and a dirty mark. On its first change after a clean it calls
 * OnDirty on its observer, the ShaderUniformTable that owns it, which queues it in mDirtyList.
 * CleanDirtyUniforms later calls Clean on each queued object; Clean clears the mark and issues the
 * glUniform call that matches the component count, so the program must be bound when it runs.
 */
#include "ofe/implementation/ofe_shader_uniform_object.hpp"

#include <GL/glew.h>

namespace ofeImplementation
{
using MapleGrove::Core::TriggerError;

CleanableInterface::~CleanableInterface() = default;
CleanableObserverInterface::~CleanableObserverInterface() = default;

UniformObject::UniformObject(CleanableObserverInterface* observer, int32 location, uint8 componentCount)
    : mObserver(observer), mLocation(location), mComponentCount(componentCount)
{
    // A null observer is reported, but the object is still built; MarkDirty then skips the
    // notification.
    if (mObserver == nullptr)
    {
        TriggerError(__FILE__, __LINE__, "Expected a valid CleanableObserver.");
    }
    // Every count from 0 to 16 passes here, but only 0 to 4, 9 and 16 have an upload in Clean; the
    // others reach its default case. Clamping to 16 keeps the copy loops in SetFloats inside
    // mValues.
    if (mComponentCount > kMaximumComponents)
    {
        TriggerError(__FILE__, __LINE__, "ofeInternalError: Unexpected size, will cause buffer-overrun.");
        mComponentCount = kMaximumComponents;
    }
}

void UniformObject::SetInteger(int32 value)
{
    // An object that is already dirty is already queued, so the comparison is skipped. The value
    // is stored in every case, so the next Clean sends the latest one.
    if (!mDirty && value != mIntegerValue)
    {
        MarkDirty();
    }
    mIntegerValue = value;
}

void UniformObject::SetFloats(float const* values)
{
    if (!mDirty)
    {
        // Reads exactly mComponentCount floats from values; with a count of 0 nothing is read or
        // compared.
        for (uint8 index = 0; index < mComponentCount; ++index)
        {
            // Written so that a NaN on either side counts as a change.
            if (!(values[index] == mValues[index]))
            {
                MarkDirty();
                break;
            }
        }
    }
    for (uint8 index = 0; index < mComponentCount; ++index)
    {
        mValues[index] = values[index];
    }
}

void UniformObject::MarkDirty()
{
    // This guard keeps each object in its observer's dirty list at most once between cleans.
    if (mDirty)
    {
        return;
    }
    mDirty = true;
    if (mObserver != nullptr)
    {
        mObserver->OnDirty(this);
    }
}

void UniformObject::Clean()
{
    // The mark is cleared even when nothing is sent, so an object whose uniform is inactive
    // (location -1) does not stay queued.
    mDirty = false;
    if (mLocation == -1)
    {
        return;
    }
    switch (mComponentCount)
    {
    // Count 0 is the integer case and takes mIntegerValue instead of mValues.
    case 0:
        glUniform1i(mLocation, mIntegerValue);
        break;
    case 1:
        glUniform1f(mLocation, mValues[0]);
        break;
    case 2:
        glUniform2f(mLocation, mValues[0], mValues[1]);
        break;
    case 3:
        glUniform3f(mLocation, mValues[0], mValues[1], mValues[2]);
        break;
    case 4:
        glUniform4f(mLocation, mValues[0], mValues[1], mValues[2], mValues[3]);
        break;
    // Transposed, so the shaders multiply row vectors from the left as the engine's math does.
    case 9:
        glUniformMatrix3fv(mLocation, 1, GL_TRUE, mValues);
        break;
    case 16:
        glUniformMatrix4fv(mLocation, 1, GL_TRUE, mValues);
        break;
    default:
        TriggerError(__FILE__, __LINE__, "ofeInternalError: Unknown case for uniform upload.");
        break;
    }
}

ShaderUniformTable::ShaderUniformTable()
{
    // A load factor of 1.0 lets the map hold as many names as it has buckets before it rehashes.
    mUniforms.max_load_factor(1.0f);
}

void ShaderUniformTable::OnDirty(CleanableInterface* dirtyObject)
{
    // There is no duplicate check here; UniformObject::MarkDirty reports only on the step from
    // clean to dirty.
    mDirtyList.push_back(dirtyObject);
}

UniformObject* ShaderUniformTable::Find(std::string const& name)
{
    const auto found = mUniforms.find(name);
    return found == mUniforms.end() ? nullptr : found->second.get();
}

UniformObject& ShaderUniformTable::Add(std::string const& name, std::unique_ptr<UniformObject> uniform)
{
    // The reference is taken before the move, because uniform is empty afterwards. A new object
    // starts dirty without telling its observer, so it is queued here for its first upload.
    UniformObject& added = *uniform;
    OnDirty(&added);
    mUniforms[name] = std::move(uniform);
    return added;
}

void ShaderUniformTable::CleanDirtyUniforms()
{
    // Cleaning may not add to the list (it only clears marks), so a plain walk is safe.
    for (CleanableInterface* dirtyObject : mDirtyList)
    {
        dirtyObject->Clean();
    }
    // After this every listed object is clean, so its next change queues it again.
    mDirtyList.clear();
}
} // namespace ofeImplementation
