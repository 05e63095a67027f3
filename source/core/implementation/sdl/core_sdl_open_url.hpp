#pragma once
// The desktop's own way of opening an address (the user's browser for a web address).

#include <string>

namespace Core::Implementation
{
// False when the desktop has nothing that opens the address.
bool OpenUrlWithDesktop(std::string const& url);
} // namespace Core::Implementation
