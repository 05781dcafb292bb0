/*
 * Gives each number format code that cells use a BIFF8 XF and, when the code has no built-in
 * index, a FORMAT index. Cells are noted first: codes of a sheet's own formats are recorded by
 * sheet and format index, and date cells with no format of their own by their default code. Each
 * code enters noted_ once, in the order it was first noted. Assign then numbers the new FORMATs
 * and XFs and replaces every kNoted mark and every date placeholder with its XF. Lookups made
 * before Assign see only kNoted or the General placeholder.
 */
#include "platform/dao/BiffCellFormats.h"

#include "platform/dao/NumberFormatClassifier.h"
#include "platform/dao/Worksheet.h"

#include <algorithm>

namespace workbook
{

BiffCellFormats::BiffCellFormats(std::uint16_t generalXf, std::uint16_t dateXf, std::uint16_t currencyXf)
    : generalXf_(generalXf), currencyXf_(currencyXf)
{
    // The writer's three fixed XFs are preset, so Assign never gives these codes a new XF.
    codeXfs_.emplace("", generalXf);
    codeXfs_.emplace("d.m.yyyy", dateXf);
    codeXfs_.emplace(NumberFormatClassifier::kCurrencyCode, currencyXf);
    // The default date code is preset with its fixed XF, so such dates are neither noted again nor
    // given another XF.
    dateXfs_.emplace_back("d.m.yyyy", dateXf);
}

void BiffCellFormats::NoteOwnFormat(int sheet, const Worksheet& worksheet, std::uint16_t numberFormat)
{
    if (static_cast<int>(sheetXfs_.size()) <= sheet)
    {
        sheetXfs_.resize(static_cast<std::size_t>(sheet) + 1);
        sheets_.resize(static_cast<std::size_t>(sheet) + 1, nullptr);
    }
    std::vector<int>& xfs = sheetXfs_[static_cast<std::size_t>(sheet)];
    // The sheet's table is sized to the sheet's whole format count on first need; an index at or
    // past that count is left unnoted.
    if (xfs.size() <= numberFormat)
        xfs.resize(worksheet.NumberFormatCount(), kUnused);
    sheets_[static_cast<std::size_t>(sheet)] = &worksheet;
    // Each sheet format index is noted once; later cells with the same index find only kNoted.
    if (numberFormat < xfs.size() && xfs[numberFormat] == kUnused)
    {
        xfs[numberFormat] = kNoted;
        noted_.push_back(worksheet.NumberFormatAt(numberFormat));
    }
}

void BiffCellFormats::NoteDateFormat(double serial)
{
    const std::string_view code = NumberFormatClassifier::DefaultCode(NumberFormatKind::Date, serial);
    const auto same = [code](const auto& date) { return date.first == code; };
    if (std::find_if(dateXfs_.begin(), dateXfs_.end(), same) != dateXfs_.end())
        return;
    // The General XF holds the place until Assign sets this code's XF.
    dateXfs_.emplace_back(code, generalXf_);
    if (codeXfs_.find(code) == codeXfs_.end())
        noted_.push_back(code);
}

void BiffCellFormats::Assign(int firstFormat, int firstXf)
{
    int nextFormat = firstFormat;
    for (const std::string_view code : noted_)
    {
        // Skips codes that already have an XF: the preset ones and a code noted twice, for example
        // by two sheets.
        if (codeXfs_.find(code) != codeXfs_.end())
            continue;
        int format = NumberFormatClassifier::BuiltinIndex(code);
        if (format < 0)
        {
            format = nextFormat++;
            formats_.emplace_back(static_cast<std::uint16_t>(format), std::string(code));
        }
        // New XFs follow one another in noting order: with firstXf 21 the first new code gets XF
        // 21 and the next 22, whether or not its FORMAT is built in.
        codeXfs_.emplace(code, static_cast<std::uint16_t>(firstXf + static_cast<int>(xfFormats_.size())));
        xfFormats_.push_back(static_cast<std::uint16_t>(format));
    }
    // Replaces each kNoted mark with the XF of that sheet's code, which was pushed to noted_ when
    // the mark was set.
    for (std::size_t s = 0; s < sheetXfs_.size(); ++s)
        for (std::size_t index = 0; index < sheetXfs_[s].size(); ++index)
            if (sheetXfs_[s][index] == kNoted)
                sheetXfs_[s][index] =
                    codeXfs_.find(sheets_[s]->NumberFormatAt(static_cast<std::uint16_t>(index)))->second;
    for (auto& [code, xf] : dateXfs_)
        xf = codeXfs_.find(code)->second;
}

std::uint16_t BiffCellFormats::DateXf(double serial) const
{
    const std::string_view code = NumberFormatClassifier::DefaultCode(NumberFormatKind::Date, serial);
    for (const auto& [noted, xf] : dateXfs_)
        if (noted == code)
            return xf;
    return generalXf_;
}

} // namespace workbook
