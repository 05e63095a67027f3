/*
 * Builds the response's text body from its raw data, and answers header lookups by index or by an
 * exact line.
 */
#include "maple_grove/network/unstable/mg_http_response.hpp"

#include "maple_grove/core/mg_error.hpp"

#include <algorithm>

namespace MapleGrove::Network::Unstable::HTTP
{
Response::Response(int statusCode, const std::vector<char>& data, const std::vector<std::string>& headers)
    : mData(data), mHeaders(headers), mStatusCode(statusCode)
{
    // Bounded by the data itself: data handed in by a caller need not carry the closing zero.
    const auto end = std::find(mData.begin(), mData.end(), '\0');
    // For example, data 'h','i','\0' gives the body "hi". Data with no zero byte gives all of its
    // bytes, and empty data gives an empty body.
    mBody.assign(mData.begin(), end);
}

const std::string& Response::GetHeader(size_t headerIndex) const
{
    static const std::string theEmptyHeader;
    if (headerIndex >= mHeaders.size())
    {
        mg_error_if(true, "mgExternalError: headerIndex is out-of-range, must be less-than GetNumberOfHeaders().");
        // The empty line is a function-local static, so the returned reference stays valid after
        // the call.
        return theEmptyHeader;
    }
    return mHeaders[headerIndex];
}

bool Response::HasHeader(const std::string& headerLine) const
{
    return std::find(mHeaders.begin(), mHeaders.end(), headerLine) != mHeaders.end();
}
} // namespace MapleGrove::Network::Unstable::HTTP
