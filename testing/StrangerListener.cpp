/*
 * Forks a child that binds a Unix socket at the path while still root, then becomes the stranger
 * and listens. The child reports over a pipe, one byte per event. The parent counts itself
 * listening only on an 'L' within ten seconds. Heard drains later 'H' bytes. The destructor kills
 * and reaps the child and unlinks the path.
 */
#include "testing/StrangerListener.h"

#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The child: only calls that are safe after a fork. Reports 'L' once it listens, 'H' for every
// connection that sent something.
[[noreturn]] void Listen(const char* path, int reports)
{
    // Any failure ends the child with status 2 and no 'L'. The group is changed before the user
    // because, once the process is no longer root, setgid would fail.
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The zeroed struct and the cap of size minus one keep sun_path terminated; a longer path is
    // cut short.
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    // Bound as root, listening as the stranger: the peer's credentials are the listener's.
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::setgid(StrangerListener::kStranger) != 0 || ::setuid(StrangerListener::kStranger) != 0 ||
        ::listen(server, 8) != 0)
        ::_exit(2);
    ::write(reports, "L", 1);
    for (;;)
    {
        const int connection = ::accept(server, nullptr, nullptr);
        if (connection < 0)
            continue;
        char byte;
        if (::read(connection, &byte, 1) > 0)
            ::write(reports, "H", 1);
        ::close(connection);
    }
}
} // namespace

StrangerListener::StrangerListener(const std::string& path) : m_path(path)
{
    int pipe[2];
    // On failure m_pid and m_reports stay -1, so Listening and Heard are both false.
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0)
    {
        ::close(pipe[0]);
        Listen(m_path.c_str(), pipe[1]);
    }
    ::close(pipe[1]);
    m_reports = pipe[0];
    pollfd ready = {m_reports, POLLIN, 0};
    char report = 0;
    m_listening = m_pid > 0 && ::poll(&ready, 1, 10000) == 1 && ::read(m_reports, &report, 1) == 1 && report == 'L';
}

StrangerListener::~StrangerListener()
{
    // The child loops in accept forever, so it is killed, then reaped.
    if (m_pid > 0)
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_reports >= 0)
        ::close(m_reports);
    ::unlink(m_path.c_str());
}

bool StrangerListener::Heard()
{
    pollfd waiting = {m_reports, POLLIN, 0};
    char report = 0;
    // Reads every byte arriving within 100 ms of the last; m_heard, once true, stays true.
    while (m_reports >= 0 && ::poll(&waiting, 1, 100) == 1 && ::read(m_reports, &report, 1) == 1)
        m_heard = m_heard || report == 'H';
    return m_heard;
}
