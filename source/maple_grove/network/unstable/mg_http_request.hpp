#pragma once
// One HTTP exchange over its own transfer handle.
//
// A request is built from a URL, optionally given header lines and a body, then performed either at once
// (GetResponse, which blocks) or in the background (GetResponseAsync, which returns at once). An asynchronous
// request moves forward only inside the per-frame network update, and its callback runs from there exactly
// once: with the reply, or with status 0 when the transfer failed or timed out.

#include "maple_grove/core/mg_defines.hpp"
#include "maple_grove/network/unstable/mg_http_response.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace mgImplementation
{
class RequestImplementation;
}

namespace MapleGrove::Network::Unstable::HTTP
{
class Request
{
public:
    // Limits that keep a silent or stalled server from holding a request forever.
    static constexpr uint32 kDefaultConnectTimeoutMilliseconds = 10000;
    static constexpr uint32 kDefaultTransferTimeoutMilliseconds = 60000;

    // With postOnlyWithUpload false, post contents make the request a POST of them; with it true they are
    // sent only together with an upload body. A request without a body is a plain GET.
    Request(const std::string& url, bool postOnlyWithUpload);
    ~Request();
    Request(Request&&) noexcept;
    Request& operator=(Request&&) noexcept;

    void AddHeader(const std::string& headerLine);
    // Reported as unsupported: query parameters belong in the URL given at construction.
    void AddParameter(const std::string& key, const std::string& value);
    // The whole file becomes the upload body (an HTTP PUT of unknown size); only one body per request.
    void AddFileContents(const std::string& filepath, bool isBinary);
    // A copy of the bytes becomes the upload body; a size of 0 sets no body.
    void AddFileContents(const char* data, size_t size);
    // Replaces the post contents with a copy of the bytes.
    void AddPostContents(const char* data, size_t size);
    // Logs the whole exchange.
    void SetDebugFlag();
    // Time allowed to connect, and for the whole transfer; both must be above 0.
    void SetTimeouts(uint32 connectMilliseconds, uint32 transferMilliseconds);

    // Blocks until the transfer ends. A request stays usable afterwards.
    Response GetResponse();
    // Hands the transfer to the network update and returns at once; afterwards this object holds nothing and
    // may be destroyed without touching the transfer.
    void GetResponseAsync(std::function<void(Response)> callback);

private:
    bool IsHoldingRequest() const;

    std::unique_ptr<mgImplementation::RequestImplementation> mImplementation;
};
} // namespace MapleGrove::Network::Unstable::HTTP
