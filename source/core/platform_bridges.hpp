#pragma once
// The game's two bridges to the desktop: text in the form the desktop takes, and opening a web address.

#include <string>

namespace Core
{
// Text as the desktop takes it. On this platform that is UTF-8: wide text is encoded from its code points
// (anything that is not one becomes U+FFFD), narrow text is taken as already UTF-8.
std::string ToNativeString(std::wstring const& text);
std::string ToNativeString(std::string const& text);

// Logs the address for the player to open by hand, then asks the desktop to open it in the web browser. Only
// a well-formed absolute address ("scheme:...", no spaces or control characters) is handed on. With the
// environment variable ZINGO_NO_BROWSER set (tests do) nothing is opened.
void OpenBrowserTo(std::string const& url);
} // namespace Core
