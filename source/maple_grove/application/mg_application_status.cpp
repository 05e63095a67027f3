/*
 * Keeps status records in a process-wide map from status identifier to record, each record holding
 * its items in a map keyed by item identifier. Every ApplicationStatus call finds its record
 * through FindStatus, so several handles with one identifier share one record. GetStatusItems
 * flattens a record for the platform side in ascending item-identifier order.
 */
#include "maple_grove/application/mg_application_status.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace mgImplementation
{
std::map<MapleGrove::uint16, StatusRecord> mgiStatusTable;

namespace
{
// Gives null for an unknown identifier after reporting it as an internal error; each caller then
// does nothing more.
StatusRecord* FindStatus(const MapleGrove::uint16& statusIdentifier)
{
    const auto found = mgiStatusTable.find(statusIdentifier);
    if (found == mgiStatusTable.end())
    {
        MapleGrove::Core::Error::TriggerError(
            __FILE__, __LINE__, "+mgInternalError: No status item exists for statusIdentifier(%d)", statusIdentifier);
        return nullptr;
    }
    return &found->second;
}
} // namespace

void GetStatusItems(const MapleGrove::uint16& statusIdentifier, std::vector<std::pair<std::string, char>>& items)
{
    // Cleared first, so an unknown identifier leaves the caller an empty list rather than stale
    // items.
    items.clear();
    if (StatusRecord const* status = FindStatus(statusIdentifier))
    {
        for (auto const& entry : status->items)
        {
            items.emplace_back(entry.second.text, entry.second.placement);
        }
    }
}
} // namespace mgImplementation

namespace MapleGrove::Application
{
using MapleGrove::Core::Error::TriggerError;
using mgImplementation::StatusRecord;

ApplicationStatus::ApplicationStatus(const uint16& statusIdentifier) : mIdentifier(statusIdentifier)
{
    // emplace leaves an existing record untouched, so a second handle on the same identifier keeps
    // the items added through the first.
    mgImplementation::mgiStatusTable.emplace(statusIdentifier, StatusRecord{statusIdentifier, {}});
}

void ApplicationStatus::ClearStatus()
{
    if (StatusRecord* status = mgImplementation::FindStatus(mIdentifier))
    {
        // Only the items go; the record stays, so items can be added again, counting from zero
        // toward the limit of 16.
        status->items.clear();
    }
}

void ApplicationStatus::AddStatusItem(const uint16& itemIdentifier, const std::string& text, char partitionPlacement)
{
    StatusRecord* status = mgImplementation::FindStatus(mIdentifier);
    if (status == nullptr)
    {
        return;
    }
    // The checks run in this order: a duplicate is refused as a duplicate even when its placement
    // is also out of range.
    if (status->items.count(itemIdentifier) != 0)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: StatusItem %d has already been added, use SetStatusItem to change.",
                     itemIdentifier);
        return;
    }
    if (partitionPlacement < 0 || partitionPlacement > mgImplementation::kMaximumStatusPlacement)
    {
        TriggerError(__FILE__, __LINE__,
                     "mgExternalError: Invalid value for parameter: partitionPlacement.  See documentation.");
        return;
    }
    if (status->items.size() >= mgImplementation::kMaximumStatusItems)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: Too many status items have been added to the status menu.");
        return;
    }
    status->items[itemIdentifier] = mgImplementation::StatusItem{text, partitionPlacement};
}

void ApplicationStatus::SetStatusItem(const uint16& itemIdentifier, const std::string& text)
{
    StatusRecord* status = mgImplementation::FindStatus(mIdentifier);
    if (status == nullptr)
    {
        return;
    }
    const auto item = status->items.find(itemIdentifier);
    if (item == status->items.end())
    {
        TriggerError(__FILE__, __LINE__,
                     "Unexpected: StatusItem %d has not been added, use AddStatusItem to add before changing.",
                     itemIdentifier);
        return;
    }
    // Only the text changes; the placement given to AddStatusItem stays.
    item->second.text = text;
}
} // namespace MapleGrove::Application
