/*
 * Writes BIFF8 record fields little-endian into out_, and End fills in each record's length once
 * its data are complete. Room measures the current record against kMaxRecordData.
 * ContinuableString uses Room and Continue to spread an SST entry over CONTINUE records. Strings
 * are converted from UTF-8 to UTF-16 units and stored one byte per unit when every unit fits
 * Latin-1.
 */
#include "platform/dao/BiffRecordWriter.h"

#include "platform/dao/BiffRecordType.h"
#include "platform/dao/TextCodec.h"
#include "platform/dao/WorkbookError.h"

#include <algorithm>
#include <cstring>

namespace workbook
{

namespace
{

void PutCharacters(std::vector<std::uint8_t>& out, std::u16string_view units, bool wide)
{
    // The low byte always goes out; the high byte only for wide strings.
    for (char16_t unit : units)
    {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        if (wide)
            out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

} // namespace

void BiffRecordWriter::End()
{
    // The length leaves out the 4-byte type and length header; a length past 0xFFFF cannot be
    // stored in the header, so it throws.
    const std::size_t length = out_.size() - start_ - 4;
    if (length > 0xFFFF)
        throw WorkbookError("Záznam sešitu je příliš dlouhý.");
    out_[start_ + 2] = static_cast<std::uint8_t>(length & 0xFF);
    out_[start_ + 3] = static_cast<std::uint8_t>(length >> 8);
}

void BiffRecordWriter::Continue()
{
    End();
    Begin(biff::kContinue);
}

std::size_t BiffRecordWriter::Room() const
{
    const std::size_t used = out_.size() - start_ - 4;
    // Returns 0 rather than wrapping around when a record has already reached the limit.
    return used >= biff::kMaxRecordData ? 0 : biff::kMaxRecordData - used;
}

void BiffRecordWriter::F64(double value)
{
    std::uint8_t bytes[8];
    std::memcpy(bytes, &value, sizeof bytes);
    Bytes(bytes, sizeof bytes);
}

void BiffRecordWriter::PatchU32(std::size_t position, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out_[base_ + position + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

void BiffRecordWriter::String16(std::string_view text)
{
    const std::u16string units = Utf8ToUtf16(text);
    const bool wide = !FitsLatin1(units);
    // The count is capped at 0xFFFF units and the characters are cut to the same number, so the
    // count and the data agree.
    U16(static_cast<std::uint16_t>(std::min<std::size_t>(units.size(), 0xFFFF)));
    U8(wide ? 1 : 0);
    PutCharacters(out_, std::u16string_view(units).substr(0, 0xFFFF), wide);
}

void BiffRecordWriter::String8(std::string_view text)
{
    const std::u16string units = Utf8ToUtf16(text);
    const bool wide = !FitsLatin1(units);
    U8(static_cast<std::uint8_t>(std::min<std::size_t>(units.size(), 0xFF)));
    U8(wide ? 1 : 0);
    PutCharacters(out_, std::u16string_view(units).substr(0, 0xFF), wide);
}

BiffRecordWriter::Placement BiffRecordWriter::ContinuableString(std::string_view text)
{
    std::u16string units = Utf8ToUtf16(text);
    if (units.size() > 0xFFFF)
        units.resize(0xFFFF);
    const bool wide = !FitsLatin1(units);
    const std::size_t width = wide ? 2 : 1;
    // The count and flags stay together with the first character.
    if (Room() < 3 + (units.empty() ? 0 : width))
        Continue();
    // Taken after any Continue, so the placement is where the count actually lands.
    const Placement placement{Position(), out_.size() - start_};
    U16(static_cast<std::uint16_t>(units.size()));
    U8(wide ? 1 : 0);
    std::u16string_view rest(units);
    while (!rest.empty())
    {
        std::size_t fit = Room() / width;
        // For example, with 1 byte of room and wide characters no whole character fits, so a
        // CONTINUE record starts with the same flags byte; the width is decided once per entry.
        if (fit == 0)
        {
            Continue();
            U8(wide ? 1 : 0);
            fit = Room() / width;
        }
        const std::size_t count = std::min(fit, rest.size());
        PutCharacters(out_, rest.substr(0, count), wide);
        rest.remove_prefix(count);
    }
    return placement;
}

} // namespace workbook
