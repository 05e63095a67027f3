#pragma once
// The libcurl side of HTTP requests: one easy handle per request, and one process-wide updater that drives
// every asynchronous request through a multi handle from the network update.

#include "maple_grove/network/unstable/implementation/mgi_network_updatable.hpp"
#include "maple_grove/network/unstable/mg_http_request.hpp"
#include "maple_grove/network/unstable/mg_http_response.hpp"

#include <curl/curl.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace mgImplementation
{
// A response body is held whole in memory; a longer one fails the transfer.
constexpr size_t kMaximumResponseBodySize = 0x200000;

// The upload body and how much of it libcurl has taken.
struct FileContentsData
{
    std::vector<char> contents;
    size_t readPosition = 0;
};

// Keeps body as the received bytes followed by one zero byte; returns the count taken, which falls short of
// size * count once the body would pass kMaximumResponseBodySize, so that libcurl fails the transfer.
size_t CurlWriteCallback(char* data, size_t size, size_t count, void* body);
// Appends one received header line, trailing white space removed, unless it is then empty.
size_t CurlWriteHeaderCallback(char* data, size_t size, size_t count, void* headerLines);
// Hands libcurl the next piece of the upload body; 0 at its end.
size_t CurlReadFileDataCallback(char* buffer, size_t size, size_t count, void* fileContents);
// Logs the exchange while the debug flag is set.
int CurlDebugCallback(CURL* handle, curl_infotype type, char* data, size_t size, void* userData);

class RequestImplementation : public MapleGrove::Core::Noncopyable
{
public:
    RequestImplementation(const std::string& url, bool postOnlyWithUpload);
    ~RequestImplementation();

    void AddHeader(const std::string& headerLine);
    void AddParameter(const std::string& key, const std::string& value);
    void AddFileContents(const std::string& filepath, bool isBinary);
    void AddFileContents(const char* data, size_t size);
    void AddPostContents(const char* data, size_t size);
    void SetDebugFlag() { mDebugFlag = 1; }
    void SetTimeouts(MapleGrove::uint32 connectMilliseconds, MapleGrove::uint32 transferMilliseconds);

    MapleGrove::Network::Unstable::HTTP::Response GetResponse();
    // self is the owner of this object; ownership moves to the updater.
    void GetResponseAsync(std::unique_ptr<RequestImplementation>& self,
                          const std::function<void(MapleGrove::Network::Unstable::HTTP::Response)>& callback);

    // Sets every transfer option; runs before each transfer, so a reused request starts clean.
    void PrepareCurlObject();

private:
    friend class GlobalRequestUpdater;

    bool IsUploadBodySet() const;
    void LogFailure(bool async, CURLcode code) const;
    MapleGrove::Network::Unstable::HTTP::Response SuccessfulResponse() const;

    CURL* mHandle = nullptr;
    curl_slist* mHeaderList = nullptr;
    std::string mUrl;
    FileContentsData mFileContents;
    std::vector<char> mPostContents;
    std::vector<std::string> mHeaderLines;
    std::vector<char> mBody;
    std::vector<char> mErrorBuffer;
    long mDebugFlag = 0;
    bool mPostOnlyWithUpload;
    bool mFirstParameter = true;
    bool mAsyncActive = false;
    bool mInMultiHandle = false;
    long mConnectTimeoutMilliseconds;
    long mTransferTimeoutMilliseconds;
    std::function<void(MapleGrove::Network::Unstable::HTTP::Response)> mCallback;
};

// Exists only while asynchronous requests are pending: created with the first one, deleted at the end of the
// network update that empties its list.
class GlobalRequestUpdater : public NetworkUpdatable
{
public:
    GlobalRequestUpdater();
    ~GlobalRequestUpdater() override;

    // Advances every transfer once without waiting and runs the callbacks of those that ended.
    void OnUpdateNetworking(float deltaTime) override;
    void AddAsyncRequest(std::unique_ptr<RequestImplementation>& request);

private:
    using RequestList = std::list<std::unique_ptr<RequestImplementation>>;
    // Takes the request out of the list, calls back once with its outcome and destroys it.
    void FinishRequest(RequestList::iterator request, CURLcode result);

    RequestList mRequests;
    CURLM* mMultiHandle = nullptr;
    int mRunningCount = 0;
};

// The single updater, null while no asynchronous request is pending. Held so that it is never destroyed at
// process exit, when the log and the error facility may already be gone: a transfer still pending then is
// simply abandoned.
std::unique_ptr<GlobalRequestUpdater>& theGlobalRequestUpdater();
} // namespace mgImplementation
