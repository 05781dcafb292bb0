#pragma once
// A file as another program's copy leaves it when the copy has emptied it, or written part of it,
// and then paused for longer than a write's times take to settle, but not for long: on a busy
// machine a copy may pause so between emptying a file and writing it.

#include "platform/core/FileSnapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>

namespace PausedCopy
{
// The file at path holding bytes, its last write a moment (0.15 s) ago.
inline void Leave(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    const std::int64_t since = FileSnapshot::Now() - 150'000'000;
    const timespec at{time_t(since / 1'000'000'000), long(since % 1'000'000'000)};
    const timespec times[2] = {at, at};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}
} // namespace PausedCopy
