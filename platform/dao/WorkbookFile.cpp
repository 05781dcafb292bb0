#include "platform/dao/WorkbookFile.h"

#include "platform/dao/BiffWorkbookReader.h"
#include "platform/dao/BiffWorkbookWriter.h"
#include "platform/dao/CompoundFile.h"
#include "platform/dao/LargeBlockResource.h"
#include "platform/dao/WorkbookError.h"

#include "platform/core/CFileException.h"
#include "platform/core/FileOps.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace workbook
{

namespace
{
using Passed = std::function<void(const std::uint8_t* readUpTo)>;

// The workbook in the bytes of a file; passed hears of the bytes read and no longer needed.
Workbook ReadFromBytes(const std::uint8_t* data, std::size_t size, const Passed& passed)
{
    const std::span<const std::uint8_t> whole = CompoundFile::WholeWorkbookStream(data, size);
    if (!whole.empty())
        return BiffWorkbookReader::Read(whole.data(), whole.size(), passed);
    const std::vector<std::uint8_t> stream = CompoundFile::ReadWorkbookStream(data, size);
    if (passed)
        passed(data + size);
    return BiffWorkbookReader::Read(stream.data(), stream.size());
}
} // namespace

Workbook ReadWorkbookFromBytes(const std::uint8_t* data, std::size_t size)
{
    return ReadFromBytes(data, size, {});
}

namespace
{
// Reads a whole file into the bytes (any vector of bytes).
template <class Bytes> void ReadInto(const std::string& path, Bytes& bytes)
{
    // Opened without waiting and read only when it is a regular file: a FIFO or a device put at
    // the name holds nothing up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        throw WorkbookError("Soubor " + path + " neexistuje.");
    struct stat status;
    const bool regular = fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    QFile file;
    if (!regular || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    {
        if (fd >= 0)
            ::close(fd);
        throw WorkbookError("Soubor " + path +
                            (fd >= 0 && !regular ? " není obyčejný soubor (je to složka, roura nebo zařízení)."
                                                 : " nelze otevřít pro čtení."));
    }
    // Straight into the vector, without a second buffer: a workbook may be large.
    bytes.resize(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)));
    std::size_t done = 0;
    qint64 read = 1;
    while (done < bytes.size() && read > 0)
    {
        read = file.read(reinterpret_cast<char*>(bytes.data() + done), static_cast<qint64>(bytes.size() - done));
        done += static_cast<std::size_t>(std::max<qint64>(read, 0));
    }
    bytes.resize(done);
    // What a file that grew meanwhile holds beyond its size at the start.
    char more[1 << 14];
    while (read > 0 && (read = file.read(more, sizeof more)) > 0)
        bytes.insert(bytes.end(), more, more + read);
    if (read < 0)
        throw WorkbookError("Soubor " + path + " nelze přečíst.");
}
} // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    ReadInto(path, bytes);
    return bytes;
}

Workbook ReadWorkbook(const std::string& path)
{
    std::pmr::vector<std::uint8_t> bytes(LargeBlockResource::Instance());
    ReadInto(path, bytes);
    // The part of the file already read goes back to the system as the read goes on: the file
    // and its workbook are not held whole at once.
    const Passed passed = [&bytes](const std::uint8_t* readUpTo)
    { LargeBlockResource::GiveBackPagesBefore(bytes.data(), bytes.capacity(), readUpTo - bytes.data()); };
    return ReadFromBytes(bytes.data(), bytes.size(), passed);
}

std::vector<std::uint8_t> WorkbookToBytes(const Workbook& book)
{
    return CompoundFile::WrapWorkbookStream(BiffWorkbookWriter::Write(book));
}

void WriteWorkbook(const Workbook& book, const std::string& path)
{
    WriteFileBytes(WorkbookToBytes(book), path);
}

void WriteFileBytes(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    int error = 0;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!FileOps::WriteAtomically(path.c_str(), data, &error))
    {
        throw WorkbookError(CFileException::WriteFailureText(error, path.c_str()).str());
    }
}

} // namespace workbook
