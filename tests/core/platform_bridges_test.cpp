// Native text and opening a web address (never a real browser: the tests set ZINGO_NO_BROWSER).

#include "core/platform_bridges.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// The first four cases take 1, 2, 3 and 4 bytes of UTF-8. For example, 0xE9 is 11101001, which
// splits into 110 00011 and 10 101001, giving C3 A9. Every invalid value becomes U+FFFD, encoded
// as EF BF BD.
TEST(NativeStringTest, WideTextBecomesUtf8)
{
    struct Case
    {
        std::wstring wide;
        std::string native;
    };
    const Case cases[] = {
        {L"Zingo Dash!", "Zingo Dash!"},
        {std::wstring(1, wchar_t(0xE9)), "\xC3\xA9"},
        {std::wstring(1, wchar_t(0x20AC)), "\xE2\x82\xAC"},
        {std::wstring(1, wchar_t(0x1F3C1)), "\xF0\x9F\x8F\x81"},
        // What is no code point (a lone surrogate, beyond the range, a negative value) is replaced.
        {std::wstring(1, wchar_t(0xD800)), "\xEF\xBF\xBD"},
        {std::wstring(1, wchar_t(0x110000)), "\xEF\xBF\xBD"},
        {std::wstring(1, wchar_t(-23)), "\xEF\xBF\xBD"},
        {L"", ""},
    };
    for (const Case& entry : cases)
    {
        EXPECT_EQ(entry.native, Core::ToNativeString(entry.wide));
    }
    // The narrow overload passes bytes that are already UTF-8 through unchanged.
    EXPECT_EQ("caf\xC3\xA9", Core::ToNativeString(std::string("caf\xC3\xA9")));
}

class OpenBrowserTest : public ::testing::Test
{
protected:
    // This runs before each test, and the overwrite flag 1 replaces any existing value, so no test
    // can launch a browser.
    void SetUp() override { setenv("ZINGO_NO_BROWSER", "1", 1); }

    static std::string Open(std::string const& url)
    {
        // Capture has to begin before the call so the whole log is compared.
        testing::internal::CaptureStdout();
        Core::OpenBrowserTo(url);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(OpenBrowserTest, LogsTheAddressForThePlayerThenHandsItOn)
{
    for (const char* url : {"https://example.com/channel", "http://localhost:8080/a?b=c#d", "mailto:team@example.com"})
    {
        EXPECT_EQ(std::string("If browser window has not opened automatically, please manually browse to the "
                              "following URL to continue:\n") +
                      url + "\nZINGO_NO_BROWSER is set, so no browser was opened.\n",
                  Open(url));
    }
}

TEST_F(OpenBrowserTest, TextThatIsNoAddressIsNeverHandedOn)
{
    // Each of these fails in its own way: no scheme, a leading dash, a space, a newline, a digit
    // first, nothing after the colon, nothing before it, or an underscore in the scheme.
    for (const char* url : {"", "example.com", "-dangerous:option", "https://exa mple.com", "https://a\nb", "1http:x",
                            "https:", ":nothing", "ht_tp://x"})
    {
        const std::string log = Open(url);
        EXPECT_NE(std::string::npos, log.find("please manually browse to the following URL")) << url;
        EXPECT_NE(std::string::npos, log.find("Not a web address, so no browser was opened.\n")) << url;
        // Rejected text stops before the environment check, so the ZINGO_NO_BROWSER notice never
        // appears.
        EXPECT_EQ(std::string::npos, log.find("ZINGO_NO_BROWSER")) << url;
    }
}
} // namespace
