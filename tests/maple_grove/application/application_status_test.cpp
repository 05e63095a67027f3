// Status items: their order, placement and count limits, and the reports of items and records that are not
// there. The table is process-wide, so every test uses status identifiers of its own.

#include "maple_grove/application/mg_application_status.hpp"
#include "support/test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using MapleGrove::uint16;
using MapleGrove::Application::ApplicationStatus;

TEST(StatusItemTest, ItemsComeBackInIdentifierOrderWithTheirPlacement)
{
    ApplicationStatus status(300);
    // Added out of order, 5, 2, 9, to show that the result is sorted by identifier; the last
    // number is the placement, kept as a char.
    status.AddStatusItem(5, "Lap 2/3", 10);
    status.AddStatusItem(2, "Ned", 0);
    status.AddStatusItem(9, "01:02.30", 99);

    // Pre-filled with a stale entry: GetStatusItems replaces the vector's contents rather than
    // appending to them.
    std::vector<std::pair<std::string, char>> items{{"stale", 1}};
    mgImplementation::GetStatusItems(300, items);
    const std::vector<std::pair<std::string, char>> expected = {{"Ned", 0}, {"Lap 2/3", 10}, {"01:02.30", 99}};
    EXPECT_EQ(expected, items);

    // SetStatusItem changes only the text; item 5 stays second.
    status.SetStatusItem(5, "Lap 3/3");
    mgImplementation::GetStatusItems(300, items);
    EXPECT_EQ("Lap 3/3", items[1].first);

    status.ClearStatus();
    mgImplementation::GetStatusItems(300, items);
    EXPECT_TRUE(items.empty());
    // A second handle on the identifier finds the same record.
    ApplicationStatus(300).AddStatusItem(1, "Again", 1);
    mgImplementation::GetStatusItems(300, items);
    EXPECT_EQ(1u, items.size());
}

TEST(StatusItemTest, PlacementCountAndIdentifierLimitsAreReported)
{
    ApplicationStatus status(310);
    struct Case
    {
        uint16 item;
        char placement;
        std::string report;
    };
    const std::string placement =
        "mgExternalError: Invalid value for parameter: partitionPlacement.  See documentation.";
    // Placements from 0 to 99 are accepted, while 100 and -1 are reported; re-adding item 1 is
    // reported whatever its placement.
    const Case cases[] = {
        {1, 0, ""},
        {2, 99, ""},
        {3, 100, placement},
        {4, -1, placement},
        {1, 5, "mgExternalError: StatusItem 1 has already been added, use SetStatusItem to change."},
    };
    for (Case const& entry : cases)
    {
        TestSupport::ErrorRecorder errors;
        status.AddStatusItem(entry.item, "text", entry.placement);
        EXPECT_EQ(entry.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{entry.report},
                  errors.messages)
            << entry.item << " at " << int(entry.placement);
    }

    // Fourteen more items, 10 to 23, join items 1 and 2 for sixteen, the most a record accepts, as
    // the next add shows.
    for (uint16 item = 10; item < 24; ++item)
    {
        status.AddStatusItem(item, "filler", 50);
    }
    std::vector<std::pair<std::string, char>> items;
    mgImplementation::GetStatusItems(310, items);
    ASSERT_EQ(16u, items.size());

    TestSupport::ErrorRecorder errors;
    // The seventeenth item is refused, setting an item never added is reported, and a status
    // identifier with no record reports and leaves the vector empty.
    status.AddStatusItem(40, "seventeenth", 50);
    status.SetStatusItem(41, "never added");
    mgImplementation::GetStatusItems(319, items);
    const std::vector<std::string> expected = {
        "mgExternalError: Too many status items have been added to the status menu.",
        "Unexpected: StatusItem 41 has not been added, use AddStatusItem to add before changing.",
        "+mgInternalError: No status item exists for statusIdentifier(319)"};
    EXPECT_EQ(expected, errors.messages);
    EXPECT_TRUE(items.empty());
}
} // namespace
