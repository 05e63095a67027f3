/*
 * Runs GoogleTest cases against a local HTTP server that is started once for the suite, using the
 * synchronous and asynchronous forms of `Request`. Responses are checked for status, raw data with
 * its trailing zero, body text, and exact header lines. Uploads and posts go to the server's
 * `/echo` path; `ReadEcho` splits what came back into method, header lines and body. Asynchronous
 * requests finish only inside `UpdateNetworking`, which `UpdateUntil` drives, and the tests watch
 * the global request updater come and go with them. `ErrorRecorder` collects the reported error
 * messages that the misuse cases compare word for word.
 */
#include "maple_grove/network/unstable/implementation/mgi_http_request.hpp"
#include "maple_grove/network/unstable/mg_http_request.hpp"
#include "maple_grove/network/unstable/mg_network_update.hpp"
#include "network/unstable/local_http_server.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using MapleGrove::Network::Unstable::UpdateNetworking;
using MapleGrove::Network::Unstable::HTTP::Request;
using MapleGrove::Network::Unstable::HTTP::Response;

// 2 × 1024 × 1024 bytes: the largest body expected to arrive whole; one byte more makes the
// transfer fail with status 0.
constexpr size_t kLimit = 2097152;

// The same bytes as the server's /bytes/N: every byte value, starting at "a".
std::vector<char> Pattern(size_t size)
{
    std::vector<char> bytes(size);
    for (size_t i = 0; i < size; ++i)
    {
        // Byte i is (i + 97) mod 256: i=0 gives 'a', i=1 'b', and i=159 wraps to zero. Longer
        // patterns therefore contain zero bytes, which makes them good raw-data checks.
        bytes[i] = static_cast<char>((i + 97) % 256);
    }
    return bytes;
}

// What the server's /echo path saw: the method, its header lines and the request body as received.
struct Echo
{
    std::string method;
    std::vector<std::string> headerLines;
    std::string body;

    bool Has(const std::string& line) const
    {
        // Matches whole lines only, exactly as the server wrote them.
        return std::find(headerLines.begin(), headerLines.end(), line) != headerLines.end();
    }
};

Echo ReadEcho(const Response& response)
{
    const auto& data = response.GetResponseData();
    // Drops the zero byte that ends non-empty response data (see the 12-byte check for "hello
    // world"); empty data stays empty.
    const std::string all(data.begin(), data.empty() ? data.end() : data.end() - 1);
    const size_t split = all.find("\n\n");
    Echo echo;
    // With no blank line, the returned echo has an empty method, so any method check in the caller
    // fails rather than passing on junk.
    if (split == std::string::npos)
    {
        return echo;
    }
    echo.body = all.substr(split + 2);
    std::istringstream head(all.substr(0, split));
    std::getline(head, echo.method);
    for (std::string line; std::getline(head, line);)
    {
        echo.headerLines.push_back(line);
    }
    return echo;
}

