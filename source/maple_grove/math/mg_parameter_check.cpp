/*
 * Turns null checks on pointer arguments into a report through the core error facility plus a bool
 * the caller branches on. The two- and three-pointer forms build on the single check, so each null
 * pointer gets its own named report.
 */
#include "maple_grove/math/mg_parameter_check.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace mgImplementation
{
bool IsValidParameter(const void* pointer, const char* parameterName)
{
    const bool isNull = (pointer == nullptr);
    MapleGrove::Core::Error::TriggerErrorIf(isNull, __FILE__, __LINE__,
                                            "mgExternalError: Invalid parameter for %s, expected valid pointer.",
                                            parameterName);
    return !isNull;
}

bool AreValidParameters(const void* first, const char* firstName, const void* second, const char* secondName)
{
    // Both results are stored before they are combined, because writing them as one && would skip
    // the second report whenever the first pointer is null.
    const bool firstIsValid = IsValidParameter(first, firstName);
    const bool secondIsValid = IsValidParameter(second, secondName);
    return firstIsValid && secondIsValid;
}

bool AreValidParameters(const void* first, const char* firstName, const void* second, const char* secondName,
                        const void* third, const char* thirdName)
{
    const bool firstTwoAreValid = AreValidParameters(first, firstName, second, secondName);
    const bool thirdIsValid = IsValidParameter(third, thirdName);
    return firstTwoAreValid && thirdIsValid;
}
} // namespace mgImplementation
