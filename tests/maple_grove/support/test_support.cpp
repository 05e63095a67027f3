#include "support/test_support.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TestSupport
{
TemporaryDirectory::TemporaryDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zingo_test_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        throw std::runtime_error("cannot create a temporary folder");
    }
    mPath = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    std::filesystem::permissions(mPath, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(mPath, ignored);
}

ErrorRecorder::ErrorRecorder()
{
    MapleGrove::Core::Error::AddErrorHandler(this);
}

ErrorRecorder::~ErrorRecorder()
{
    MapleGrove::Core::Error::RemoveErrorHandler(this);
}

void ErrorRecorder::OnErrorFired(const std::string& errorMessage)
{
    messages.push_back(errorMessage);
    lines.push_back(GetLineNumber());
    files.push_back(GetFileName());
}

ThrowOnErrorScope::ThrowOnErrorScope() : mWasThrowing(MapleGrove::Core::Error::IsThrowingOnError())
{
    MapleGrove::Core::Error::EnableThrowOnError();
}

ThrowOnErrorScope::~ThrowOnErrorScope()
{
    if (!mWasThrowing)
    {
        MapleGrove::Core::Error::DisableThrowOnError();
    }
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void WriteFile(const std::string& path, const std::string& contents)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << contents;
}
} // namespace TestSupport

namespace
{
// A test program never waits on a dialog, however it is started: message boxes go to the log instead.
const bool theDialogsAreOff = setenv("MAPLEGROVE_NO_DIALOGS", "1", 0) == 0;
} // namespace
