/*
 * Performs HTTP transfers through libcurl. A RequestImplementation owns one easy handle and
 * collects the URL, header lines, an optional in-memory upload, post fields and timeouts;
 * PrepareCurlObject clears per-transfer state and applies all of these to the handle just before a
 * transfer. GetResponse runs the transfer blocking, while GetResponseAsync hands the request's
 * ownership to a lazily created GlobalRequestUpdater that drives a curl multi handle. The free
 * callbacks fill a null-terminated body vector capped at kMaximumResponseBodySize, collect trimmed
 * header lines, feed the upload from memory and log verbose traffic. OnUpdateNetworking must be
 * called repeatedly until every async request has delivered its one callback; the updater then
 * deletes itself.
 */
#include "maple_grove/network/unstable/implementation/mgi_http_request.hpp"

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/core/mg_error.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace mgImplementation
{
using MapleGrove::Core::Debug::Log;
using MapleGrove::Network::Unstable::HTTP::Response;

namespace
{
// Sent as the User-Agent of every transfer, set in PrepareCurlObject.
const char* const kUserAgent = "libcurl-agent/1.0";

// Matches the six characters the C locale counts as white space, tested directly so no locale is
// consulted.
bool IsTrailingSpace(char character)
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n' || character == '\v' ||
           character == '\f';
}

// Status 0 with no body and no header lines marks a transfer that did not complete, since a real
// HTTP status is never 0.
Response FailedResponse()
{
    return Response(0, {}, {});
}
} // namespace

// The body vector keeps the received bytes plus one trailing '\0', so its data can be read as a C
// string. Example with an empty vector and 5 incoming bytes under the cap: received 0, kept 5,
// taken 5, the vector grows to 6 and its last byte is '\0'. Returning fewer bytes than offered
// makes libcurl end the transfer with a write error, so a body that would pass the cap fails
// instead of arriving cut.
size_t CurlWriteCallback(char* data, size_t size, size_t count, void* body)
{
    auto& bytes = *static_cast<std::vector<char>*>(body);
    const size_t incoming = size * count;
    // Nothing offered, nothing taken; the vector stays as it is.
    if (incoming == 0)
    {
        return 0;
    }
    // The stored terminator is not part of the data, so it is left out of the count.
    const size_t received = bytes.empty() ? 0 : bytes.size() - 1;
    const size_t kept = std::min(received + incoming, kMaximumResponseBodySize);
    const size_t taken = kept > received ? kept - received : 0;
    bytes.resize(received + taken + 1);
    std::copy_n(data, taken, bytes.begin() + static_cast<std::ptrdiff_t>(received));
    bytes.back() = '\0';
    return taken;
}

size_t CurlWriteHeaderCallback(char* data, size_t size, size_t count, void* headerLines)
{
    const size_t incoming = size * count;
    std::string line(data, incoming);
    // Cuts the line at its first embedded '\0', if any.
    line.resize(std::min(line.size(), std::strlen(line.c_str())));
    while (!line.empty() && IsTrailingSpace(line.back()))
    {
        line.pop_back();
    }
    // The blank line that ends the header block becomes empty after trimming and is dropped.
    if (!line.empty())
    {
        static_cast<std::vector<std::string>*>(headerLines)->push_back(line);
    }
    // The full offered count is returned so libcurl continues, even when the stored line was cut
    // shorter.
    return incoming;
}

// Serves the upload from readPosition onward; returning 0 tells libcurl the upload has ended.
// Example with 10 bytes and a 4-byte buffer: calls return 4, 4, 2, then 0.
size_t CurlReadFileDataCallback(char* buffer, size_t size, size_t count, void* fileContents)
{
    auto& file = *static_cast<FileContentsData*>(fileContents);
    const size_t left = file.readPosition < file.contents.size() ? file.contents.size() - file.readPosition : 0;
    const size_t taken = std::min(size * count, left);
    if (taken > 0)
    {
        std::memcpy(buffer, file.contents.data() + file.readPosition, taken);
    }
    file.readPosition += taken;
    return taken;
}

