#pragma once
// Another account's link on the way to a file, as a message about a refused write names it.

#include "platform/core/FileOps.h"

#include <optional>
#include <string>

#include <sys/types.h>

namespace FileOps
{
// Another account's link that a walk followed: its own path (the kernel's name of its folder and
// its name), its owner and the text it holds.
struct OthersLink
{
    std::string link;
    uid_t owner = 0;
    std::string target;
};
// The last of the other accounts' links that a walk of path (as last says) follows; none where
// the path leads through no other account's link.
std::optional<OthersLink> LastOthersLink(const char* path, LastLink last);
} // namespace FileOps
