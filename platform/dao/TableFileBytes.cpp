#include "platform/dao/TableFileBytes.h"

#include "platform/dao/JetError.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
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
    // Not blocking: opening a FIFO waits for no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return error;
        Refuse(path, CauseOf(error));
    }
    struct stat status;
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    bytes.clear();
    const bool read = regular && ReadAll(fd, bytes);
    ::close(fd);
    if (!regular)
        Refuse(path, "není to obyčejný soubor (je to složka, roura nebo zařízení)");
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
