#pragma once
// Mounts a test makes in a mount namespace of the process's own: they go with it, even when it is
// killed, and no other process sees them.

#include <sched.h>
#include <sys/mount.h>

// Whether mounts made from here on are this process's own (the machine lets it: root).
inline bool OwnMountNamespace()
{
    static const bool own =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}
