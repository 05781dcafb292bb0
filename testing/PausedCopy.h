#pragma once
// A file as another program's copy leaves it when the copy has emptied it, or written part of it,
// and then paused for longer than a write's times take to settle, but not for long: on a busy
// machine a copy may pause so between emptying a file and writing it. The pause is a real one, so
// that the file's modification and change times both lie that far back, as after a copy's pause.

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace PausedCopy
{
// The file at path holding bytes, its last write a little more than a write's times take to
// settle (0.1 s) ago.
inline void Leave(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(130));
}
} // namespace PausedCopy
