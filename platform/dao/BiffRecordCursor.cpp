/*
 * Reads one BIFF8 record's data as little-endian fields, treating the record and the CONTINUE
 * records after it as a chain of segments. A read that fits inside the current segment takes the
 * inline Contiguous path. A read at a boundary goes through NextSegment, which moves segment_
 * forward and adds the finished segment's length to before_, so Remaining stays total_ minus
 * before_ minus pos_. Running out of segments throws WorkbookError through Truncated. A string
 * continued in a new segment finds its flags byte repeated there.
 */
#include "platform/dao/BiffRecordCursor.h"

#include "platform/dao/TextCodec.h"
#include "platform/dao/WorkbookError.h"

#include <algorithm>
#include <cstring>

namespace workbook
{

BiffRecordCursor::BiffRecordCursor(const std::uint8_t* data, std::size_t length)
    : first_{data, length}, total_(length)
{
}

void BiffRecordCursor::AddSegment(const std::uint8_t* data, std::size_t length)
{
    more_.push_back({data, length});
    total_ += length;
}

void BiffRecordCursor::Truncated()
{
    throw WorkbookError("Sešit je poškozen: záznam je kratší, než uvádí jeho obsah.");
}

void BiffRecordCursor::EnterNextSegment()
{
    // before_ must take the finished segment's length before segment_ moves on, or Remaining would
    // count those bytes again.
    before_ += SegmentAt(segment_).length;
    ++segment_;
    pos_ = 0;
}

void BiffRecordCursor::NextSegment()
{
    // Loops so that empty segments are passed over as well; stops at SegmentCount once every
    // segment is used.
    while (segment_ < SegmentCount() && pos_ >= SegmentAt(segment_).length)
        EnterNextSegment();
}

std::size_t BiffRecordCursor::Remaining() const
{
    // For segments of 10 and 6 bytes, with the cursor in the second at pos_ 2: 16 - 10 - 2 = 4
    // bytes remain.
    return total_ - before_ - pos_;
}



std::uint8_t BiffRecordCursor::NextSegmentU8()
{
    NextSegment();
    if (segment_ >= SegmentCount())
        Truncated();
    return SegmentAt(segment_).data[pos_++];
}

std::uint16_t BiffRecordCursor::SplitU16()
{
    // The low byte is read in its own statement because the order of two U8 calls within one
    // expression is unspecified.
    const std::uint16_t low = U8();
    return static_cast<std::uint16_t>(low | (U8() << 8));
}

std::uint32_t BiffRecordCursor::SplitU32()
{
    const std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16);
}

double BiffRecordCursor::F64()
{
    std::uint8_t bytes[8];
    if (const std::uint8_t* p = Contiguous(8))
        std::memcpy(bytes, p, sizeof bytes);
    else
        for (std::uint8_t& b : bytes)
            b = U8();
    double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void BiffRecordCursor::Skip(std::size_t count)
{
    while (count > 0)
    {
        NextSegment();
        if (segment_ >= SegmentCount())
            Truncated();
        // Takes as much as the current segment still holds, so one skip can span several segments.
        const std::size_t step = std::min(count, SegmentAt(segment_).length - pos_);
        pos_ += step;
        count -= step;
    }
}

std::string BiffRecordCursor::Characters(std::size_t count, std::uint8_t flags)
{
    std::string text;
    AppendCharacters(text, count, flags);
    return text;
}

void BiffRecordCursor::AppendCharacters(std::string& text, std::size_t count, std::uint8_t flags)
{
    bool wide = flags & 0x01;
    while (count > 0)
    {
        if (segment_ >= SegmentCount())
            Truncated();
        if (pos_ >= SegmentAt(segment_).length)
        {
            // The characters go on in the next CONTINUE record, which starts with fresh flags.
            EnterNextSegment();
            // A continuing segment's first byte is its flags byte; only the width bit is used, and
            // it may differ from the earlier part's.
            wide = U8() & 0x01;
            continue;
        }
        const Segment& seg = SegmentAt(segment_);
        const std::size_t width = wide ? 2 : 1;
        const std::size_t fit = std::min(count, (seg.length - pos_) / width);
        // A wide character split across a segment end gives fit 0, for example when one byte is
        // left in a wide segment.
        if (fit == 0)
            Truncated();
        if (wide)
            AppendUtf16AsUtf8(text, seg.data + pos_, fit);
        else
            AppendLatin1AsUtf8(text, seg.data + pos_, fit);
        pos_ += fit * width;
        count -= fit;
    }
}

std::string BiffRecordCursor::String16()
{
    const std::size_t count = U16();
    // A count of zero at the very end of the data is read as an empty string with no flags byte.
    if (count == 0 && Remaining() == 0)
        return {};
    const std::uint8_t flags = U8();
    return Characters(count, flags);
}

std::string BiffRecordCursor::String8()
{
    const std::size_t count = U8();
    const std::uint8_t flags = U8();
    return Characters(count, flags);
}

void BiffRecordCursor::RichExtendedString(std::string& text)
{
    const std::size_t count = U16();
    const std::uint8_t flags = U8();
    // The fields come as count, flags, a run count if bit 0x08 is set, an extended size if bit
    // 0x04 is set, then the characters; the 4-byte runs and the extended bytes that follow the
    // characters are skipped.
    const std::size_t runs = (flags & 0x08) ? U16() : 0;
    const std::size_t extended = (flags & 0x04) ? U32() : 0;
    text.clear();
    AppendCharacters(text, count, flags);
    Skip(runs * 4);
    Skip(extended);
}

} // namespace workbook
