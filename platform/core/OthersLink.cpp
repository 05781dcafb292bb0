/*
 * Finds the last link owned by another account that resolving a path passes through, and reads the
 * text that link holds.
 */
#include "platform/core/OthersLink.h"

#include <climits>

#include <unistd.h>

namespace FileOps
{
std::optional<OthersLink> LastOthersLink(const char* path, LastLink last)
{
    const ResolvedPath at = Resolve(path, last);
    if (at.othersLinks.empty())
        return std::nullopt;
    const LinkRefusal& met = at.othersLinks.back();
    char target[PATH_MAX] = {};
    // readlink does not end the text with a null, so the length it returns builds the string; a
    // failed or empty read gives "?".
    const ssize_t length = ::readlink(met.link.c_str(), target, sizeof target - 1);
    return OthersLink{met.link, met.owner, length > 0 ? std::string(target, std::size_t(length)) : std::string("?")};
}
} // namespace FileOps
