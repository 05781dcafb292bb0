#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace workbook
{

// The bytes of an open file, mapped read-only into memory and read in place: no copy is made,
// and the pages come from the system's cache of the file. A file cut short by another program
// while it is mapped does not bring the program down: the bytes beyond its new end read as
// zeros, and Shrank() says so, so that what was read from them can be refused.
class MappedFile
{
public:
    // The file open at descriptor, when it is a regular file that can be mapped; null when it is
    // not (a pipe, a device, an empty file), and the caller then reads it as a stream.
    static std::unique_ptr<MappedFile> Map(int descriptor);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // Whether the file shrank while mapped (its lost part then read as zeros).
    bool Shrank() const;
    // The whole pages before the byte at offset are read and no longer needed: they no longer
    // count against the memory the program holds (read again, they come from the file).
    void GiveBackBefore(std::size_t offset) const;

private:
    MappedFile(const std::uint8_t* data, std::size_t size, int guard);

    const std::uint8_t* data_;
    std::size_t size_;
    int guard_;
};

} // namespace workbook
