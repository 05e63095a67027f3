#pragma once
// scripted_http_server.py (beside this file) for the tests of the game's web clients: the test queues the
// replies the server gives, runs the game's code, pumps the network update as the frame loop would, and reads
// back what the game sent. Control calls are synchronous requests of their own and never pass through the
// network update.

#include "maple_grove/network/unstable/implementation/mgi_http_request.hpp"
#include "maple_grove/network/unstable/mg_http_request.hpp"
#include "maple_grove/network/unstable/mg_network_update.hpp"
#include "network/unstable/local_http_server.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace GameTestSupport
{
struct ServedRequest
{
    std::string method;
    std::string target; // path and query as the game sent them
    std::string body;
};

// One reply; see the modes of scripted_http_server.py.
struct ScriptedReply
{
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string mode = "reply";
    size_t size = 0;
    std::string route; // a regular expression the request's path and query must match; empty matches all
};

inline std::string ToHex(std::string const& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes)
    {
        hex += kDigits[static_cast<unsigned char>(byte) >> 4];
        hex += kDigits[static_cast<unsigned char>(byte) & 0x0F];
    }
    return hex;
}

inline std::string FromHex(std::string const& hex)
{
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
    {
        bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    }
    return bytes;
}

// Time limits for requests to the scripted server. A reply on loopback takes milliseconds on a quiet machine and
// may take seconds on a busy one, where a short limit would fail a request that is answered: these leave minutes.
// A test whose request must run out of time (a stalled reply) sets a short limit for that request alone.
constexpr MapleGrove::uint32 kRequestConnectMilliseconds = 60000;
constexpr MapleGrove::uint32 kRequestTransferMilliseconds = 120000;

// Whether any asynchronous request is still waiting for its reply.
inline bool AreRequestsPending()
{
    return mgImplementation::theGlobalRequestUpdater() != nullptr;
}

// Runs network updates until the condition holds or the time is up; gives the condition's last value. The
// requests under test have time limits of their own; this one, minutes for a busy machine, only keeps a broken
// build from hanging.
inline bool UpdateNetworkUntil(std::function<bool()> const& condition,
                               std::chrono::milliseconds limit = std::chrono::minutes(5))
{
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < giveUp)
    {
        MapleGrove::Network::Unstable::UpdateNetworking(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

// Runs network updates until no request is pending.
inline bool FinishPendingRequests()
{
    return UpdateNetworkUntil([] { return !AreRequestsPending(); });
}

class ScriptedServer
{
public:
    ScriptedServer() : mServer(ScriptPath()) {}

    // The site address, ending in "/".
    std::string Site() const { return mServer.Url("/"); }

    void Queue(ScriptedReply const& reply)
    {
        nlohmann::json script = {{"status", reply.status},
                                 {"body", ToHex(reply.body)},
                                 {"mode", reply.mode},
                                 {"size", reply.size},
                                 {"route", reply.route}};
        script["headers"] = nlohmann::json::array();
        for (auto const& [name, value] : reply.headers)
        {
            script["headers"].push_back({name, value});
        }
        const std::string text = script.dump();
        Control("control/queue", &text);
    }

    // An ordinary reply with the body.
    void Queue(std::string const& body, int status = 200)
    {
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        Queue(reply);
    }

    std::vector<ServedRequest> Requests()
    {
        std::vector<ServedRequest> requests;
        for (auto const& served : nlohmann::json::parse(Control("control/requests", nullptr)))
        {
            requests.push_back({served["method"], served["target"], FromHex(served["body"])});
        }
        return requests;
    }

    void Reset() { Control("control/reset", nullptr); }

private:
    static std::string ScriptPath()
    {
        return TestSupport::TestSourceFile("game_support/scripted_http_server.py", __FILE__);
    }

    std::string Control(std::string const& path, std::string const* body)
    {
        MapleGrove::Network::Unstable::HTTP::Request request(mServer.Url("/" + path), true);
        // A server that is gone refuses at once.
        request.SetTimeouts(kRequestConnectMilliseconds, kRequestTransferMilliseconds);
        if (body != nullptr)
        {
            request.AddFileContents(body->data(), body->size());
        }
        const auto response = request.GetResponse();
        if (response.GetResponseCode() != 200)
        {
            throw std::runtime_error("the scripted server did not take " + path + " (status " +
                                     std::to_string(response.GetResponseCode()) + ")");
        }
        return response.GetResponseBody();
    }

    TestSupport::LocalHttpServer mServer;
};
} // namespace GameTestSupport
