/*
 * Checks that damaged or hostile workbook bytes end in a WorkbookError. This covers whole files
 * read through ReadWorkbookFromBytes and BIFF streams from BiffWorkbookWriter read through
 * BiffWorkbookReader. Damage is made by truncating bytes, filling them with random noise, or
 * patching bytes inside records that FindRecord locates. A final test patches a sheet's DIMENSIONS
 * record and checks that the sheet's extent still comes from its cells and its written empty rows.
 */
#include "platform/dao/BiffWorkbookReader.h"
#include "platform/dao/BiffWorkbookWriter.h"
#include "platform/dao/CompoundFile.h"
#include "platform/dao/WorkbookError.h"
#include "platform/dao/WorkbookFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace workbook;

namespace
{

Workbook SmallBook()
{
    Workbook book;
    Worksheet& sheet = book.AddSheet("List");
    sheet.SetText(0, 0, "Název");
    sheet.SetText(0, 1, "Hodnota");
    for (int r = 1; r < 300; ++r)
    {
        sheet.SetText(r, 0, "řádek " + std::to_string(r));
        sheet.SetNumber(r, 1, r * 1.5);
    }
    return book;
}

// Offset of the first record of a type in a BIFF stream, at or after a position.
std::size_t FindRecord(const std::vector<std::uint8_t>& stream, std::uint16_t type, std::size_t from = 0)
{
    // The walk starts at 0 whatever from is, so it steps over whole records by their length fields
    // and never reads a header from inside a record body.
    std::size_t pos = 0;
    while (pos + 4 <= stream.size())
    {
        const std::uint16_t t = stream[pos] | (stream[pos + 1] << 8);
        const std::size_t len = stream[pos + 2] | (stream[pos + 3] << 8);
        if (t == type && pos >= from)
            return pos;
        pos += 4 + len;
    }
    // Returned both when no such record follows from and when a length field would run past the
    // end.
    return std::string::npos;
}

void ExpectError(const std::vector<std::uint8_t>& stream)
{
    EXPECT_THROW(BiffWorkbookReader::Read(stream.data(), stream.size()), WorkbookError);
}

} // namespace

TEST(HostileWorkbook, ContainerErrors)
{
    const std::vector<std::uint8_t> good = WorkbookToBytes(SmallBook());
    std::vector<std::uint8_t> wrongMagic = good;
    wrongMagic[0] = 'P';
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(20000);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> noiseWithMagic = noise;
    // Random bytes after the first 8 bytes of a good file.
    std::memcpy(noiseWithMagic.data(), good.data(), 8);
    // The first 512 bytes of a good file and nothing after them.
    std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 512);
    const std::vector<std::vector<std::uint8_t>> cases = {{}, {0xD0, 0xCF}, wrongMagic, noise, noiseWithMagic, headerOnly};
    for (const auto& bytes : cases)
        EXPECT_THROW(ReadWorkbookFromBytes(bytes.data(), bytes.size()), WorkbookError) << bytes.size();
}

TEST(HostileWorkbook, TruncatedFilesGiveErrors)
{
    const std::vector<std::uint8_t> good = WorkbookToBytes(SmallBook());
    // Lengths 0, 97, 194 and so on, all short of the full size, must each throw.
    for (std::size_t length = 0; length < good.size(); length += 97)
        EXPECT_THROW(ReadWorkbookFromBytes(good.data(), length), WorkbookError) << length;
}

TEST(HostileWorkbook, DamagedStreamsGiveErrors)
{
    const std::vector<std::uint8_t> good = BiffWorkbookWriter::Write(SmallBook());

    std::vector<std::uint8_t> sstIndex = good;
    const std::size_t label = FindRecord(sstIndex, 0x00FD);
    ASSERT_NE(label, std::string::npos);
    // Offsets 10 and 11 are body bytes 6 and 7, which are set to 0xFFFF.
    sstIndex[label + 10] = 0xFF;
    sstIndex[label + 11] = 0xFF;
    ExpectError(sstIndex);

    std::vector<std::uint8_t> absurdLength = good;
    const std::size_t window = FindRecord(absurdLength, 0x023E);
    // The record's length field becomes 0xFFFF, much more than the bytes that follow it.
    absurdLength[window + 2] = 0xFF;
    absurdLength[window + 3] = 0xFF;
    ExpectError(absurdLength);

    std::vector<std::uint8_t> sheetOutside = good;
    const std::size_t sheet = FindRecord(sheetOutside, 0x0085);
    // Body byte 3 is the top byte of a 4-byte value, so 0x7F makes that value enormous.
    sheetOutside[sheet + 7] = 0x7F;
    ExpectError(sheetOutside);

    std::vector<std::uint8_t> sheetInGlobals = good;
    // The same record's first four body bytes become 0.
    std::memset(sheetInGlobals.data() + sheet + 4, 0, 4);
    ExpectError(sheetInGlobals);

    std::vector<std::uint8_t> oldVersion = good;
    // Byte 5 is the high byte of the first record's first body field.
    oldVersion[5] = 0x05;
    ExpectError(oldVersion);

    // The last four bytes of the stream are dropped.
    std::vector<std::uint8_t> noEof(good.begin(), good.end() - 4);
    ExpectError(noEof);
}

