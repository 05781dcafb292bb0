#include "platform/core/UserRuntime.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string TemporaryFolder()
{
    const char* temp = std::getenv("TMPDIR");
    std::string folder = temp && *temp ? temp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

namespace UserRuntime
{
bool IsPrivateFolder(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & 07777) == 0700;
}

std::string Folder(const char* program)
{
    // A runtime folder named by the environment is trusted as little as one found in the
    // temporary folder: another user's, or one that others may enter, is passed over.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && IsPrivateFolder(runtime))
        return runtime;
    const std::string folder = TemporaryFolder() + "/" + program + "-" + std::to_string(::geteuid());
    // A folder made here now is ours; the umask may have taken bits that mkdir was given. Its
    // mode is set through a descriptor of the folder made: never through a link put in its place.
    if (::mkdir(folder.c_str(), 0700) == 0)
    {
        const int made = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (made >= 0)
        {
            ::fchmod(made, 0700);
            ::close(made);
        }
    }
    return IsPrivateFolder(folder) ? folder : std::string();
}

std::string SocketPath(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return name;
    const std::string folder = Folder();
    return folder.empty() ? std::string() : folder + "/" + name;
}

bool PeerIsUser(int socketDescriptor)
{
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}
} // namespace UserRuntime
