/*
 * Makes a folder with a unique name in the user's runtime folder through mkdtemp and hands out
 * paths inside it. The destructor removes the folder with its contents, and a start-up sweep
 * clears such folders that killed processes left behind.
 */
#include "platform/core/PrivateFolder.h"

#include "platform/core/TemporaryRecord.h"
#include "platform/core/UserRuntime.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace
{
// The folders' names: this and six letters or digits.
constexpr const char* kNamePrefix = "scratch-";
} // namespace

PrivateFolder::PrivateFolder()
{
    const std::string runtime = UserRuntime::Folder();
    // Without a runtime folder the object stays unmade and reports EACCES.
    if (runtime.empty())
    {
        m_error = EACCES;
        return;
    }
    // mkdtemp replaces the six X's in place, so pattern then holds the name of the folder it made.
    std::string pattern = runtime + "/" + kNamePrefix + "XXXXXX";
    if (::mkdtemp(pattern.data()))
        m_path = pattern;
    else
        m_error = errno;
}

PrivateFolder::~PrivateFolder()
{
    // The error_code overload keeps remove_all from throwing in a destructor.
    std::error_code error;
    if (Made())
        std::filesystem::remove_all(m_path, error);
}

std::string PrivateFolder::Path(const std::string& name) const
{
    return Made() ? m_path + "/" + name : std::string();
}

void PrivateFolder::SweepKilled()
{
    TemporaryRecord::SweepKilledIn(UserRuntime::Folder(), kNamePrefix);
}
