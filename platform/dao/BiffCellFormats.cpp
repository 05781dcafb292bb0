#include "platform/dao/BiffCellFormats.h"

#include "platform/dao/NumberFormatClassifier.h"
#include "platform/dao/Worksheet.h"

namespace workbook
{

BiffCellFormats::BiffCellFormats(std::uint16_t generalXf, std::uint16_t dateXf, std::uint16_t currencyXf)
    : generalXf_(generalXf), currencyXf_(currencyXf)
{
    codeXfs_.emplace("", generalXf);
    codeXfs_.emplace("d.m.yyyy", dateXf);
    codeXfs_.emplace(NumberFormatClassifier::kCurrencyCode, currencyXf);
}

void BiffCellFormats::Note(int sheet, const Worksheet& worksheet, const Cell& cell)
{
    if (cell.numberFormat != 0)
    {
        if (static_cast<int>(sheetXfs_.size()) <= sheet)
        {
            sheetXfs_.resize(static_cast<std::size_t>(sheet) + 1);
            sheets_.resize(static_cast<std::size_t>(sheet) + 1, nullptr);
        }
        std::vector<int>& xfs = sheetXfs_[static_cast<std::size_t>(sheet)];
        if (xfs.size() <= cell.numberFormat)
            xfs.resize(worksheet.NumberFormatCount(), kUnused);
        sheets_[static_cast<std::size_t>(sheet)] = &worksheet;
        if (cell.numberFormat < xfs.size() && xfs[cell.numberFormat] == kUnused)
        {
            xfs[cell.numberFormat] = kNoted;
            noted_.emplace_back(worksheet.NumberFormatAt(cell.numberFormat));
        }
        return;
    }
    if (cell.kind == CellKind::Number && cell.format == NumberFormatKind::Date)
    {
        const std::string_view code = NumberFormatClassifier::DefaultCode(cell.format, cell.number);
        if (codeXfs_.find(code) == codeXfs_.end())
            noted_.emplace_back(code);
    }
}

void BiffCellFormats::Assign(int firstFormat, int firstXf)
{
    int nextFormat = firstFormat;
    for (const std::string& code : noted_)
    {
        if (codeXfs_.find(code) != codeXfs_.end())
            continue;
        int format = NumberFormatClassifier::BuiltinIndex(code);
        if (format < 0)
        {
            format = nextFormat++;
            formats_.emplace_back(static_cast<std::uint16_t>(format), code);
        }
        codeXfs_.emplace(code, static_cast<std::uint16_t>(firstXf + static_cast<int>(xfFormats_.size())));
        xfFormats_.push_back(static_cast<std::uint16_t>(format));
    }
    for (std::size_t s = 0; s < sheetXfs_.size(); ++s)
        for (std::size_t index = 0; index < sheetXfs_[s].size(); ++index)
            if (sheetXfs_[s][index] == kNoted)
                sheetXfs_[s][index] =
                    codeXfs_.find(sheets_[s]->NumberFormatAt(static_cast<std::uint16_t>(index)))->second;
}

std::uint16_t BiffCellFormats::XfOf(int sheet, const Cell& cell) const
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
    case NumberFormatKind::Date: {
        const auto found = codeXfs_.find(NumberFormatClassifier::DefaultCode(cell.format, cell.number));
        return found != codeXfs_.end() ? found->second : generalXf_;
    }
    default:
        return generalXf_;
    }
}

} // namespace workbook
