#pragma once
// The handle of a sound in the audio manager's cache.

#include "maple_grove/core/mg_resource_cache.hpp"

namespace mgImplementation
{
// Tag that keeps sound handles apart from every other kind of resource handle.
struct AudioHandleSaver
{
};
} // namespace mgImplementation

namespace MapleGrove::Audio
{
using AudioHandle = MapleGrove::Core::ResourceHandle<mgImplementation::AudioHandleSaver>;

// The invalid sound handle.
inline AudioHandle InvalidAudio()
{
    return AudioHandle();
}
} // namespace MapleGrove::Audio
