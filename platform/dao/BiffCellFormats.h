#pragma once

#include "platform/dao/Cell.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace workbook
{

class Worksheet;

// The number formats a workbook's cells are shown in, as BIFF8 records: an XF for each format,
// and a FORMAT for each that is not built in. A cell of no format of its own is shown in its
// kind's (NumberFormatClassifier::DefaultCode): a date serial as a day, a moment or a time of day.
class BiffCellFormats
{
public:
    // The XFs that the writer puts before all others: General, "d.m.yyyy" and the currency code.
    BiffCellFormats(std::uint16_t generalXf, std::uint16_t dateXf, std::uint16_t currencyXf);

    // A cell of sheet number `sheet` that will be written; every cell is noted before Assign.
    void Note(int sheet, const Worksheet& worksheet, const Cell& cell);
    // The formats noted take FORMAT indices from firstFormat on (a built-in one its own index)
    // and XFs from firstXf on.
    void Assign(int firstFormat, int firstXf);

    // The XF a noted cell of the sheet is written with.
    std::uint16_t XfOf(int sheet, const Cell& cell) const;
    // The FORMAT records to write (index, code) and the number format of each XF, in order.
    const std::vector<std::pair<std::uint16_t, std::string>>& Formats() const { return formats_; }
    const std::vector<std::uint16_t>& XfFormats() const { return xfFormats_; }

private:
    static constexpr int kUnused = -1;
    static constexpr int kNoted = -2;

    std::map<std::string, std::uint16_t, std::less<>> codeXfs_;
    // By sheet, by the sheet's format index: its XF (kUnused, kNoted before Assign).
    std::vector<std::vector<int>> sheetXfs_;
    std::vector<const Worksheet*> sheets_;
    std::vector<std::string> noted_;
    std::vector<std::pair<std::uint16_t, std::string>> formats_;
    std::vector<std::uint16_t> xfFormats_;
    std::uint16_t generalXf_, currencyXf_;
};

} // namespace workbook
