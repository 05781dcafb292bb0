#include "platform/dao/WorkbookFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using namespace workbook;

namespace
{

// The file that the workbook below is written to, kept beside this test.
const char* const kKnownFile = KALVENROD_TEST_DATA_DIR "/data/EveryKindOfCell.xls";

CellStyle Style(std::uint32_t fill, const char* format, HorizontalAlignment alignment)
{
    CellStyle style;
    style.fillColour = fill;
    style.numberFormat = format;
    style.alignment = alignment;
    return style;
}

// Cells of every kind, numbers of every record form, texts narrow, wide, empty, repeated and
// longer than a record, styled and plain cells (styled empty ones among them), gaps in rows and
// between rows, sizes and hidden columns and rows, names of every kind and a sheet without cells.
Workbook EveryKindOfCell()
{
    Workbook book;
    book.SetUses1904Dates(true);
    Worksheet& rooms = book.AddSheet("Místnosti");
    const double numbers[] = {0,     7,       -3,     12.75, 0.5,   -1234.25, 0.1 + 0.2, 536870911, 536870912,
                              1e300, -1e-300, 1.0 / 3, 45000, 0.01, 123456789.12};
    for (int i = 0; i < static_cast<int>(std::size(numbers)); ++i)
    {
        rooms.SetText(i, 0, "Číslo " + std::to_string(i % 4));
        rooms.SetNumber(i, 1, numbers[i]);
        rooms.SetNumber(i, 2, numbers[i], NumberFormatKind::Date);
        rooms.SetNumber(i, 3, numbers[i], NumberFormatKind::Currency);
        rooms.SetBoolean(i, 5, i % 2 == 0);
        rooms.SetError(i, 6, static_cast<std::uint8_t>(i % 3 == 0 ? 0x07 : 0x2A));
    }
    rooms.SetNumber(15, 1, std::numeric_limits<double>::infinity());
    rooms.SetNumber(15, 2, std::nan(""));
    rooms.SetText(16, 0, "");
    rooms.SetText(16, 1, "café");
    rooms.SetText(16, 2, "Žluťoučký kůň úpěl ďábelské ódy");
    rooms.SetText(16, 3, "teplo \xF0\x9F\x94\xA5");
    rooms.SetText(16, 4, "kuchyň");
    rooms.SetEmpty(16, 3);
    rooms.SetText(20, 7, std::string(9000, 'a') + "ř");
    rooms.ExtendUsedRange(24, 9);

    SheetFormatting& look = rooms.Formatting();
    CellStyle heading = Style(0xC0C0C0, "", HorizontalAlignment::Centre);
    heading.fontName = "Tahoma";
    heading.fontTwips = 240;
    heading.bold = heading.italic = heading.underline = true;
    heading.fontColour = 0x0000FF;
    heading.borderLeft = heading.borderRight = heading.borderTop = heading.borderBottom = true;
    heading.borderColour = 0x808080;
    for (int c = 0; c < 7; ++c)
        look.SetCellStyle(0, c, look.AddStyle(heading));
    look.SetCellStyle(1, 1, look.AddStyle(Style(kAutomaticColour, "#,##0.00", HorizontalAlignment::Right)));
    look.SetCellStyle(16, 0, look.AddStyle(Style(kAutomaticColour, "@", HorizontalAlignment::Left)));
    look.SetCellStyle(16, 3, look.AddStyle(Style(0x00FFFF, "", HorizontalAlignment::General)));
    look.SetCellStyle(30, 0, look.AddStyle(Style(0x00FF00, "", HorizontalAlignment::General)));
    // More colours than the palette's places: the last ones take the nearest.
    for (int i = 0; i < 60; ++i)
        look.SetCellStyle(2 + i % 12, 4 + i % 2, look.AddStyle(Style(0x010203u * std::uint32_t(i + 1), "0.0", HorizontalAlignment::General)));
    look.SetColumnWidth(0, 5000);
    look.SetColumnWidth(7, 70000);
    look.SetColumnHidden(3, true);
    look.SetColumnHidden(8, true);
    look.SetRowHeight(0, 400);
    look.SetRowHeight(2, 9000);
    look.SetRowHidden(4, true);
    look.SetRowHidden(22, true);

    Worksheet& notes = book.AddSheet("Poznámky");
    notes.SetText(3, 2, "kuchyň");
    notes.SetText(3, 4, "Číslo 1");
    notes.SetText(5, 0, "jen tady");
    notes.SetUsedRange(3, 6, 0, 5);
    book.AddSheet("Prázdný");

    book.Names().push_back(DefinedName{"Místnosti", 0, 0, 0, 0, 0, true});
    book.Names().push_back(DefinedName{"Oblast", 1, 3, 5, 0, 4, false});
    book.Names().push_back(DefinedName{"Prázdný", 2, 0, 0, 0, 0, true});
    book.Names().push_back(DefinedName{"", 0, 0, 1, 0, 1, false});
    book.Names().push_back(DefinedName{"Mimo", 7, 0, 1, 0, 1, false});
    return book;
}

} // namespace

// A workbook is written to the very bytes it has always been written to.
TEST(WrittenBytes, EveryKindOfCellIsWrittenToTheKnownBytes)
{
    const std::vector<std::uint8_t> known = ReadFileBytes(kKnownFile);
    const std::vector<std::uint8_t> written = WorkbookToBytes(EveryKindOfCell());
    ASSERT_EQ(written.size(), known.size());
    const auto differs = std::mismatch(written.begin(), written.end(), known.begin());
    EXPECT_EQ(differs.first, written.end()) << "the first byte that differs is at " << differs.first - written.begin();
}
