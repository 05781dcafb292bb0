#include "platform/dao/MappedFile.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace workbook
{

namespace
{
// The mapped files, for the handler of SIGBUS: the system sends it when a mapped page lies
// beyond the end of a file that shrank. A slot holds a mapping's start and end, or 0 when free.
struct Guard
{
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> shrank{false};
};

constexpr int kGuards = 64;
Guard g_guards[kGuards];
struct sigaction g_previous = {};

void CallPrevious(int signal, siginfo_t* info, void* context)
{
    if (g_previous.sa_flags & SA_SIGINFO)
    {
        if (g_previous.sa_sigaction)
            g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN)
    {
        g_previous.sa_handler(signal);
        return;
    }
    // The fault comes again when the handler returns, and then ends the program as it would have.
    ::signal(signal, SIG_DFL);
}

// A fault inside a guarded mapping: the rest of the mapping from the page faulted becomes
// pages of zeros, and the read goes on.
void OnBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Guard& guard : g_guards)
    {
        const std::uintptr_t start = guard.start.load();
        const std::uintptr_t end = guard.end.load();
        if (start == 0 || address < start || address >= end)
            continue;
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const std::uintptr_t from = address & ~(page - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED)
            break;
        guard.shrank.store(true);
        return;
    }
    CallPrevious(signal, info, context);
}

void InstallHandler()
{
    static std::once_flag installed;
    std::call_once(installed,
                   []
                   {
                       struct sigaction action = {};
                       action.sa_sigaction = OnBusError;
                       action.sa_flags = SA_SIGINFO;
                       sigemptyset(&action.sa_mask);
                       ::sigaction(SIGBUS, &action, &g_previous);
                   });
}

// A free slot for the mapping, or -1 when every slot is taken.
int TakeGuard(std::uintptr_t start, std::uintptr_t end)
{
    for (int i = 0; i < kGuards; ++i)
    {
        std::uintptr_t free = 0;
        if (g_guards[i].start.compare_exchange_strong(free, start))
        {
            g_guards[i].shrank.store(false);
            g_guards[i].end.store(end);
            return i;
        }
    }
    return -1;
}

void FreeGuard(int guard)
{
    g_guards[guard].end.store(0);
    g_guards[guard].start.store(0);
}
} // namespace

std::unique_ptr<MappedFile> MappedFile::Map(int descriptor)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0)
        return nullptr;
    const auto size = static_cast<std::size_t>(status.st_size);
    InstallHandler();
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const int guard = TakeGuard(start, start + size);
    if (guard < 0)
    {
        // Without a guard a file cut short would end the program: the caller reads it instead.
        ::munmap(mapped, size);
        return nullptr;
    }
    ::madvise(mapped, size, MADV_SEQUENTIAL);
    return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const std::uint8_t*>(mapped), size, guard));
}

MappedFile::MappedFile(const std::uint8_t* data, std::size_t size, int guard) : data_(data), size_(size), guard_(guard)
{
}

MappedFile::~MappedFile()
{
    FreeGuard(guard_);
    ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

bool MappedFile::Shrank() const
{
    return g_guards[guard_].shrank.load();
}

void MappedFile::GiveBackBefore(std::size_t offset) const
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t whole = std::min(offset, size_) & ~(page - 1);
    if (whole > 0)
        ::madvise(const_cast<std::uint8_t*>(data_), whole, MADV_DONTNEED);
}

} // namespace workbook
