#pragma once
// A web service's JSON reply read as outside input: only a status 200 reply whose body is a JSON object within
// a size and a nesting bound is taken. Nothing here reports an error or throws; a refused reply says why.

#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/network/unstable/mg_http_response.hpp"

#include <cstddef>
#include <string>

namespace JsonReply
{
// The game's services answer with a few rows of names: anything longer, or nested deeper, is not theirs.
constexpr size_t kMaximumBytes = 65536;
constexpr int kMaximumNesting = 8;

// Fills object and gives true for a good reply; otherwise gives false with the reason in problem. An empty
// object reads as nil and is refused like any other reply that is not an object.
bool ReadObject(MapleGrove::Network::Unstable::HTTP::Response const& response,
                MapleGrove::Core::DynamicStructure& object, std::string& problem);

// Whether brackets outside strings ever nest deeper than the bound.
bool NestsDeeperThan(std::string const& text, int bound);
} // namespace JsonReply