// Runs network updates until the condition holds; the bound, minutes for a busy machine, only keeps a broken
// build from hanging.
void UpdateUntil(const std::function<bool()>& condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!condition() && std::chrono::steady_clock::now() < giveUp)
    {
        // Each step passes 0.016 as the elapsed time, and the short sleep keeps the loop from
        // spinning while the transfers progress.
        UpdateNetworking(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class HttpTest : public ::testing::Test
{
protected:
    // One server serves every test in the suite, and tests share it in sequence.
    static void SetUpTestSuite() { theServer = std::make_unique<TestSupport::LocalHttpServer>(); }
    static void TearDownTestSuite() { theServer.reset(); }

    static std::string Url(const std::string& path) { return theServer->Url(path); }

    // Limits past what a busy machine takes to run python, so that a broken server still fails a test instead of
    // hanging it.
    static Request MakeRequest(const std::string& path, bool postOnlyWithUpload = true)
    {
        Request request(Url(path), postOnlyWithUpload);
        // The values are in milliseconds, as the timeout error message in the misuse test shows.
        request.SetTimeouts(60000, 120000);
        return request;
    }

    static std::unique_ptr<TestSupport::LocalHttpServer> theServer;
};

std::unique_ptr<TestSupport::LocalHttpServer> HttpTest::theServer;

TEST_F(HttpTest, SynchronousReplyCarriesStatusBodyAndHeaderLines)
{
    Request request = MakeRequest("/hello");
    const Response response = request.GetResponse();

    EXPECT_EQ(response.GetResponseCode(), 200);
    EXPECT_TRUE(response.IsValid());
    EXPECT_EQ(response.GetResponseBody(), "hello world");
    // Eleven characters of "hello world" plus the terminating zero.
    ASSERT_EQ(response.GetResponseData().size(), 12u);
    EXPECT_EQ(response.GetResponseData().back(), '\0');

    ASSERT_GT(response.GetNumberOfHeaders(), 2u);
    EXPECT_EQ(response.GetHeader(0), "HTTP/1.1 200 OK");
    EXPECT_TRUE(response.HasHeader("Content-Description: File Transfer"));
    EXPECT_TRUE(response.HasHeader("X-Test: one"));
    // Each near miss differs only by a trailing space, case, a missing letter or a missing space,
    // so `HasHeader` must compare the whole line exactly.
    for (const char* nearMiss : {"X-Test: one ", "x-test: one", "X-Test: on", "X-Test:one"})
    {
        EXPECT_FALSE(response.HasHeader(nearMiss)) << nearMiss;
    }
    for (const auto& line : response.GetHeaders())
    {
        // Stored header lines carry no CR or LF from the wire.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
}

TEST_F(HttpTest, HeaderIndexOutOfRangeIsReportedAndYieldsEmptyLine)
{
    const Response response = MakeRequest("/hello").GetResponse();
    TestSupport::ErrorRecorder errors;
    // An index equal to the count is the first out of range: it gives an empty line and exactly
    // one reported error.
    EXPECT_EQ(response.GetHeader(response.GetNumberOfHeaders()), "");
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0],
              "mgExternalError: headerIndex is out-of-range, must be less-than GetNumberOfHeaders().");
}

TEST_F(HttpTest, ErrorStatusArrivesAsItsCodeWithBody)
{
    const Response response = MakeRequest("/missing").GetResponse();
    EXPECT_EQ(response.GetResponseCode(), 404);
    // A 404 still delivers its body, but `IsValid` is false for it.
    EXPECT_FALSE(response.IsValid());
    EXPECT_EQ(response.GetResponseBody(), "not here");
    EXPECT_TRUE(response.HasHeader("HTTP/1.1 404 Not Found"));
}

TEST_F(HttpTest, BodyTextEndsAtFirstZeroWhileRawDataStaysWhole)
{
    struct Case
    {
        const char* path;
        size_t dataSize;
        std::string body;
    };
    // Raw data gains one terminating zero unless it is empty. `/empty` gives 0 bytes, and
    // `/bytes/2` gives 'a', 'b' and the zero, 3 in all. `/zero` is 15 bytes whose body text stops
    // at the first zero, after ten digits.
    const Case cases[] = {
        {"/empty", 0, ""},
        {"/bytes/2", 3, "ab"},
        {"/zero", 15, "0123456789"},
    };
    for (const Case& c : cases)
    {
        const Response response = MakeRequest(c.path).GetResponse();
        EXPECT_EQ(response.GetResponseCode(), 200) << c.path;
        EXPECT_EQ(response.GetResponseData().size(), c.dataSize) << c.path;
        EXPECT_EQ(response.GetResponseBody(), c.body) << c.path;
    }
}

TEST_F(HttpTest, BodyOfTwoMebibytesCompletesAndOneByteMoreFails)
{
    const Response atLimit = MakeRequest("/bytes/" + std::to_string(kLimit)).GetResponse();
    EXPECT_EQ(atLimit.GetResponseCode(), 200);
    std::vector<char> expected = Pattern(kLimit);
    // The response's raw data ends in the added zero, so the expectation does too.
    expected.push_back('\0');
    EXPECT_TRUE(atLimit.GetResponseData() == expected);

    const Response overLimit = MakeRequest("/bytes/" + std::to_string(kLimit + 1)).GetResponse();
    // A body over the limit leaves no partial response: status 0, no data and no header lines.
    EXPECT_EQ(overLimit.GetResponseCode(), 0);
    EXPECT_TRUE(overLimit.GetResponseData().empty());
    EXPECT_EQ(overLimit.GetResponseBody(), "");
    EXPECT_EQ(overLimit.GetNumberOfHeaders(), 0u);
}

TEST_F(HttpTest, UploadArrivesByteForByteWithoutDeclaredSize)
{
    const std::vector<char> upload = Pattern(70000);
    Request request = MakeRequest("/echo");
    // With raw bytes and no declared size, the upload goes as a chunked PUT, and 70000 bytes spans
    // many chunks.
    request.AddFileContents(upload.data(), upload.size());
    const Echo echo = ReadEcho(request.GetResponse());

    EXPECT_EQ(echo.method, "PUT");
    EXPECT_TRUE(echo.Has("Transfer-Encoding: chunked"));
    EXPECT_TRUE(echo.body == std::string(upload.begin(), upload.end()));
}

TEST_F(HttpTest, UploadFromFileArrivesByteForByte)
{
    TestSupport::TemporaryDirectory folder;
    const std::vector<char> bytes = Pattern(5000);
    TestSupport::WriteFile(folder.File("ghost.rec"), std::string(bytes.begin(), bytes.end()));

    Request request = MakeRequest("/echo");
    request.AddFileContents(folder.File("ghost.rec"), true);
    const Echo echo = ReadEcho(request.GetResponse());
    EXPECT_EQ(echo.method, "PUT");
    EXPECT_TRUE(echo.body == std::string(bytes.begin(), bytes.end()));
}

TEST_F(HttpTest, UploadBodyIsSentOnceAndANewOneIsSentWhole)
{
    Request request = MakeRequest("/echo");
    // Ten is the length of "first body" without its terminator.
    request.AddFileContents("first body", 10);
    EXPECT_EQ(ReadEcho(request.GetResponse()).body, "first body");

    // The body went with the successful transfer: the request is a plain GET again.
    const Echo again = ReadEcho(request.GetResponse());
    EXPECT_EQ(again.method, "GET");
    EXPECT_EQ(again.body, "");

    // A new body may be set now, and it goes out from its first byte.
    TestSupport::ErrorRecorder errors;
    // Nineteen characters; no error is recorded, because the first body was cleared by the
    // transfer that sent it.
    request.AddFileContents("second, longer body", 19);
    const Echo second = ReadEcho(request.GetResponse());
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_EQ(second.method, "PUT");
    EXPECT_EQ(second.body, "second, longer body");
}

TEST_F(HttpTest, UploadBodyErrors)
{
    TestSupport::TemporaryDirectory folder;
    struct Case
    {
        std::function<void(Request&)> act;
        std::string message;
    };
    // The second `AddFileContents` is refused. The file errors carry the system's error text and
    // end with a newline.
    const Case cases[] = {
        {[](Request& r) { r.AddFileContents("ab", 2), r.AddFileContents("cd", 2); },
         "mgError: The file contents are already set, only add one file to a request."},
        {[&](Request& r) { r.AddFileContents(folder.File("absent.rec"), true); },
         "mgExternalError: Failed to open the file for reading: No such file or directory\n"},
        {[&](Request& r) { r.AddFileContents(folder.Path(), true); },
         "mgExternalError: Failed to open the file for reading: Is a directory\n"},
    };
    for (const Case& c : cases)
    {
        Request request = MakeRequest("/echo");
        TestSupport::ErrorRecorder errors;
        c.act(request);
        ASSERT_EQ(errors.messages.size(), 1u) << c.message;
        EXPECT_EQ(errors.messages[0], c.message);
    }

    // The first body stays after the refused second one.
    Request request = MakeRequest("/echo");
    TestSupport::ErrorRecorder errors;
    request.AddFileContents("ab", 2);
    request.AddFileContents("cd", 2);
    // The refused second body leaves the first in place, so only "ab" is sent.
    EXPECT_EQ(ReadEcho(request.GetResponse()).body, "ab");
}

TEST_F(HttpTest, MethodFollowsFlagAndContents)
{
    struct Case
    {
        bool postOnlyWithUpload;
        const char* post;
        const char* method;
        const char* body;
    };
    // POST is used only when `postOnlyWithUpload` is false and post contents were added. With the
    // flag true, the post contents are not sent and the method stays GET.
    const Case cases[] = {
        {false, nullptr, "GET", ""},
        {true, nullptr, "GET", ""},
        {true, "score=12", "GET", ""},
        {false, "score=12", "POST", "score=12"},
    };
    for (const Case& c : cases)
    {
        Request request = MakeRequest("/echo", c.postOnlyWithUpload);
        if (c.post != nullptr)
        {
            // This first post body is replaced by the next call and never reaches the server.
            request.AddPostContents("replaced", 8);
            request.AddPostContents(c.post, std::string(c.post).size());
        }
        const Echo echo = ReadEcho(request.GetResponse());
        EXPECT_EQ(echo.method, c.method) << c.postOnlyWithUpload << " " << (c.post ? c.post : "-");
        EXPECT_EQ(echo.body, c.body);
    }
}

TEST_F(HttpTest, SendsUserAgentAndAddedHeaderLines)
{
    Request request = MakeRequest("/echo");
    request.AddHeader("X-Zingo-Track: 7");
    const Echo echo = ReadEcho(request.GetResponse());
    // The library's own User-Agent line goes out beside the added header.
    EXPECT_TRUE(echo.Has("User-Agent: libcurl-agent/1.0"));
    EXPECT_TRUE(echo.Has("X-Zingo-Track: 7"));
}

TEST_F(HttpTest, DebugFlagLogsTheExchange)
{
    Request request = MakeRequest("/hello");
    request.SetDebugFlag();
    ::testing::internal::CaptureStdout();
    const Response response = request.GetResponse();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(response.GetResponseBody(), "hello world");
    EXPECT_NE(log.find("mgNetwork Debug: curl => Send header: GET /hello HTTP/1.1"), std::string::npos);
    EXPECT_NE(log.find("mgNetwork Debug: curl <= Recv data: hello world\n"), std::string::npos);
}

TEST_F(HttpTest, SecondTransferOnOneRequestDoesNotCarryTheFirstReply)
{
    Request request = MakeRequest("/hello");
    const Response first = request.GetResponse();
    const Response second = request.GetResponse();
    EXPECT_EQ(second.GetResponseBody(), "hello world");
    // A second transfer on the same request gets the same header lines, not the first reply's
    // added on.
    EXPECT_EQ(second.GetHeaders(), first.GetHeaders());
}

TEST_F(HttpTest, RefusedConnectionFailsWithStatusZero)
{
    // A port that was free a moment ago and has no listener now.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Binding to port 0 takes a free ephemeral port; `getsockname` reads it, and `close` leaves it
    // with no listener.
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);

    // Built directly, so it uses the request's default timeouts rather than `MakeRequest`'s.
    Request request("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", true);
    const Response response = request.GetResponse();
    EXPECT_EQ(response.GetResponseCode(), 0);
    EXPECT_TRUE(response.GetResponseData().empty());
    EXPECT_EQ(response.GetNumberOfHeaders(), 0u);
}

