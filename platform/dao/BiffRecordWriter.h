#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace workbook
{

// Appends BIFF8 records to a stream. A record is opened with Begin, filled, and closed with End,
// which sets its length. Records longer than 8224 bytes go on in CONTINUE records. The stream
// starts where out ends when the writer is made; positions are the stream's own.
class BiffRecordWriter
{
public:
    explicit BiffRecordWriter(std::vector<std::uint8_t>& out) : out_(out), base_(out.size()) {}

    void Begin(std::uint16_t type)
    {
        start_ = out_.size();
        U16(type);
        U16(0);
    }
    void End();
    // A cell's record takes at most so many bytes.
    static constexpr std::size_t kMaxCellRecord = 18;
    // A cell's record whole at at (room for kMaxCellRecord bytes): its row, column and format,
    // then the first size bytes of its value, least significant first.
    // Returns where the next one goes.
    static std::uint8_t* PutCell(std::uint8_t* at, std::uint16_t type, std::uint16_t row, std::uint16_t col,
                                 std::uint16_t xf, std::uint64_t value, std::size_t size)
    {
        static_assert(std::endian::native == std::endian::little, "the records' numbers are copied as the machine keeps them");
        const std::uint64_t head = std::uint64_t(type) | std::uint64_t(6 + size) << 16 | std::uint64_t(row) << 32 |
                                   std::uint64_t(col) << 48;
        std::memcpy(at, &head, sizeof head);
        std::memcpy(at + 8, &xf, sizeof xf);
        std::memcpy(at + 10, &value, sizeof value);
        return at + 10 + size;
    }
    // Closes the current record and opens a CONTINUE record.
    void Continue();
    // Bytes still free in the current record.
    std::size_t Room() const;
    std::size_t Position() const { return out_.size() - base_; }
    // Offset of the current record's data part within the stream.
    std::size_t RecordDataStart() const { return start_ + 4 - base_; }

    void U8(std::uint8_t value) { out_.push_back(value); }
    void U16(std::uint16_t value)
    {
        out_.push_back(static_cast<std::uint8_t>(value & 0xFF));
        out_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value)
    {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void F64(double value);
    void Bytes(const std::uint8_t* data, std::size_t count) { out_.insert(out_.end(), data, data + count); }
    void PatchU32(std::size_t position, std::uint32_t value);

    // Strings: text is UTF-8; it is stored one byte a character where it can be, else as UTF-16.
    // XLUnicodeString (16-bit count) and ShortXLUnicodeString (8-bit count); the caller keeps
    // them within one record.
    void String16(std::string_view text);
    void String8(std::string_view text);
    // An SST entry, split over CONTINUE records where needed (the continued part starts with
    // its own flags byte, as the format wants).
    // Returns where the entry starts: its stream offset and its offset within its record.
    struct Placement
    {
        std::size_t streamOffset;
        std::size_t recordOffset;
    };
    Placement ContinuableString(std::string_view text);

private:
    std::vector<std::uint8_t>& out_;
    std::size_t base_;      // where the stream starts in out_
    std::size_t start_ = 0; // where the current record starts in out_
};

} // namespace workbook
