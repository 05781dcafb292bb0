#pragma once

#include "platform/dao/Cell.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace workbook
{

class Worksheet;

// The number formats a workbook's cells are shown in, as BIFF8 records: an XF for each format,
// and a FORMAT for each that is not built in. A cell of no format of its own is shown in its
// kind's (NumberFormatClassifier::DefaultCode): a date serial as a day, a moment or a time of day.
// Every cell of a workbook is noted and looked up: a cell of no format of its own that is no
// date costs a test or two, and nothing is allocated a cell.
class BiffCellFormats
{
public:
    // The XFs that the writer puts before all others: General, "d.m.yyyy" and the currency code.
    BiffCellFormats(std::uint16_t generalXf, std::uint16_t dateXf, std::uint16_t currencyXf);

    // A cell of sheet number `sheet` that will be written; every cell is noted before Assign.
    // The workbook stays as it is until the last cell is written.
    void Note(int sheet, const Worksheet& worksheet, const Cell& cell)
    {
        if (cell.numberFormat != 0)
            NoteOwnFormat(sheet, worksheet, cell.numberFormat);
        else if (cell.kind == CellKind::Number && cell.format == NumberFormatKind::Date)
            NoteDateFormat(cell.number);
    }
    // The formats noted take FORMAT indices from firstFormat on (a built-in one its own index)
    // and XFs from firstXf on.
    void Assign(int firstFormat, int firstXf);

    // The XF a noted cell of the sheet is written with.
    std::uint16_t XfOf(int sheet, const Cell& cell) const
    {
        if (cell.numberFormat != 0 && sheet >= 0 && sheet < static_cast<int>(sheetXfs_.size()))
        {
            const std::vector<int>& xfs = sheetXfs_[static_cast<std::size_t>(sheet)];
            if (cell.numberFormat < xfs.size() && xfs[cell.numberFormat] >= 0)
                return static_cast<std::uint16_t>(xfs[cell.numberFormat]);
        }
        if (cell.kind != CellKind::Number)
            return generalXf_;
        switch (cell.format)
        {
        case NumberFormatKind::Currency:
            return currencyXf_;
        case NumberFormatKind::Date:
            return DateXf(cell.number);
        default:
            return generalXf_;
        }
    }
    // The FORMAT records to write (index, code) and the number format of each XF, in order.
    const std::vector<std::pair<std::uint16_t, std::string>>& Formats() const { return formats_; }
    const std::vector<std::uint16_t>& XfFormats() const { return xfFormats_; }

private:
    static constexpr int kUnused = -1;
    static constexpr int kNoted = -2;

    void NoteOwnFormat(int sheet, const Worksheet& worksheet, std::uint16_t numberFormat);
    void NoteDateFormat(double serial);
    // The XF of a date serial of no format of its own.
    std::uint16_t DateXf(double serial) const;

    std::map<std::string, std::uint16_t, std::less<>> codeXfs_;
    // By sheet, by the sheet's format index: its XF (kUnused, kNoted before Assign).
    std::vector<std::vector<int>> sheetXfs_;
    std::vector<const Worksheet*> sheets_;
    // The codes in the order they were first noted: the sheets' own (which the workbook keeps
    // while it is written) and the dates' codes of no format (constants).
    std::vector<std::string_view> noted_;
    // The codes of the dates of no format of their own, with their XFs once assigned.
    std::vector<std::pair<std::string_view, std::uint16_t>> dateXfs_;
    std::vector<std::pair<std::uint16_t, std::string>> formats_;
    std::vector<std::uint16_t> xfFormats_;
    std::uint16_t generalXf_, currencyXf_;
};

} // namespace workbook
