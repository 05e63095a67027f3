/*
 * Forwards each call of the public HTTP request to the implementation object it owns, behind a
 * guard against use after the transfer was handed off. Every setter and GetResponse first asks
 * IsHoldingRequest. After GetResponseAsync the object holds nothing, so later calls log an error
 * and do nothing, and GetResponse yields a status-0 response. A moved-from request is empty in the
 * same way and is caught by the same guard.
 */
#include "maple_grove/network/unstable/mg_http_request.hpp"

#include "maple_grove/network/unstable/implementation/mgi_http_request.hpp"

namespace MapleGrove::Network::Unstable::HTTP
{
Request::Request(const std::string& url, bool postOnlyWithUpload)
    : mImplementation(std::make_unique<mgImplementation::RequestImplementation>(url, postOnlyWithUpload))
{
}

// Defaulted here, where RequestImplementation is a complete type, because destroying the
// unique_ptr needs the full type. The header only forward-declares it.
Request::~Request() = default;
Request::Request(Request&&) noexcept = default;
Request& Request::operator=(Request&&) noexcept = default;

bool Request::IsHoldingRequest() const
{
    // After GetResponseAsync the transfer belongs to the network update; using this object then is a mistake
    // that must not reach a null pointer.
    mg_error_if(mImplementation == nullptr,
                "mgExternalError: The request was handed to an asynchronous transfer and holds nothing now.");
    return mImplementation != nullptr;
}

void Request::AddHeader(const std::string& headerLine)
{
    if (IsHoldingRequest())
    {
        mImplementation->AddHeader(headerLine);
    }
}

void Request::AddParameter(const std::string& key, const std::string& value)
{
    if (IsHoldingRequest())
    {
        mImplementation->AddParameter(key, value);
    }
}

void Request::AddFileContents(const std::string& filepath, bool isBinary)
{
    if (IsHoldingRequest())
    {
        mImplementation->AddFileContents(filepath, isBinary);
    }
}

void Request::AddFileContents(const char* data, size_t size)
{
    if (IsHoldingRequest())
    {
        mImplementation->AddFileContents(data, size);
    }
}

void Request::AddPostContents(const char* data, size_t size)
{
    if (IsHoldingRequest())
    {
        mImplementation->AddPostContents(data, size);
    }
}

void Request::SetDebugFlag()
{
    if (IsHoldingRequest())
    {
        mImplementation->SetDebugFlag();
    }
}

void Request::SetTimeouts(uint32 connectMilliseconds, uint32 transferMilliseconds)
{
    if (IsHoldingRequest())
    {
        mImplementation->SetTimeouts(connectMilliseconds, transferMilliseconds);
    }
}

Response Request::GetResponse()
{
    if (!IsHoldingRequest())
    {
        // Status 0 with no data and no header lines has the same shape as a failed transfer, so
        // the caller sees a failure instead of reaching a null pointer.
        return Response(0, {}, {});
    }
    return mImplementation->GetResponse();
}

void Request::GetResponseAsync(std::function<void(Response)> callback)
{
    if (!IsHoldingRequest())
    {
        return;
    }
    // Without a callback the outcome could reach nobody; the request stays here unstarted.
    if (!callback)
    {
        // The condition is always true here; mg_error_if is used only to report, because the empty
        // callback was already detected above.
        mg_error_if(true, "mgExternalError: Expected a callback for the asynchronous request.");
        return;
    }
    // The owning member pointer itself is passed, not the raw object, so ownership can move to the
    // transfer. That is how this object ends up holding nothing.
    mImplementation->GetResponseAsync(mImplementation, callback);
}
} // namespace MapleGrove::Network::Unstable::HTTP
