// Binding names as the player's settings file holds them, which anyone can edit: every name must give an action
// (bound or not) and a label without a reported error, a crash or a read out of bounds.
#include "core/key_binder.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// Any reported error is a finding: the settings file must never end the game.
class AbortOnError : public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    void OnErrorFired(std::string const&) override { std::abort(); }
};

AbortOnError theAbortOnError;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MapleGrove::Core::Error::AddErrorHandler(&theAbortOnError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const MapleGrove::Game::InputAction action = Core::KeyBinder::ActionFromName(name, size % 2 == 0);
    action.IsAnalog();
    Core::KeyBinder::FullNameToDisplayName(name);
    Core::KeyBinder::IsAnalogControl(name);
    Core::KeyBinder::KeyFromName(name);
    return 0;
}