// Returning 0 is what libcurl expects from a debug callback.
int CurlDebugCallback(CURL*, curl_infotype type, char* data, size_t size, void*)
{
    // Ordered as the curl_infotype values 0 to 6; any other type gets an empty name.
    static const char* const kTypeNames[] = {"== Info",      "<= Recv header",   "=> Send header",  "<= Recv data",
                                             "=> Send data", "<= Recv SSL data", "=> Send SSL data"};
    const int index = static_cast<int>(type);
    const char* name = index >= 0 && index < 7 ? kTypeNames[index] : "";
    // The data is not null-terminated, so it is copied with its size before logging.
    const std::string text(data, size);
    Log("mgNetwork Debug: curl %s: %s", name, text.c_str());
    // Data chunks carry no line end of their own, unlike info and header text.
    if (type == CURLINFO_DATA_IN || type == CURLINFO_DATA_OUT)
    {
        Log("\n");
    }
    return 0;
}

// The error buffer is CURL_ERROR_SIZE bytes, the size libcurl requires for CURLOPT_ERRORBUFFER.
RequestImplementation::RequestImplementation(const std::string& url, bool postOnlyWithUpload)
    : mHandle(curl_easy_init()), mUrl(url), mErrorBuffer(CURL_ERROR_SIZE, '\0'),
      mPostOnlyWithUpload(postOnlyWithUpload),
      mConnectTimeoutMilliseconds(MapleGrove::Network::Unstable::HTTP::Request::kDefaultConnectTimeoutMilliseconds),
      mTransferTimeoutMilliseconds(MapleGrove::Network::Unstable::HTTP::Request::kDefaultTransferTimeoutMilliseconds)
{
    mg_error_if(mHandle == nullptr, "mgInternalError: Expected to have valid curl object after curl_easy_init().");
    // With no handle no option is set; the error above reports it.
    if (mHandle != nullptr)
    {
        curl_easy_setopt(mHandle, CURLOPT_URL, mUrl.c_str());
    }
}

RequestImplementation::~RequestImplementation()
{
    // While async, the request is owned by the updater, which clears this flag in FinishRequest
    // before running the callback.
    mg_error_if(mAsyncActive, "mgError: Killing an active async request, must call poll until not active!");
    curl_slist_free_all(mHeaderList);
    if (mHandle != nullptr)
    {
        curl_easy_cleanup(mHandle);
    }
}

void RequestImplementation::AddHeader(const std::string& headerLine)
{
    // On failure libcurl returns null and leaves the list as it was.
    curl_slist* extended = curl_slist_append(mHeaderList, headerLine.c_str());
    mg_error_if(extended == nullptr, "mgInternalError: Failed to add the header line to the request.");
    // Header lines build up in call order and are freed in the destructor.
    if (extended != nullptr)
    {
        mHeaderList = extended;
    }
}

void RequestImplementation::AddParameter(const std::string& key, const std::string& value)
{
    mg_error_if(true, "mgInternalError: This doesn't actually work.");
    mUrl += mFirstParameter ? "?" : "&";
    mUrl += key + "=" + value;
    mFirstParameter = false;
}

// An empty body counts as unset, so AddFileContents(data, 0) leaves the request without an upload
// and a later call may still add one.
bool RequestImplementation::IsUploadBodySet() const
{
    return !mFileContents.contents.empty();
}

void RequestImplementation::AddFileContents(const std::string& filepath, bool isBinary)
{
    if (IsUploadBodySet())
    {
        mg_error_if(true, "mgError: The file contents are already set, only add one file to a request.");
        return;
    }

    // A directory opens for reading here and claims an absurd size at its end; refuse it up front.
    struct stat information = {};
    if (stat(filepath.c_str(), &information) == 0 && S_ISDIR(information.st_mode))
    {
        mg_error_if(true, "mgExternalError: Failed to open the file for reading: %s\n", std::strerror(EISDIR));
        return;
    }

    // Opening at the end lets tellg report the file size before reading from the start.
    const std::ios::openmode mode = std::ios::in | std::ios::ate | (isBinary ? std::ios::binary : std::ios::openmode{});
    // Cleared so that errno left by an earlier call is not reported when the stream fails without
    // setting it.
    errno = 0;
    std::ifstream file(filepath, mode);
    if (!file.is_open())
    {
        const int error = errno;
        mg_error_if(true, "mgExternalError: Failed to open the file for reading: %s\n", std::strerror(error));
        return;
    }

    // tellg yields -1 on failure, which gives an empty buffer and is caught by the size check
    // below.
    const std::streamoff size = file.tellg();
    std::vector<char> contents(size > 0 ? static_cast<size_t>(size) : 0);
    file.seekg(0, std::ios::beg);
    file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Text mode may translate line ends so that fewer bytes come back than the file size, which
    // this check reports.
    if (size < 0 || file.gcount() != static_cast<std::streamsize>(size))
    {
        // A partial upload would be corrupt, so none is kept.
        mg_error_if(true, "mgExternalError: Failed to read all the file contents, check isBinary parameter.\n");
        return;
    }
    mFileContents.contents = std::move(contents);
    mFileContents.readPosition = 0;
}

