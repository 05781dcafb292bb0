#pragma once
// The list of files that editors are writing: values "file<n>" of the profile key
// "WritingFiles", each the path of a file whose write bits an editor took, and beside each the
// value "mark<n>": the file that the path led to when its write bits were taken (its mode then,
// in octal, its device and inode, and its own path), so that the very file gets exactly that
// mode back.

#include "platform/core/CString.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace WritingFiles
{
// Value names and paths, in the stored order.
std::vector<std::pair<CString, CString>> Entries();
// Lists the path under the next free number (once).
void Add(const CString& path);
// Records, for the listed path, the file whose write bits were taken and its mode before.
void Mark(const CString& path, const CString& file, unsigned mode, std::uint64_t device, std::uint64_t inode);
void Remove(const CString& path);
// After a crash: every marked file gets the mode it had back (a file listed without its mark its
// owner's write bit), the list is emptied.
void Clean();
} // namespace WritingFiles
