#include "platform/core/SteadyRead.h"

#include "platform/core/FileSnapshot.h"
#include "platform/core/WrittenHere.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>

namespace
{
constexpr std::int64_t kNsPerSecond = 1000000000;
// A moment past the time a stamp settles, so that the stamp is settled when looked at again.
constexpr std::int64_t kPastSettlingNs = kNsPerSecond / 1000;

// The monotonic clock, which bounds the waiting whatever the real time does.
std::int64_t MonotonicNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void SleepFor(std::int64_t ns)
{
    timespec left{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR)
        ;
}

// A young stamp of a file this process wrote: read once, and whole when what was read is the
// version written here and the stamp stayed.
bool ReadTheVersionWrittenHere(int descriptor, const FileOps::Stamp& before,
                               const std::function<bool()>& read,
                               const std::function<std::uint64_t()>& digestOfRead)
{
    const std::optional<std::uint64_t> written = WrittenHere::DigestOf(before);
    if (!written || !read())
        return false;
    return FileOps::StampOfOpenFile(descriptor) == before && digestOfRead() == *written;
}
} // namespace

SteadyRead::Result SteadyRead::Run(int descriptor, const std::function<bool()>& read,
                                   const std::function<std::uint64_t()>& digestOfRead)
{
    std::optional<std::int64_t> giveUpAt;
    for (;;)
    {
        const std::int64_t takenAt = FileSnapshot::Now();
        const std::optional<FileOps::Stamp> before = FileOps::StampOfOpenFile(descriptor);
        if (!before)
            return {};
        const std::int64_t untilSettled =
            FileSnapshot::StampSettled(*before, takenAt)
                ? 0
                : FileSnapshot::SettlesAtNs(*before) + kPastSettlingNs - takenAt;
        // The first young stamp is waited out before the time to give up counts.
        if (!giveUpAt)
            giveUpAt = MonotonicNow() + untilSettled + 2 * FileSnapshot::SettlingTimeNs(*before);
        if (untilSettled > 0)
        {
            if (digestOfRead && ReadTheVersionWrittenHere(descriptor, *before, read, digestOfRead))
                return {Outcome::Whole, *before, takenAt};
            if (MonotonicNow() + untilSettled > *giveUpAt)
                return {Outcome::Changed, {}, 0};
            SleepFor(untilSettled);
            continue;
        }
        const bool readAll = read();
        const std::optional<FileOps::Stamp> after = FileOps::StampOfOpenFile(descriptor);
        if (!after)
            return {};
        if (*after == *before)
            return readAll ? Result{Outcome::Whole, *before, takenAt} : Result{};
        if (MonotonicNow() >= *giveUpAt)
            return {Outcome::Changed, {}, 0};
    }
}
