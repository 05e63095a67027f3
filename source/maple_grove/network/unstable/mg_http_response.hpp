#pragma once
// The outcome of one HTTP exchange: status code, raw body bytes and the received header lines.
//
// A failed transfer (no connection, time-out, body over the size limit) has status 0, no data and no header
// lines; an HTTP error status such as 404 is not a failure and arrives with its body and header lines.

#include <cstddef>
#include <string>
#include <vector>

namespace MapleGrove::Network::Unstable::HTTP
{
class Response
{
public:
    // The raw data, as a transfer delivers it, is the body bytes followed by one zero byte, or empty when no
    // body byte arrived.
    Response(int statusCode, const std::vector<char>& data, const std::vector<std::string>& headers);

    // True for status 200 only.
    bool IsValid() const { return mStatusCode == 200; }
    int GetResponseCode() const { return mStatusCode; }
    // The raw data read as zero-terminated text: it ends at the first zero byte.
    const std::string& GetResponseBody() const { return mBody; }
    const std::vector<char>& GetResponseData() const { return mData; }

    // Header lines without their line ends; the status line of each header block is one of them.
    const std::vector<std::string>& GetHeaders() const { return mHeaders; }
    size_t GetNumberOfHeaders() const { return mHeaders.size(); }
    // An index out of range is reported and yields an empty line.
    const std::string& GetHeader(size_t headerIndex) const;
    // True when a received line equals the text exactly, case and white space included.
    bool HasHeader(const std::string& headerLine) const;

private:
    std::vector<char> mData;
    std::vector<std::string> mHeaders;
    std::string mBody;
    int mStatusCode;
};
} // namespace MapleGrove::Network::Unstable::HTTP
