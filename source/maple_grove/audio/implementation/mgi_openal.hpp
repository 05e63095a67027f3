#pragma once
// The one place the audio service includes OpenAL, and the rule by which it checks every call: the error state
// is read once right after the call, and a set error is reported with the caller's file and line.

#include <AL/al.h>
#include <AL/alc.h>

#include <string>

namespace mgImplementation
{
// "AL_NO_ERROR", "AL_INVALID_NAME", ... or "UNKNOWN_OPENAL_ERROR".
std::string OpenALErrorToString(int error);

// Reads the OpenAL error state once and reports anything but AL_NO_ERROR.
void CheckOpenALError(const char* file, int line);
} // namespace mgImplementation

// Runs one OpenAL call and checks it.
#define mgi_al_checked(call)                                                                                           \
    do                                                                                                                 \
    {                                                                                                                  \
        call;                                                                                                          \
        mgImplementation::CheckOpenALError(__FILE__, __LINE__);                                                        \
    } while (false)