void RequestImplementation::AddFileContents(const char* data, size_t size)
{
    if (IsUploadBodySet())
    {
        mg_error_if(true, "mgError: The file contents are already set, only add one file to a request.");
        return;
    }
    if (data == nullptr && size > 0)
    {
        mg_error_if(true, "mgExternalError: Invalid parameter; expected data for a size above 0.");
        return;
    }
    // The bytes are copied, so the caller's buffer need not outlive the request.
    mFileContents.contents.assign(data, data + size);
    mFileContents.readPosition = 0;
}

// Unlike the upload body, post contents may be replaced by calling again.
void RequestImplementation::AddPostContents(const char* data, size_t size)
{
    if (data == nullptr && size > 0)
    {
        mg_error_if(true, "mgExternalError: Invalid parameter; expected data for a size above 0.");
        return;
    }
    // The handle is given a pointer into this vector in PrepareCurlObject, and libcurl does not
    // copy POSTFIELDS, so it must not change while a transfer runs.
    mPostContents.assign(data, data + size);
}

void RequestImplementation::SetTimeouts(MapleGrove::uint32 connectMilliseconds, MapleGrove::uint32 transferMilliseconds)
{
    // libcurl reads 0 as "no limit", which is exactly what these limits are there to prevent.
    if (connectMilliseconds == 0 || transferMilliseconds == 0)
    {
        mg_error_if(true, "mgExternalError: Expected timeouts above 0 milliseconds.");
        return;
    }
    // Stored only; PrepareCurlObject applies them, so a change reaches the next transfer and not
    // one in progress.
    mConnectTimeoutMilliseconds = static_cast<long>(connectMilliseconds);
    mTransferTimeoutMilliseconds = static_cast<long>(transferMilliseconds);
}

