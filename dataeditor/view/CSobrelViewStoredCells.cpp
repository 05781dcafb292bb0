// What the cells of a workbook table keep of the file for the save: a cell that is not of its
// column's kind (a text among numbers, a number among texts, an amount beyond the currency) shows
// as it is and is written back as read, and every cell keeps the number format the file shows it
// in, while nobody edits it. An edited cell goes through its column's rule.
#include "dataeditor/view/CSobrelView.h"

#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/grid/KeptCell.h"
#include "datalib/CData.h"
#include "datalib/DataRules.h"
#include "platform/core/NumberText.h"
#include "platform/dao/ExcelDate.h"
#include "platform/dao/JetConvert.h"
#include "platform/dao/NumberFormatClassifier.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

using workbook::NumberFormatClassifier;
using workbook::NumberFormatKind;

bool CSobrelView::TypeHoldsNumber(int type, double number)
{
    const auto whole = [number](double lowest, double highest) {
        return number == std::trunc(number) && number >= lowest && number <= highest;
    };
    switch (type)
    {
    case 2: return whole(0, 255);
    case 3: return whole(-32768, 32767);
    case 4: return whole(-2147483648.0, 2147483647.0);
    case 5: {
        const std::optional<std::int64_t> units = jet::CurrencyUnits(number);
        return units && double(*units) / 10000.0 == number;
    }
    case 6: return std::fabs(number) <= std::numeric_limits<float>::max() && double(float(number)) == number;
    default: return true;
    }
}

namespace
{
// The kind a stored cell keeps in a column of the description: its column's own where the save
// writes it by the column's rule as it was. A number in a date column is of the column's kind when
// its format shows it as a date (shownAsDate).
KeptCell::Kind KindIn(const CColumnInfo& info, const jet::StoredCell& stored, bool shownAsDate)
{
    switch (stored.kind)
    {
    case jet::StoredCell::Kind::Text:
        return info.IsText() ? KeptCell::Kind::Own : KeptCell::Kind::Text;
    case jet::StoredCell::Kind::Boolean:
        return info.type == 1 ? KeptCell::Kind::Own : KeptCell::Kind::Boolean;
    case jet::StoredCell::Kind::Error:
        return KeptCell::Kind::Error;
    default:
        if (info.IsText() || info.type == 1)
            return KeptCell::Kind::Number;
        // A date column holds the numbers shown as dates (also those that no date has).
        if (info.IsDate())
            return shownAsDate ? KeptCell::Kind::Own : KeptCell::Kind::Number;
        return CSobrelView::TypeHoldsNumber(info.type, stored.number) ? KeptCell::Kind::Own : KeptCell::Kind::Number;
    }
}

// The format the save gives a cell of the column's own kind written by the column's rule.
std::string_view FormatWritten(const CColumnInfo& info, const jet::StoredCell& stored)
{
    if (stored.kind != jet::StoredCell::Kind::Number)
        return {};
    const NumberFormatKind kind = info.IsDate()     ? NumberFormatKind::Date
                                  : info.type == 5 ? NumberFormatKind::Currency
                                                   : NumberFormatKind::General;
    return NumberFormatClassifier::DefaultCode(kind, stored.number);
}

CString ExactDigits(double number)
{
    return DataRules::ShortestNumberText(number);
}
} // namespace

void CSobrelView::KeepStoredCells(int c, const LoadedColumn& column, CData& data, char decimalPoint,
                                  const std::vector<double>& dates)
{
    const CColumnInfo& info = *column.info;
    // The cells of a column mostly share a format: it is classified once for a run of them.
    std::string lastFormat;
    bool lastShowsDate = false, classified = false;
    const auto showsDate = [&](std::string_view format) {
        if (!classified || format != lastFormat)
        {
            lastFormat = format;
            lastShowsDate = NumberFormatClassifier::FromCode(format) == NumberFormatKind::Date;
            classified = true;
        }
        return lastShowsDate;
    };
    std::size_t handed = 0;
    const bool read = data.GetStoredCells(c, [&](int r, const jet::StoredCell& stored) {
        handed = std::size_t(r) + 1;
        if (std::size_t(r) < dates.size() && !std::isnan(dates[std::size_t(r)]))
            KeepSerialOf(r + fixedRows, c + fixedColumns, dates[std::size_t(r)], stored);
        if (stored.kind == jet::StoredCell::Kind::Empty)
            return;
        const bool number = stored.kind == jet::StoredCell::Kind::Number;
        const KeptCell::Kind kind = KindIn(info, stored, number && info.IsDate() && showsDate(stored.format));
        const bool hasFormat = kind != KeptCell::Kind::Own || stored.format != FormatWritten(info, stored);
        // A cell of its column's kind in the format the save gives it keeps what the loading kept.
        if (kind == KeptCell::Kind::Own && !hasFormat)
            return;
        KeptCell kept;
        kept.kind = kind;
        kept.hasFormat = hasFormat;
        KeepStoredCell(r + fixedRows, c + fixedColumns, column, stored, kept, decimalPoint);
    });
    // The dates of the rows not handed keep the serials the engine reads as texts.
    if (!read && handed < dates.size())
    {
        std::vector<CString> serials;
        data.GetExactNumberTexts(c, serials);
        KeepSerials(c, serials, dates, handed);
    }
}

