#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace workbook
{

// The bytes of an open file, mapped read-only into memory and read in place: no copy is made,
// and the pages come from the system's cache of the file. A page that cannot be read (the file
// was cut short by another program while it is mapped, or the disk failed to give it) does not
// bring the program down: it reads as zeros, and Faulted() says so, so that what was read from
// it can be refused.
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
    // Whether a page of the mapping could not be read (it then read as zeros).
    bool Faulted() const;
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
