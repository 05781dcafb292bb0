#include "platform/dao/TableFileBytes.h"

#include "platform/dao/JetError.h"

#include "platform/core/FileOps.h"

#include <cerrno>

#include <unistd.h>

namespace jet
{
namespace
{
[[noreturn]] void Refuse(const std::string& path, const char* cause)
{
    throw JetError(kErrFileNotFound, "Soubor „" + path + "“ nelze přečíst: " + cause + ".");
}

const char* CauseOf(int error)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR: return "soubor neexistuje";
    case EACCES:
    case EPERM: return "chybí oprávnění ke čtení";
    default: return "soubor nelze otevřít";
    }
}

// Reads the open file to its end; false on a read error.
bool ReadAll(int fd, std::string& bytes)
{
    char buffer[1 << 16];
    for (;;)
    {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        bytes.append(buffer, std::size_t(count));
    }
}

// 0 when read; else the errno of a missing file (the caller decides), after other causes threw.
int Read(const std::string& path, std::string& bytes)
{
    // Read only when it is a regular file: a FIFO put at the name waits for no writer.
    const int fd = FileOps::OpenRegularForReading(path.c_str());
    if (fd < 0)
    {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return error;
        Refuse(path, error == FileOps::NotARegularFile ? "není to obyčejný soubor (je to složka, roura nebo zařízení)"
                                                       : CauseOf(error));
    }
    bytes.clear();
    const bool read = ReadAll(fd, bytes);
    ::close(fd);
    if (!read)
        Refuse(path, "chyba při čtení");
    return 0;
}
} // namespace

std::string ReadTableFile(const std::string& path)
{
    std::string bytes;
    if (const int error = Read(path, bytes))
        Refuse(path, CauseOf(error));
    return bytes;
}

bool ReadTableFileIfAny(const std::string& path, std::string& bytes)
{
    return Read(path, bytes) == 0;
}
} // namespace jet