void CSobrelView::KeepSerialOf(int row, int col, double date, const jet::StoredCell& stored)
{
    // A finite number is the serial its shortest text reads back as.
    if (stored.kind == jet::StoredCell::Kind::Number && std::isfinite(stored.number))
    {
        KeepSerial(row, col, date, stored.number, CString());
        return;
    }
    const CString text = stored.kind == jet::StoredCell::Kind::Number ? ExactDigits(stored.number)
                         : stored.kind == jet::StoredCell::Kind::Text ? CString(stored.text)
                                                                      : CString();
    double serial = 0;
    if (NumberText::Parse(text.str(), serial))
        KeepSerial(row, col, date, serial, text);
    else
        KeepSerial(row, col, date, std::nullopt, CString());
}

void CSobrelView::KeepStoredCell(int row, int col, const LoadedColumn& column, const jet::StoredCell& stored,
                                 KeptCell kept, char decimalPoint)
{
    const CColumnInfo& info = *column.info;
    // A cell of its column's kind keeps the value as read that the loading kept (none where its
    // text gives it back), a text which of its symbols for null were NULs.
    if (KeptCell loaded; m_grid->GetKeptCell(row, col, loaded))
        kept.value = loaded.value;
    const bool own = kept.kind == KeptCell::Kind::Own;
    kept.format = CString(stored.format);
    if (stored.kind == jet::StoredCell::Kind::Text)
    {
        const CString text(stored.text);
        kept.value = CSobrelGrid::NullMarks(text);
        if (!own)
            m_grid->SetItemTextInFormat(row, col, CSobrelGrid::WithNullSymbols(text), column.format);
    }
    else if (stored.kind == jet::StoredCell::Kind::Error)
    {
        kept.value = CString(std::to_string(stored.error));
        m_grid->SetItemTextInFormat(row, col, DataRules::ErrorCellText(stored.error), column.format);
    }
    else if (stored.kind == jet::StoredCell::Kind::Boolean && !own)
    {
        kept.value = stored.boolean ? "1" : "0";
        // Among texts as the loading put it.
        if (!info.IsText())
            m_grid->SetItemTextInFormat(row, col, stored.boolean ? m_grid->trueText : m_grid->falseText,
                                        column.format);
    }
    else if (!own)
    {
        kept.value = ExactDigits(stored.number);
        // Among texts as the loading put it; among numbers in the column's form.
        if (!info.IsText())
            m_grid->SetItemTextInFormat(row, col,
                                        info.IsNumeric() ? column.numbers.Shown(stored.number)
                                                         : CString(NumberText::WithDecimalSeparator(
                                                               ExactDigits(stored.number).str(), decimalPoint)),
                                        column.format);
    }
    m_grid->SetKeptCell(row, col, kept);
}