void RequestImplementation::PrepareCurlObject()
{
    // Each transfer starts from nothing: a reply never carries bytes or lines of an earlier transfer, and an
    // upload is sent whole again.
    mBody.clear();
    mHeaderLines.clear();
    mFileContents.readPosition = 0;
    std::fill(mErrorBuffer.begin(), mErrorBuffer.end(), '\0');

    // Back to a plain GET, whatever an earlier transfer on this handle used.
    curl_easy_setopt(mHandle, CURLOPT_HTTPGET, 1L);
    // A null custom request removes any method string an earlier transfer left.
    curl_easy_setopt(mHandle, CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
    const bool hasUploadBody = IsUploadBodySet();
    // Post fields are sent only when there are some and, if mPostOnlyWithUpload is set, an upload
    // body is also present. Example: flag set, no upload, post contents "a=1": the request stays a
    // plain GET.
    if ((!mPostOnlyWithUpload || hasUploadBody) && !mPostContents.empty())
    {
        curl_easy_setopt(mHandle, CURLOPT_CUSTOMREQUEST, "POST");
        curl_easy_setopt(mHandle, CURLOPT_POSTFIELDS, mPostContents.data());
        curl_easy_setopt(mHandle, CURLOPT_POSTFIELDSIZE, static_cast<long>(mPostContents.size()));
    }

    // libcurl keeps these member addresses, so the object must stay at one address until the
    // transfer ends; both paths hold it through a unique_ptr.
    curl_easy_setopt(mHandle, CURLOPT_HEADERDATA, &mHeaderLines);
    curl_easy_setopt(mHandle, CURLOPT_HEADERFUNCTION, CurlWriteHeaderCallback);
    curl_easy_setopt(mHandle, CURLOPT_WRITEDATA, &mBody);
    curl_easy_setopt(mHandle, CURLOPT_WRITEFUNCTION, CurlWriteCallback);
    curl_easy_setopt(mHandle, CURLOPT_VERBOSE, mDebugFlag);
    curl_easy_setopt(mHandle, CURLOPT_DEBUGFUNCTION, CurlDebugCallback);

    if (mHeaderList != nullptr)
    {
        // Custom lines go to the server only, never to a proxy.
        curl_easy_setopt(mHandle, CURLOPT_HEADEROPT, CURLHEADER_SEPARATE);
        curl_easy_setopt(mHandle, CURLOPT_HTTPHEADER, mHeaderList);
    }

    if (hasUploadBody)
    {
        // No size is declared: the body goes out chunked.
        curl_easy_setopt(mHandle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(mHandle, CURLOPT_READFUNCTION, CurlReadFileDataCallback);
        curl_easy_setopt(mHandle, CURLOPT_READDATA, &mFileContents);
    }

    // Strings given through setopt are copied by libcurl, unlike POSTFIELDS above.
    curl_easy_setopt(mHandle, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(mHandle, CURLOPT_ERRORBUFFER, mErrorBuffer.data());
    // With ALPN off, TLS connections do not negotiate HTTP/2 through it.
    curl_easy_setopt(mHandle, CURLOPT_SSL_ENABLE_ALPN, 0L);

    curl_easy_setopt(mHandle, CURLOPT_CONNECTTIMEOUT_MS, mConnectTimeoutMilliseconds);
    curl_easy_setopt(mHandle, CURLOPT_TIMEOUT_MS, mTransferTimeoutMilliseconds);
    // Time-outs must never be carried out with signals in a program that has other threads.
    curl_easy_setopt(mHandle, CURLOPT_NOSIGNAL, 1L);
}

// The error buffer line may be empty, since PrepareCurlObject clears it before each transfer.
void RequestImplementation::LogFailure(bool async, CURLcode code) const
{
    if (async)
    {
        Log("mgWarning: curl async object failed with: %d \"%s\"\n", static_cast<int>(code), curl_easy_strerror(code));
    }
    else
    {
        Log("mgWarning: curl perform failed with: %d \"%s\"\n", static_cast<int>(code), curl_easy_strerror(code));
    }
    Log("   error: %s\n", mErrorBuffer.data());
}

Response RequestImplementation::SuccessfulResponse() const
{
    long statusCode = 0;
    // The response code stays 0 if no response was received.
    curl_easy_getinfo(mHandle, CURLINFO_RESPONSE_CODE, &statusCode);
    return Response(static_cast<int>(statusCode), mBody, mHeaderLines);
}

// Blocks until the transfer ends.
Response RequestImplementation::GetResponse()
{
    PrepareCurlObject();
    const CURLcode code = curl_easy_perform(mHandle);
    if (code != CURLE_OK)
    {
        LogFailure(false, code);
        return FailedResponse();
    }
    Response response = SuccessfulResponse();
    // After success the upload is dropped so it is not sent again; after a failure it stays for
    // another attempt.
    mFileContents.contents.clear();
    return response;
}

// Ownership passes to the updater: AddAsyncRequest moves from self, leaving the caller's pointer
// empty.
void RequestImplementation::GetResponseAsync(std::unique_ptr<RequestImplementation>& self,
                                             const std::function<void(Response)>& callback)
{
    // Set before hand-over so the destructor check holds until FinishRequest clears it.
    mAsyncActive = true;
    mCallback = callback;
    PrepareCurlObject();

    auto& updater = theGlobalRequestUpdater();
    if (updater == nullptr)
    {
        updater = std::make_unique<GlobalRequestUpdater>();
    }
    updater->AddAsyncRequest(self);
}

// The holder is heap-allocated and never deleted in this code, so the updater is not destroyed
// during static destruction; it is reset explicitly once its list empties.
std::unique_ptr<GlobalRequestUpdater>& theGlobalRequestUpdater()
{
    static auto* holder = new std::unique_ptr<GlobalRequestUpdater>();
    return *holder;
}

GlobalRequestUpdater::GlobalRequestUpdater() : mMultiHandle(curl_multi_init())
{
    mg_error_if(mMultiHandle == nullptr, "mgInternalError: Something went wrong initializing Curl Multi.");
}

GlobalRequestUpdater::~GlobalRequestUpdater()
{
    // Handles leave the multi handle before it goes, then the requests go.
    for (auto& request : mRequests)
    {
        if (request->mInMultiHandle)
        {
            curl_multi_remove_handle(mMultiHandle, request->mHandle);
            request->mInMultiHandle = false;
        }
    }
    if (mMultiHandle != nullptr)
    {
        curl_multi_cleanup(mMultiHandle);
    }
    mRequests.clear();
}

void GlobalRequestUpdater::AddAsyncRequest(std::unique_ptr<RequestImplementation>& request)
{
    // The reference is taken first because the move below empties request.
    RequestImplementation& added = *request;
    // A failed add keeps the request with this flag false; the next OnUpdateNetworking fails it
    // with CURLE_FAILED_INIT.
    added.mInMultiHandle = mMultiHandle != nullptr && curl_multi_add_handle(mMultiHandle, added.mHandle) == CURLM_OK;
    mRequests.push_back(std::move(request));
}

void GlobalRequestUpdater::FinishRequest(RequestList::iterator request, CURLcode result)
{
    // Out of the list before the callback runs: the callback may start requests, or throw.
    std::unique_ptr<RequestImplementation> finished = std::move(*request);
    mRequests.erase(request);
    // Cleared before the callback so the request can be destroyed without the destructor's error.
    finished->mAsyncActive = false;
    if (finished->mInMultiHandle)
    {
        curl_multi_remove_handle(mMultiHandle, finished->mHandle);
        finished->mInMultiHandle = false;
    }

    if (result != CURLE_OK)
    {
        finished->LogFailure(true, result);
        finished->mCallback(FailedResponse());
    }
    else
    {
        finished->mCallback(finished->SuccessfulResponse());
    }
}

void GlobalRequestUpdater::OnUpdateNetworking(float)
{
    mg_error_if(mMultiHandle == nullptr,
                "mgInternalError: Expected a valid curl multi handle with active async requests.");

    // Requests that never joined the multi handle can never complete there; they fail in this update so that
    // their callbacks still arrive once. Gathered first, as callbacks may add requests.
    std::vector<RequestImplementation*> neverStarted;
    for (auto& request : mRequests)
    {
        if (!request->mInMultiHandle)
        {
            neverStarted.push_back(request.get());
        }
    }

    if (mMultiHandle != nullptr)
    {
        // Advances all transfers without blocking and updates the count still running.
        curl_multi_perform(mMultiHandle, &mRunningCount);
        int messagesLeft = 0;
        // Returns null once no message is queued.
        while (CURLMsg* message = curl_multi_info_read(mMultiHandle, &messagesLeft))
        {
            if (message->msg != CURLMSG_DONE)
            {
                continue;
            }
            // The message does not survive the handle's removal.
            CURL* handle = message->easy_handle;
            const CURLcode result = message->data.result;
            const auto found = std::find_if(mRequests.begin(), mRequests.end(),
                                            [handle](const auto& request) { return request->mHandle == handle; });
            if (found == mRequests.end())
            {
                mg_error_if(true, "mgInternalError: Expected to find a valid request object.");
                // Removed so the unknown handle does not stay in the multi handle.
                curl_multi_remove_handle(mMultiHandle, handle);
                continue;
            }
            FinishRequest(found, result);
        }
    }

    for (RequestImplementation* pending : neverStarted)
    {
        // Searched again because FinishRequest erases entries and callbacks may add or finish
        // others; a request that joined in the meantime is left alone.
        const auto found = std::find_if(mRequests.begin(), mRequests.end(),
                                        [pending](const auto& request) { return request.get() == pending; });
        if (found != mRequests.end() && !(*found)->mInMultiHandle)
        {
            FinishRequest(found, CURLE_FAILED_INIT);
        }
    }

    if (mRequests.empty())
    {
        // A later async request creates a new updater through theGlobalRequestUpdater.
        mg_error_if(mRunningCount != 0, "mgInternalError: Expected count to be 0 when requests are empty.");
        // Deletes this object; nothing may touch it afterwards.
        theGlobalRequestUpdater().reset();
    }
}
} // namespace mgImplementation
