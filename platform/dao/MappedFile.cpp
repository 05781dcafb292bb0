#include "platform/dao/MappedFile.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

#include <pthread.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace workbook
{

namespace
{
// The mapped files, for the handler of SIGBUS: the system raises it when a mapped page lies
// beyond the end of a file that shrank, or when reading the page from the disk failed. A slot
// holds a mapping's start and end, or 0 when free.
struct Guard
{
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> faulted{false};
};

constexpr int kGuards = 64;
Guard g_guards[kGuards];
struct sigaction g_previous = {};

void OnBusError(int signal, siginfo_t* info, void* context);

void Install(void (*handler)(int, siginfo_t*, void*))
{
    struct sigaction action = {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

// A signal that no fault raised (another process, or this one, sent it): it does what it would
// have done without the guard, and the guard stays for the faults to come.
void PassOnSent(int signal, siginfo_t* info, void* context)
{
    if (g_previous.sa_flags & SA_SIGINFO)
    {
        if (g_previous.sa_sigaction)
            g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previous.sa_handler == SIG_IGN)
        return;
    if (g_previous.sa_handler != SIG_DFL)
    {
        g_previous.sa_handler(signal);
        return;
    }
    // The default action ends the program: the signal once more without the handler.
    ::signal(signal, SIG_DFL);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
    ::raise(signal);
    Install(OnBusError);
}

// A fault outside every guarded mapping: what handled it before the guard handles it now.
void PassOnFault(int signal, siginfo_t* info, void* context)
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
    // Only the kernel's own report of a fault carries a positive code; kill and its kin do not.
    if (info->si_code <= 0)
    {
        PassOnSent(signal, info, context);
        return;
    }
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
        guard.faulted.store(true);
        return;
    }
    PassOnFault(signal, info, context);
}

void InstallHandler()
{
    static std::once_flag installed;
    std::call_once(installed,
                   []
                   {
                       ::sigaction(SIGBUS, nullptr, &g_previous);
                       Install(OnBusError);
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
            g_guards[i].faulted.store(false);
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

bool MappedFile::Faulted() const
{
    return g_guards[guard_].faulted.load();
}

void MappedFile::GiveBackBefore(std::size_t offset) const
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t whole = std::min(offset, size_) & ~(page - 1);
    if (whole > 0)
        ::madvise(const_cast<std::uint8_t*>(data_), whole, MADV_DONTNEED);
}

} // namespace workbook