void CSobrelView::KeepFieldAsRead(int row, int col, const CString& text)
{
    const std::shared_ptr<CColumnInfo> info = ColumnInfo(col);
    const bool yesNo = info && info->type == 1;
    if (!m_grid || !info || !(info->IsNumeric() || info->IsDate() || yesNo) || text.IsEmpty())
        return;
    if (yesNo && YesNoOf(text))
        return;
    // A field of another kind than its column's is kept as read, of its own kind, as the open of
    // a workbook keeps such a cell: an error as the error whose text it is, a number with every
    // digit, anything else as a text.
    KeptCell kept;
    double number = 0;
    if (const int error = DataRules::ErrorCodeOfText(text); error >= 0)
    {
        kept.kind = KeptCell::Kind::Error;
        kept.value = CString(std::to_string(error));
        m_grid->SetItemTextTyped(row, col, text, FALSE);
    }
    else if ((info->IsNumeric() || yesNo) && NumberText::Parse(text.str(), number))
    {
        if (!yesNo && TypeHoldsNumber(info->type, number))
            return;
        kept.kind = KeptCell::Kind::Number;
        kept.value = ExactDigits(number);
        if (yesNo)
            m_grid->SetItemTextTyped(row, col, text, FALSE);
    }
    else
    {
        if (CString taken = text; !yesNo && TakeValueAs(info.get(), taken))
            return;
        kept.kind = KeptCell::Kind::Text;
        kept.value = CSobrelGrid::NullMarks(text);
        m_grid->SetItemTextTyped(row, col, CSobrelGrid::WithNullSymbols(text), FALSE);
    }
    m_grid->SetKeptCell(row, col, kept);
}

std::optional<bool> CSobrelView::YesNoOf(const CString& text) const
{
    if (!m_grid)
        return std::nullopt;
    if (text.CompareNoCase(m_grid->trueText) == 0 || text == "1" || text.CompareNoCase("true") == 0)
        return true;
    if (text.CompareNoCase(m_grid->falseText) == 0 || text == "0" || text.CompareNoCase("false") == 0)
        return false;
    return std::nullopt;
}

CSobrelView::SavedCell CSobrelView::CellToSave(int row, int column, const CString& workbook) const
{
    SavedCell cell;
    cell.text = GetDataText(row, column);
    KeptCell kept;
    if (!m_grid || !m_grid->GetKeptCell(row, column, kept))
        return cell;
    cell.hasFormat = kept.hasFormat;
    cell.format = kept.format;
    double number = 0;
    switch (kept.kind)
    {
    case KeptCell::Kind::Text:
        cell.road = SavedCell::Road::AsStored;
        cell.value = COleVariant(m_grid->HeldText(row, column));
        return cell;
    case KeptCell::Kind::Boolean:
        cell.road = SavedCell::Road::AsStored;
        cell.value.vt = VT_BOOL;
        cell.value.boolVal = kept.value == "1" ? VARIANT_TRUE : VARIANT_FALSE;
        return cell;
    case KeptCell::Kind::Error:
        cell.road = SavedCell::Road::Error;
        cell.value = COleVariant(long(std::atoi(kept.value.str().c_str())), VT_ERROR);
        return cell;
    case KeptCell::Kind::Number:
        if (!NumberText::Parse(kept.value.str(), number))
            break;
        cell.road = SavedCell::Road::AsStored;
        // A serial shown as a date goes into another workbook as its date, which that
        // workbook's date system counts.
        if (workbook != serialsOf &&
            workbook::NumberFormatClassifier::FromCode(kept.format.str()) == workbook::NumberFormatKind::Date &&
            jet::SerialHasDate(number, serialsOf1904))
            cell.value = COleVariant(jet::SerialToOleDate(number, serialsOf1904), VT_DATE);
        else
            cell.value = COleVariant(number);
        return cell;
    case KeptCell::Kind::Own:
        break;
    }
    // A date of its column's kind with its value as read (GetKeptSerial, GetKeptDate): its serial
    // into the workbook it was read from, else its date.
    const std::shared_ptr<CColumnInfo> info = ColumnInfo(column);
    if (kept.kind != KeptCell::Kind::Own || kept.value.IsEmpty() || !info || !info->IsDate() ||
        !NumberText::Parse(kept.value.str(), number))
        return cell;
    cell.road = SavedCell::Road::Value;
    if (!serialsOf.IsEmpty() && workbook == serialsOf)
        cell.value = COleVariant(number);
    else
        cell.value = COleVariant(serialsOf.IsEmpty() ? number : jet::SerialToOleDate(number, serialsOf1904), VT_DATE);
    return cell;
}

bool CSobrelView::SameKindOfValues(int type, int other)
{
    const auto kind = [](int t) {
        if (t == 10 || t == 12)
            return 10;
        if (t >= 2 && t <= 7 && t != 5)
            return 7;
        return t;
    };
    return kind(type) == kind(other);
}