TEST_F(HttpTest, AsynchronousRequestsEachCallBackOnceFromTheNetworkUpdate)
{
    std::vector<Response> hello;
    std::vector<Response> missing;
    {
        // The requests are destroyed when this block ends, yet their transfers carry on and call
        // back later.
        Request first = MakeRequest("/hello");
        Request second = MakeRequest("/missing");
        first.GetResponseAsync([&](Response response) { hello.push_back(response); });
        second.GetResponseAsync([&](Response response) { missing.push_back(response); });
    }
    // Nothing happens outside the network update.
    EXPECT_TRUE(hello.empty());
    EXPECT_TRUE(missing.empty());
    // Pending asynchronous requests keep a global updater, which `UpdateNetworking` drives.
    ASSERT_NE(mgImplementation::theGlobalRequestUpdater(), nullptr);

    UpdateUntil([&] { return !hello.empty() && !missing.empty(); });
    // The updater went in the update that delivered the last callback.
    EXPECT_EQ(mgImplementation::theGlobalRequestUpdater(), nullptr);
    // Extra updates after delivery check that no callback runs a second time.
    for (int frame = 0; frame < 5; ++frame)
    {
        UpdateNetworking(0.016f);
    }

    ASSERT_EQ(hello.size(), 1u);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(hello[0].GetResponseCode(), 200);
    EXPECT_EQ(hello[0].GetResponseBody(), "hello world");
    EXPECT_TRUE(hello[0].HasHeader("Content-Description: File Transfer"));
    EXPECT_EQ(missing[0].GetResponseCode(), 404);

    // The next asynchronous request brings a new updater.
    bool done = false;
    MakeRequest("/empty").GetResponseAsync([&](Response) { done = true; });
    EXPECT_NE(mgImplementation::theGlobalRequestUpdater(), nullptr);
    UpdateUntil([&] { return done; });
    EXPECT_TRUE(done);
}

