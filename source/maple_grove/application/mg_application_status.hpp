#pragma once
// Status items: short texts with a placement value 0..99, at most 16 per status record, kept per status
// identifier for a status bar. An ApplicationStatus is only a handle on its identifier; the records live in a
// process-wide table until the process ends. No platform shows them yet.

#include "maple_grove/core/mg_defines.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace MapleGrove::Application
{
class ApplicationStatus
{
public:
    // Creates an empty record when the identifier has none.
    explicit ApplicationStatus(const uint16& statusIdentifier);
    ~ApplicationStatus() {}

    const uint16& GetIdentifier() const { return mIdentifier; }

    void ClearStatus();
    // Refused for an item already added, a placement outside 0..99, or a record that holds 16 items.
    void AddStatusItem(const uint16& itemIdentifier, const std::string& text, char partitionPlacement);
    // Only for an item already added.
    void SetStatusItem(const uint16& itemIdentifier, const std::string& text);

private:
    uint16 mIdentifier;
};
} // namespace MapleGrove::Application

namespace mgImplementation
{
struct StatusItem
{
    std::string text;
    char placement = 0;
};

struct StatusRecord
{
    MapleGrove::uint16 identifier = 0;
    std::map<MapleGrove::uint16, StatusItem> items;
};

constexpr size_t kMaximumStatusItems = 16;
constexpr char kMaximumStatusPlacement = 99;

extern std::map<MapleGrove::uint16, StatusRecord> mgiStatusTable;

// (text, placement) of every item in ascending order of item identifier.
void GetStatusItems(const MapleGrove::uint16& statusIdentifier, std::vector<std::pair<std::string, char>>& items);

// The platform's side, called by RealtimeApplication::SetWindowStatus.
void SetWindowStatus(const MapleGrove::Application::ApplicationStatus& status);
void CleanupWindowStatus();
} // namespace mgImplementation
