#include "platform/dao/WorkbookFile.h"

#include "platform/dao/BiffWorkbookReader.h"
#include "platform/dao/BiffWorkbookWriter.h"
#include "platform/dao/CompoundFile.h"
#include "platform/dao/LargeBlockResource.h"
#include "platform/dao/MappedFile.h"
#include "platform/dao/WorkbookError.h"

#include "platform/core/CFileException.h"
#include "platform/core/ContentDigest.h"
#include "platform/core/FileOps.h"
#include "platform/core/MemoryPages.h"
#include "platform/core/SteadyRead.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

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

// Reads the whole open file, from its start, into the bytes (any vector of bytes); false when
// it could not be read.
template <class Bytes> bool ReadInto(const QFile& file, Bytes& bytes)
{
    const int descriptor = file.handle();
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return false;
    // Straight into the vector, without a second buffer: a workbook may be large.
    const std::size_t size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
    bytes.reserve(size);
    MemoryPages::MakePresent(bytes.data(), size);
    bytes.resize(size);
    std::size_t done = 0;
    ssize_t read = 1;
    while (done < bytes.size() && read != 0)
    {
        read = ::pread(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (read < 0 && errno != EINTR)
            return false;
        done += static_cast<std::size_t>(std::max<ssize_t>(read, 0));
    }
    bytes.resize(done);
    // What a file that grew meanwhile holds beyond its size at the start.
    char more[1 << 14];
    while (read != 0)
    {
        read = ::pread(descriptor, more, sizeof more, static_cast<off_t>(bytes.size()));
        if (read < 0 && errno != EINTR)
            return false;
        if (read > 0)
            bytes.insert(bytes.end(), more, more + read);
    }
    return true;
}

std::function<void(const std::string& path)>& ReadStartedHook()
{
    static std::function<void(const std::string& path)> hook;
    return hook;
}

void ReadStarted(const std::string& path)
{
    if (ReadStartedHook())
        ReadStartedHook()(path);
}

// Runs read over the open file until it has read one whole version of it: a read that saw the
// file change gives no mix of its old and new bytes, and a file that keeps changing is refused.
// readIsWhole tells whether the last read gave a whole file of its kind (SteadyRead).
SteadyRead::Result ReadWhole(const std::string& path, const QFile& file, const std::function<bool()>& read,
                             const std::function<std::uint64_t()>& digestOfRead,
                             const std::function<bool()>& readIsWhole)
{
    const SteadyRead::Result result = SteadyRead::Run(
        file.handle(),
        [&]
        {
            ReadStarted(path);
            return read();
        },
        digestOfRead, readIsWhole);
    if (result.outcome == SteadyRead::Outcome::Changed)
        throw WorkbookError("Soubor " + path + " se během čtení změnil.");
    if (result.outcome == SteadyRead::Outcome::Failed)
        throw Unreadable(path);
    return result;
}

// The workbook in the bytes into book, or a damaged file's error into damage.
void Parse(const std::uint8_t* data, std::size_t size, const Passed& passed, std::optional<Workbook>& book,
           std::exception_ptr& damage)
{
    try
    {
        book = ReadFromBytes(data, size, passed);
    }
    catch (const WorkbookError&)
    {
        damage = std::current_exception();
    }
}

// The workbook read in place from the file mapped into memory: the part already read goes back
// to the system as the read goes on, so the file and its workbook are not held whole at once.
// False when a page could not be read: what the zeros of such a page gave is no fault of the
// file.
bool ReadMapped(const MappedFile& mapped, std::optional<Workbook>& book, std::exception_ptr& damage)
{
    const Passed passed = [&mapped](const std::uint8_t* readUpTo)
    { mapped.GiveBackBefore(static_cast<std::size_t>(readUpTo - mapped.Data())); };
    Parse(mapped.Data(), mapped.Size(), passed, book, damage);
    return !mapped.Faulted();
}

// The same from the file's bytes read into memory, for a file that cannot be mapped.
bool ReadCopied(const QFile& file, std::optional<Workbook>& book, std::exception_ptr& damage)
{
    std::pmr::vector<std::uint8_t> bytes(LargeBlockResource::Instance());
    if (!ReadInto(file, bytes))
        return false;
    const Passed passed = [&bytes](const std::uint8_t* readUpTo)
    { LargeBlockResource::GiveBackPagesBefore(bytes.data(), bytes.capacity(), readUpTo - bytes.data()); };
    Parse(bytes.data(), bytes.size(), passed, book, damage);
    return true;
}
} // namespace

void OnReadStartedForTests(std::function<void(const std::string& path)> hook)
{
    ReadStartedHook() = std::move(hook);
}

FileVersion ReadFileVersion(const std::string& path,
                            const std::function<bool(const std::vector<std::uint8_t>&)>& isWhole)
{
    QFile file;
    OpenForReading(file, path);
    FileVersion version;
    const SteadyRead::Result read = ReadWhole(
        path, file, [&] { return ReadInto(file, version.bytes); },
        [&] { return ContentDigest::Of(version.bytes.data(), version.bytes.size()); },
        isWhole ? std::function<bool()>([&] { return isWhole(version.bytes); }) : std::function<bool()>());
    version.stamp = read.stamp;
    version.takenAtNs = read.takenAtNs;
    return version;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    return ReadFileVersion(path).bytes;
}

Workbook ReadWorkbook(const std::string& path)
{
    QFile file;
    OpenForReading(file, path);
    std::optional<Workbook> book;
    std::exception_ptr damage;
    ReadWhole(
        path, file,
        [&]
        {
            book.reset();
            damage = nullptr;
            if (const std::unique_ptr<MappedFile> mapped = MappedFile::Map(file.handle()))
                return ReadMapped(*mapped, book, damage);
            return ReadCopied(file, book, damage);
        },
        {}, [&] { return !damage; });
    if (damage)
        std::rethrow_exception(damage);
    return std::move(*book);
}

std::vector<std::uint8_t> WorkbookToBytes(const Workbook& book)
{
    return CompoundFile::WrapWorkbookStreamInPlace(BiffWorkbookWriter::Write(book, CompoundFile::kHeaderRoom));
}

void WriteWorkbook(const Workbook& book, const std::string& path)
{
    WriteFileBytes(WorkbookToBytes(book), path);
}

void WriteFileBytes(const std::vector<std::uint8_t>& bytes, const std::string& path, FileOps::Sync sync)
{
    int error = 0;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!FileOps::WriteAtomically(path.c_str(), data, &error, sync))
    {
        throw WorkbookError(CFileException::WriteFailureText(error, path.c_str()).str());
    }
}

} // namespace workbook
