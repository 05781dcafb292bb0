#pragma once
// Another program beside the one under test, run in a child process for a set time: one that
// writes a file in place again and again, or one that only reads it.
//
// The writer writes each version over the file's bytes (neither truncated nor replaced) in two
// writes a pause apart, the bytes before a split and the rest, as a slow write goes: a read may
// begin while a version's write is under way, after its first write has set the file's times.
// Versions follow one another in bursts, with quiet spells between them in which the file holds
// the last version of the burst whole: the first of the versions after the first burst, the
// second after the second, and so on in turn.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace OtherProgram
{

struct WriteSchedule
{
    // Where a version's bytes are cut into its two writes.
    std::size_t split = 0;
    std::chrono::microseconds pause{1000};
    // From one version's end to the next one's start.
    std::chrono::microseconds gap{500};
    std::chrono::milliseconds burst{200};
    std::chrono::milliseconds quiet{200};
    int rounds = 1;
    // A version's write (its first write's start to its second's end) the machine stretched
    // beyond this is reported: the writer was stalled longer than a write may take.
    std::chrono::nanoseconds longestWrite{std::chrono::milliseconds(50)};
};

// Writing on a file system of fine times, or of whole seconds: pauses and gaps short beside the
// time a stamp takes to settle there, quiet spells longer than it.
inline WriteSchedule ScheduleFor(std::size_t split, bool wholeSeconds)
{
    using namespace std::chrono_literals;
    WriteSchedule schedule;
    schedule.split = split;
    schedule.pause = wholeSeconds ? 20ms : 2ms;
    schedule.gap = wholeSeconds ? 5ms : 1ms;
    schedule.burst = wholeSeconds ? 800ms : 200ms;
    schedule.quiet = wholeSeconds ? 3500ms : 300ms;
    schedule.rounds = wholeSeconds ? 1 : 3;
    schedule.longestWrite = wholeSeconds ? std::chrono::nanoseconds(800ms) : std::chrono::nanoseconds(60ms);
    return schedule;
}

// How the other program ended.
enum class Ended
{
    Well,
    Failed,
    // A version's write took longer than the schedule allows.
    Stalled
};

class Child
{
public:
    explicit Child(pid_t pid) : m_pid(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child()
    {
        if (m_pid > 0 && !m_ended)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool Running()
    {
        if (m_pid <= 0 || m_ended)
            return false;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
            return true;
        Record(status);
        return false;
    }
    Ended Wait()
    {
        if (m_pid > 0 && !m_ended)
        {
            int status = 0;
            if (::waitpid(m_pid, &status, 0) == m_pid)
                Record(status);
            else
                m_ended = true;
        }
        return m_how;
    }

private:
    void Record(int status)
    {
        m_ended = true;
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_how = code == 0 ? Ended::Well : code == 2 ? Ended::Stalled : Ended::Failed;
    }

    pid_t m_pid;
    bool m_ended = false;
    Ended m_how = Ended::Failed;
};

namespace Detail
{
inline std::int64_t Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

inline void Sleep(std::int64_t ns)
{
    timespec left{time_t(ns / 1000000000), long(ns % 1000000000)};
    while (::nanosleep(&left, &left) != 0)
    {
    }
}

inline bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size, std::size_t at)
{
    while (size > 0)
    {
        const ssize_t n = ::pwrite(fd, bytes, size, off_t(at));
        if (n <= 0)
            return false;
        bytes += n;
        at += std::size_t(n);
        size -= std::size_t(n);
    }
    return true;
}

// Forks a child that runs body (only calls safe in a child of a program with threads) and ends
// with its result; it ends with the test's process too.
template <class Body> pid_t Fork(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::_exit(body());
    }
    return pid;
}
} // namespace Detail

// Writes the versions over the file at path in turn, from the first, as the schedule says; the
// file holds the last version written when the child ends.
inline pid_t WriteInPlace(const std::string& path, const std::vector<std::vector<std::uint8_t>>& versions,
                          const WriteSchedule& schedule)
{
    return Detail::Fork(
        [&]
        {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return 1;
            std::int64_t longest = 0;
            std::size_t next = 0;
            for (int round = 0; round < schedule.rounds; ++round)
            {
                const std::int64_t burstEnds =
                    Detail::Now() +
                    std::chrono::duration_cast<std::chrono::nanoseconds>(schedule.burst).count();
                do
                {
                    const std::vector<std::uint8_t>& version = versions[next++ % versions.size()];
                    const std::int64_t start = Detail::Now();
                    if (!Detail::WriteAll(fd, version.data(), schedule.split, 0))
                        return 1;
                    Detail::Sleep(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(schedule.pause).count());
                    if (!Detail::WriteAll(fd, version.data() + schedule.split,
                                          version.size() - schedule.split, schedule.split))
                        return 1;
                    longest = std::max(longest, Detail::Now() - start);
                    Detail::Sleep(std::chrono::duration_cast<std::chrono::nanoseconds>(schedule.gap).count());
                } while (Detail::Now() < burstEnds ||
                         (next - 1) % versions.size() != std::size_t(round) % versions.size());
                Detail::Sleep(std::chrono::duration_cast<std::chrono::nanoseconds>(schedule.quiet).count());
            }
            return longest > schedule.longestWrite.count() ? 2 : 0;
        });
}

// Reads the whole file at path again and again for the time given, and changes nothing.
inline pid_t ReadAgainAndAgain(const std::string& path, std::chrono::milliseconds time)
{
    return Detail::Fork(
        [&]
        {
            const std::int64_t ends =
                Detail::Now() + std::chrono::duration_cast<std::chrono::nanoseconds>(time).count();
            char buffer[1 << 16];
            while (Detail::Now() < ends)
            {
                const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0)
                    return 1;
                while (::read(fd, buffer, sizeof buffer) > 0)
                {
                }
                ::close(fd);
            }
            return 0;
        });
}

} // namespace OtherProgram
