#pragma once

#include "platform/core/FileOps.h"
#include "platform/dao/Workbook.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace workbook
{

// Reads an Excel 8.0 (BIFF8) workbook file: one whole version of it, while another program may
// be writing it in place (SteadyRead). Throws WorkbookError (Czech text) when the file is
// missing, unreadable, damaged or not an Excel 8.0 workbook, or when another program kept
// changing it while it was read. A young file that does not read as a workbook is waited out as
// one another program is still writing, and read again.
Workbook ReadWorkbook(const std::string& path);
// The same from the bytes of a file.
Workbook ReadWorkbookFromBytes(const std::uint8_t* data, std::size_t size);

// Writes the workbook as an Excel 8.0 file. The file is replaced atomically: the data go to a
// temporary file in the same folder, which is flushed and renamed over the old file, which
// keeps its mode and owner; the folder is flushed after. A read-only file is not replaced.
// Throws WorkbookError when it cannot be written (the old file is then left as it was).
void WriteWorkbook(const Workbook& book, const std::string& path);
// One whole version of a file as read: its bytes, its stamp and when that was taken
// (FileSnapshot::Now()).
struct FileVersion
{
    std::vector<std::uint8_t> bytes;
    FileOps::Stamp stamp;
    std::int64_t takenAtNs = 0;
};
// The bytes of one whole version of a file, as ReadWorkbook reads them; throws WorkbookError
// when it cannot be read or kept changing while it was read. isWhole, where given, tells
// whether bytes read are a whole file of their kind: a young file whose bytes are not is waited
// out as one still being written (SteadyRead); it is asked of the version returned too.
FileVersion ReadFileVersion(const std::string& path,
                            const std::function<bool(const std::vector<std::uint8_t>&)>& isWhole = {});
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// For tests: hook(path) runs as each read of a file begins, once it has taken the file's stamp.
void OnReadStartedForTests(std::function<void(const std::string& path)> hook);
// Replaces a file by these bytes atomically, as WriteWorkbook does; the error names the cause.
// A scratch file that is only copied on is written FileOps::Sync::CacheOnly.
void WriteFileBytes(const std::vector<std::uint8_t>& bytes, const std::string& path,
                    FileOps::Sync sync = FileOps::Sync::ToDisk);
// The bytes of the file WriteWorkbook would write.
std::vector<std::uint8_t> WorkbookToBytes(const Workbook& book);

} // namespace workbook
