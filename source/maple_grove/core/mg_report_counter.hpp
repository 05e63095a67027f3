#pragma once
// A count of the reports made while it lives, for loaders of outside files.

#include "maple_grove/core/mg_error.hpp"

#include <string>

namespace mgImplementation
{
// Counts every report, including those of everything a loader calls (frames, sheets, the texture manager), so
// that a file that gave any report can be refused as a whole instead of leaving something with holes in it.
class ReportCounter : public MapleGrove::Core::Error::ErrorHandlerInterface
{
public:
    ReportCounter() { MapleGrove::Core::Error::AddErrorHandler(this); }
    ~ReportCounter() override { MapleGrove::Core::Error::RemoveErrorHandler(this); }
    ReportCounter(ReportCounter const&) = delete;
    ReportCounter& operator=(ReportCounter const&) = delete;
    void OnErrorFired(const std::string&) override { ++reports; }

    int reports = 0;
};
} // namespace mgImplementation
