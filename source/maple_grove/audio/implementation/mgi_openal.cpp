/*
 * Turns an OpenAL error code into its enumerator's name and reports a pending error through the
 * framework's error channel. The mgi_al_checked macro calls CheckOpenALError right after each
 * wrapped call, so every report carries the caller's file and line.
 */
#include "maple_grove/audio/implementation/mgi_openal.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace mgImplementation
{
std::string OpenALErrorToString(int error)
{
    switch (error)
    {
    case AL_NO_ERROR:
        return "AL_NO_ERROR";
    case AL_INVALID_NAME:
        return "AL_INVALID_NAME";
    case AL_INVALID_ENUM:
        return "AL_INVALID_ENUM";
    case AL_INVALID_VALUE:
        return "AL_INVALID_VALUE";
    case AL_INVALID_OPERATION:
        return "AL_INVALID_OPERATION";
    case AL_OUT_OF_MEMORY:
        return "AL_OUT_OF_MEMORY";
    default:
        return "UNKNOWN_OPENAL_ERROR";
    }
}

void CheckOpenALError(const char* file, int line)
{
    // alGetError also resets the error state, so this single read leaves nothing behind for the
    // next check.
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
    {
        // The file and line are passed twice: once as the report's location and once for the
        // message text.
        MapleGrove::Core::Error::TriggerError(file, line, "ERROR: %s from:    File: %s : Line: %d",
                                              OpenALErrorToString(error).c_str(), file, line);
    }
}
} // namespace mgImplementation