TEST_F(HttpTest, CallbackStartingARequestKeepsTheUpdaterIntoTheNextFrame)
{
    std::vector<std::string> order;
    // The callback starts a new request from inside the network update.
    MakeRequest("/hello").GetResponseAsync(
        [&](Response first)
        {
            order.push_back(first.GetResponseBody());
            MakeRequest("/missing")
                .GetResponseAsync([&](Response second) { order.push_back(second.GetResponseBody()); });
        });

    UpdateUntil([&] { return !order.empty(); });
    ASSERT_EQ(order.size(), 1u);
    // The request added by the callback keeps the updater alive after the first delivery.
    EXPECT_NE(mgImplementation::theGlobalRequestUpdater(), nullptr);

    UpdateUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<std::string>{"hello world", "not here"}));
    EXPECT_EQ(mgImplementation::theGlobalRequestUpdater(), nullptr);
}

TEST_F(HttpTest, AsynchronousFailuresReachTheCallbackWithStatusZero)
{
    std::optional<Response> stalled;
    std::optional<Response> tooLong;
    Request stalling(Url("/stall"), true);
    // One-second timeouts against a path that never answers, so the transfer times out.
    stalling.SetTimeouts(1000, 1000);
    stalling.GetResponseAsync([&](Response response) { stalled = response; });
    MakeRequest("/bytes/" + std::to_string(kLimit + 1))
        .GetResponseAsync([&](Response response) { tooLong = response; });

    UpdateUntil([&] { return stalled && tooLong; });
    // Both failures, timeout and body too long, reach their callbacks as empty responses with
    // status 0.
    for (const auto* response : {&stalled, &tooLong})
    {
        ASSERT_TRUE(response->has_value());
        EXPECT_EQ((*response)->GetResponseCode(), 0);
        EXPECT_TRUE((*response)->GetResponseData().empty());
        EXPECT_EQ((*response)->GetNumberOfHeaders(), 0u);
    }
}