// No expectation is stated: each prefix, taken in steps of 13 bytes, must either read or throw
// WorkbookError, since any other exception fails the test.
TEST(HostileWorkbook, EveryPrefixOfTheStreamFailsOrReadsCleanly)
{
    const std::vector<std::uint8_t> good = BiffWorkbookWriter::Write(SmallBook());
    for (std::size_t length = 0; length < good.size(); length += 13)
    {
        try
        {
            BiffWorkbookReader::Read(good.data(), length);
        }
        catch (const WorkbookError&)
        {
        }
    }
}

// A sheet's extent comes from its cells: a damaged DIMENSIONS record that claims more rows or
// columns adds none of them. Empty rows after the cells are kept where the writer described
// them by a ROW record, as this engine writes a table row added and left empty.
TEST(HostileWorkbook, ASheetsExtentIsThatOfItsCells)
{
    struct Case
    {
        const char* what;
        std::uint32_t firstRow, rowEnd;
        std::uint16_t firstCol, colEnd;
        // Written as a row extent through ExtendUsedRange, not as cells.
        int emptyRowsWritten; // rows added after the cells and left empty
        int expectedRowEnd, expectedColumnEnd;
    };
    const Case cases[] = {
        {"as written", 0, 20, 0, 2, 0, 20, 2},
        {"65,535 rows and 256 columns claimed", 0, 65535, 0, 256, 0, 20, 2},
        {"columns claimed past the heads", 0, 20, 0, 40, 0, 20, 2},
        {"empty rows added to the table", 0, 23, 0, 2, 3, 23, 2},
        {"65,535 rows claimed after empty rows", 0, 65535, 0, 256, 3, 23, 2},
    };
    for (const Case& c : cases)
    {
        Workbook book;
        Worksheet& sheet = book.AddSheet("List");
        sheet.SetText(0, 0, "Název");
        sheet.SetText(0, 1, "Hodnota");
        for (int r = 1; r < 20; ++r)
        {
            sheet.SetText(r, 0, "místnost " + std::to_string(r));
            sheet.SetNumber(r, 1, r);
        }
        // Widens the used range to 20 + emptyRowsWritten rows over 2 columns without adding cells.
        sheet.ExtendUsedRange(20 + c.emptyRowsWritten, 2);
        std::vector<std::uint8_t> stream = BiffWorkbookWriter::Write(book);
        // The search for type 0x0809 starts at byte 1, which skips a record at offset 0, and the
        // record patched as DIMENSIONS is then looked for after it.
        const std::size_t dimensions = FindRecord(stream, 0x0200, FindRecord(stream, 0x0809, 1));
        ASSERT_NE(dimensions, std::string::npos) << c.what;
        // Writes value little-endian at a body offset; the header's 4 bytes are skipped.
        const auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                stream[dimensions + 4 + at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
        };
        put(0, c.firstRow, 4);
        put(4, c.rowEnd, 4);
        put(8, c.firstCol, 2);
        put(10, c.colEnd, 2);
        const Workbook read = BiffWorkbookReader::Read(stream.data(), stream.size());
        const Worksheet& back = read.Sheet(0);
        EXPECT_EQ(back.FirstRow(), 0) << c.what;
        // The header plus 19 data rows give 20, and written empty rows add to that (20 + 3 = 23),
        // whatever row end the patched record claims.
        EXPECT_EQ(back.RowEnd(), c.expectedRowEnd) << c.what;
        EXPECT_EQ(back.FirstColumn(), 0) << c.what;
        EXPECT_EQ(back.ColumnEnd(), c.expectedColumnEnd) << c.what;
        EXPECT_EQ(back.TextAt(19, 0), "místnost 19") << c.what;
    }
}
