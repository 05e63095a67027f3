#pragma once
// The null-pointer checks of the math library's pointer-based functions. Each pointer is checked and reported
// in turn before the caller decides, so every null is named in the log and none is ever dereferenced.

namespace mgImplementation
{
// Reports "mgExternalError: Invalid parameter for <name>, expected valid pointer." for null; true otherwise.
bool IsValidParameter(const void* pointer, const char* parameterName);
bool AreValidParameters(const void* first, const char* firstName, const void* second, const char* secondName);
bool AreValidParameters(const void* first, const char* firstName, const void* second, const char* secondName,
                        const void* third, const char* thirdName);
} // namespace mgImplementation
