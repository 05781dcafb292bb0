#include "platform/dao/WorkbookFile.h"

#include "platform/dao/BiffWorkbookReader.h"
#include "platform/dao/BiffWorkbookWriter.h"
#include "platform/dao/CompoundFile.h"
#include "platform/dao/LargeBlockResource.h"
#include "platform/dao/MappedFile.h"
#include "platform/dao/WorkbookError.h"

#include "platform/core/CFileException.h"
#include "platform/core/FileOps.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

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
WorkbookError Unreadable(const std::string& path)
{
    return WorkbookError("Soubor " + path + " nelze přečíst.");
}

void OpenForReading(QFile& file, const std::string& path)
{
    // Read only when it is a regular file: a FIFO or a device put at the name holds nothing up.
    const int fd = FileOps::OpenRegularForReading(path.c_str());
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        throw WorkbookError("Soubor " + path + " neexistuje.");
    if (fd < 0 && errno == FileOps::ForeignLink)
        throw WorkbookError(CFileException::LinkRefusalText(path.c_str(), true).str());
    if (fd < 0 && errno == FileOps::NotARegularFile)
        throw WorkbookError("Soubor " + path + " není obyčejný soubor (je to složka, roura nebo zařízení).");
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    {
        if (fd >= 0)
            ::close(fd);
        throw WorkbookError("Soubor " + path + " nelze otevřít pro čtení.");
    }
}

// Reads the whole open file into the bytes (any vector of bytes).
template <class Bytes> void ReadInto(const std::string& path, QFile& file, Bytes& bytes)
{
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
        throw Unreadable(path);
}

std::function<void(const std::string& path)>& ReadStartedHook()
{
    static std::function<void(const std::string& path)> hook;
    return hook;
}

// What the open file is as its read starts: another program that writes it in place meanwhile
// (the same size or longer) moves its modification and change times, one that cuts it short
// its size.
FileOps::Stamp StartReading(const std::string& path, const QFile& file)
{
    const std::optional<FileOps::Stamp> stamp = FileOps::StampOfOpenFile(file.handle());
    if (!stamp)
        throw Unreadable(path);
    if (ReadStartedHook())
        ReadStartedHook()(path);
    return *stamp;
}

// A read that saw the file change gives no mix of its old and new bytes: it is refused.
void RefuseIfChanged(const std::string& path, const QFile& file, const FileOps::Stamp& atStart)
{
    const std::optional<FileOps::Stamp> now = FileOps::StampOfOpenFile(file.handle());
    if (!now || *now != atStart)
        throw WorkbookError("Soubor " + path + " se během čtení změnil.");
}

// The workbook read in place from the file mapped into memory: the part already read goes back
// to the system as the read goes on, so the file and its workbook are not held whole at once.
// A page that could not be read in a file that did not change is the disk's failure.
Workbook ReadMapped(const std::string& path, const QFile& file, const FileOps::Stamp& atStart,
                    const MappedFile& mapped)
{
    const Passed passed = [&mapped](const std::uint8_t* readUpTo)
    { mapped.GiveBackBefore(static_cast<std::size_t>(readUpTo - mapped.Data())); };
    const auto refuseWhatTheFaultGave = [&]
    {
        RefuseIfChanged(path, file, atStart);
        if (mapped.Faulted())
            throw Unreadable(path);
    };
    try
    {
        Workbook book = ReadFromBytes(mapped.Data(), mapped.Size(), passed);
        refuseWhatTheFaultGave();
        return book;
    }
    catch (const WorkbookError&)
    {
        // What the zeros of a page that could not be read gave is no fault of the file.
        refuseWhatTheFaultGave();
        throw;
    }
}
} // namespace

void OnReadStartedForTests(std::function<void(const std::string& path)> hook)
{
    ReadStartedHook() = std::move(hook);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    QFile file;
    OpenForReading(file, path);
    const FileOps::Stamp atStart = StartReading(path, file);
    std::vector<std::uint8_t> bytes;
    ReadInto(path, file, bytes);
    RefuseIfChanged(path, file, atStart);
    return bytes;
}

Workbook ReadWorkbook(const std::string& path)
{
    QFile file;
    OpenForReading(file, path);
    const FileOps::Stamp atStart = StartReading(path, file);
    if (const std::unique_ptr<MappedFile> mapped = MappedFile::Map(file.handle()))
        return ReadMapped(path, file, atStart, *mapped);
    std::pmr::vector<std::uint8_t> bytes(LargeBlockResource::Instance());
    ReadInto(path, file, bytes);
    RefuseIfChanged(path, file, atStart);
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