TEST_F(HttpTest, MisuseIsReportedWithoutStartingAnything)
{
    TestSupport::ErrorRecorder errors;

    Request withoutCallback = MakeRequest("/hello");
    // A null callback is refused before any updater is created.
    withoutCallback.GetResponseAsync(nullptr);
    EXPECT_EQ(mgImplementation::theGlobalRequestUpdater(), nullptr);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "mgExternalError: Expected a callback for the asynchronous request.");
    // It still holds its request.
    EXPECT_EQ(withoutCallback.GetResponse().GetResponseCode(), 200);

    bool called = false;
    Request handedOver = MakeRequest("/hello");
    handedOver.GetResponseAsync([&](Response) { called = true; });
    errors.messages.clear();
    handedOver.AddHeader("X-Late: 1");
    // Once handed to an asynchronous transfer, the object reports an error both for the added
    // header and for the synchronous call, and that call returns status 0. The transfer already
    // handed over still completes.
    EXPECT_EQ(handedOver.GetResponse().GetResponseCode(), 0);
    EXPECT_EQ(errors.messages.size(), 2u);
    UpdateUntil([&] { return called; });
    EXPECT_TRUE(called);

    errors.messages.clear();
    Request request = MakeRequest("/hello");
    request.AddParameter("track", "7");
    // A zero timeout is refused, so `MakeRequest`'s timeouts remain in force.
    request.SetTimeouts(0, 1000);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"mgInternalError: This doesn't actually work.",
                                                         "mgExternalError: Expected timeouts above 0 milliseconds."}));
    // The parameter is not part of the transfer; the earlier timeouts still hold.
    EXPECT_EQ(request.GetResponse().GetResponseBody(), "hello world");
}
} // namespace
