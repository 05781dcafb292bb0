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
// How long after its last write a file that reads as no whole file of its kind may still be
// in the middle of being written: a copy that emptied it may pause that long on a busy machine.
constexpr std::int64_t kLeastPatienceNs = kNsPerSecond;

// The monotonic clock, which bounds the waiting whatever the real time does.
std::int64_t MonotonicNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

std::function<void(std::int64_t ns)>& WaitsHook()
{
    static std::function<void(std::int64_t ns)> hook;
    return hook;
}

void Wait(std::int64_t ns)
{
    if (WaitsHook())
        WaitsHook()(ns);
    timespec left{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR)
        ;
}

// The version written here last into the file of the stamp is what was just read.
bool IsTheVersionWrittenHere(const FileOps::Stamp& stamp, const std::function<std::uint64_t()>& digestOfRead)
{
    const std::optional<std::uint64_t> written = WrittenHere::DigestOf(stamp);
    return written && digestOfRead && digestOfRead() == *written;
}

// A young stamp of a file this process wrote: read once, and whole when what was read is the
// version written here and the stamp stayed.
bool ReadTheVersionWrittenHere(int descriptor, const FileOps::Stamp& before,
                               const std::function<bool()>& read,
                               const std::function<std::uint64_t()>& digestOfRead)
{
    if (!WrittenHere::DigestOf(before) || !read())
        return false;
    return FileOps::StampOfOpenFile(descriptor) == before && IsTheVersionWrittenHere(before, digestOfRead);
}

// How long from atNs (FileSnapshot::Now()) the file of the stamp may still be being written, as
// far as a read that found no whole file in it can tell; 0 when it is past that.
std::int64_t StillBeingWrittenForNs(const FileOps::Stamp& stamp, std::int64_t atNs)
{
    if (stamp.modifiedNs > atNs)
        return 0;
    const std::int64_t patience = std::max(kLeastPatienceNs, FileSnapshot::SettlingTimeNs(stamp));
    return std::max<std::int64_t>(0, stamp.modifiedNs + patience - atNs);
}

// The changes of a file seen by one read: a file that changes once is read again whatever the
// time; one that changed again after twice its settling time from its first change keeps
// changing.
class ChangesSeen
{
public:
    void Note(const FileOps::Stamp& stamp)
    {
        if (m_last && stamp != *m_last)
        {
            ++m_count;
            if (!m_giveUpAt)
                m_giveUpAt = MonotonicNow() + 2 * FileSnapshot::SettlingTimeNs(stamp);
        }
        m_last = stamp;
    }
    // The file kept changing, by the time a wait of waitNs from now would end.
    bool KeepsChanging(std::int64_t waitNs) const
    {
        return m_count >= 2 && MonotonicNow() + waitNs > *m_giveUpAt;
    }

private:
    std::optional<FileOps::Stamp> m_last;
    int m_count = 0;
    std::optional<std::int64_t> m_giveUpAt;
};
// How long one stamp has been seen, on the monotonic clock.
class StampSeen
{
public:
    void Note(const FileOps::Stamp& stamp)
    {
        if (m_stamp && *m_stamp == stamp)
            return;
        m_stamp = stamp;
        m_sinceNs = MonotonicNow();
    }
    // How much longer than it has been seen the stamp must be seen to have stayed for ns; 0 when
    // it has.
    std::int64_t UnseenForNs(std::int64_t ns) const
    {
        return std::max<std::int64_t>(0, m_sinceNs + ns - MonotonicNow());
    }

private:
    std::optional<FileOps::Stamp> m_stamp;
    std::int64_t m_sinceNs = 0;
};
} // namespace

void SteadyRead::OnWaitForTests(std::function<void(std::int64_t ns)> waits)
{
    WaitsHook() = std::move(waits);
}

SteadyRead::Result SteadyRead::Run(int descriptor, const std::function<bool()>& read,
                                   const std::function<std::uint64_t()>& digestOfRead,
                                   const std::function<bool()>& readIsWhole)
{
    const auto isWhole = [&](const FileOps::Stamp& stamp)
    { return readIsWhole ? readIsWhole() : stamp.size > 0; };
    ChangesSeen changes;
    StampSeen sameStamp;
    for (;;)
    {
        const std::int64_t takenAt = FileSnapshot::Now();
        const std::optional<FileOps::Stamp> before = FileOps::StampOfOpenFile(descriptor);
        if (!before)
            return {};
        changes.Note(*before);
        sameStamp.Note(*before);
        const std::int64_t untilSettled =
            FileSnapshot::ContentSettled(*before, takenAt)
                ? 0
                : FileSnapshot::ContentSettlesAtNs(*before) + kPastSettlingNs - takenAt;
        if (untilSettled > 0)
        {
            if (digestOfRead && ReadTheVersionWrittenHere(descriptor, *before, read, digestOfRead))
            {
                isWhole(*before);
                return {Outcome::Whole, *before, takenAt};
            }
            if (changes.KeepsChanging(untilSettled))
                return {Outcome::Changed, {}, 0};
            Wait(untilSettled);
            continue;
        }
        const bool readAll = read();
        const std::optional<FileOps::Stamp> after = FileOps::StampOfOpenFile(descriptor);
        if (!after)
            return {};
        if (*after != *before)
        {
            changes.Note(*after);
            if (changes.KeepsChanging(0))
                return {Outcome::Changed, {}, 0};
            continue;
        }
        if (!readAll)
            return {};
        if (!isWhole(*before) && !IsTheVersionWrittenHere(*before, digestOfRead))
        {
            // Still being written, as far as its times tell; or a copy over it has just emptied
            // it and not yet moved its times: it is looked at again once its stamp has stayed for
            // one settling time.
            const std::int64_t stillBeingWritten = StillBeingWrittenForNs(*before, FileSnapshot::Now());
            const std::int64_t unseenFor = sameStamp.UnseenForNs(FileSnapshot::SettlingTimeNs(*before));
            const std::int64_t wait =
                stillBeingWritten > 0
                    ? std::min(stillBeingWritten + kPastSettlingNs, FileSnapshot::SettlingTimeNs(*before))
                    : unseenFor;
            if (wait > 0)
            {
                if (changes.KeepsChanging(wait))
                    return {Outcome::Changed, {}, 0};
                Wait(wait);
                continue;
            }
        }
        return {Outcome::Whole, *before, takenAt};
    }
}
