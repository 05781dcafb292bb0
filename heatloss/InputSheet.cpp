#include "heatloss/InputSheet.h"

#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "heatloss/HeatLossIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cctype>

CString InputSheet::TableName()
{
    CString name;
    name.LoadString(IDS_HL_INPUT_SHEET);
    return name;
}

CString InputSheet::ColumnName(Column column)
{
    if (column == Format)
        return CString("Format");
    CString name;
    name.LoadString(IDS_HL_COLUMN_FIRST + column);
    return name;
}

void InputSheet::Read(CData& data)
{
    // The cells are read as the workbook holds them, a column at a time, each text put straight
    // into its row; a table that lies in no workbook, cell by cell.
    rows.clear();
    textErrors.clear();
    rows.resize(size_t(std::max(data.m_nRecordCount, 0)));
    std::vector<CData::CellRead> reads;
    std::vector<Column> columnsRead;
    for (int column = 0; column < Format; ++column)
    {
        const int index = data.GetColIndex(ColumnName(Column(column)), 0);
        present[column] = index >= 0;
        if (index < 0)
            continue;
        reads.push_back({index, IsTextColumn(Column(column)) ? CData::CellField::Text : CData::CellField::Number});
        columnsRead.push_back(Column(column));
    }
    // A cell that holds a formula's error is named: a text field reads it as empty; a number
    // field reads it as a spreadsheet shows it ("#DIV/0!"), marked as an error, which counts as
    // an empty cell while the row keeps its kind.
    const auto take = [&](int row, int place, std::string_view text) {
        rows[size_t(row)].Set(columnsRead[size_t(place)], text);
    };
    const auto takeError = [&](int row, int place, std::string_view shown) {
        const Column column = columnsRead[size_t(place)];
        RecordErrorTakenAsEmpty({data.m_strTable, row, ColumnName(column)}, CString(std::string(shown)));
        if (IsTextColumn(column))
            textErrors[{row, column}] = CString(std::string(shown));
        else
            rows[size_t(row)].MarkError(column);
    };
    if (data.GetColumnCells(reads, take, takeError))
        return;
    for (std::size_t place = 0; place < reads.size(); ++place)
    {
        CString text;
        for (int row = 0; row < int(rows.size()); ++row)
        {
            data.GetCell(reads[place].col, reads[place].field, text, row);
            take(row, int(place), text.str());
        }
    }
}


bool InputSheet::IsTextColumnIndex(CData& data, int index)
{
    bool textColumn = false;
    if (index >= 0 && index < data.m_aColNames.GetSize())
        for (int column = 0; column < ColumnCount; ++column)
            textColumn = textColumn || (IsTextColumn(Column(column)) &&
                                        data.m_aColNames[index].CompareNoCase(ColumnName(Column(column))) == 0);
    return textColumn;
}

void InputSheet::ReadCell(CData& data, int index, bool textColumn, CString& text, int row)
{
    data.GetCell(index, textColumn ? CData::CellField::Text : CData::CellField::Number, text, row);
}

void InputSheet::ReadCell(CData& data, int index, bool textColumn, CString& text, bool& formulaError, int row)
{
    data.GetCell(index, textColumn ? CData::CellField::Text : CData::CellField::Number, text, formulaError, row);
    if (formulaError && textColumn)
        data.GetCell(index, CData::CellField::Number, text, row);
}

bool InputSheet::IsTextColumn(Column column)
{
    return column == Number || column == Name || column == Orientation || column == Format;
}

int InputSheet::LevelOf(int row) const
{
    if (row <= 0)
        return BuildingLevel;
    const Row& cells = rows[row];
    if (IsFilled(cells.View(I)))
        return OpeningLevel;
    if (IsFilled(cells.View(TemperatureDifference)))
        return WallLevel;
    // A room row whose length is empty, an error or a formula without a value is still a room:
    // it keeps its number, and the user puts its length right in the input table.
    if (IsFilled(cells.View(Length)) || IsFilled(cells.View(Number)))
        return RoomLevel;
    return BuildingLevel;
}

InputSheet::Column InputSheet::FirstMissingColumn() const
{
    // The room's number and name and the row format are texts that the calculation does not
    // need; every other column carries a number or the orientation it computes with.
    for (int column = Ti; column < Format; ++column)
        if (!present[column])
            return Column(column);
    return ColumnCount;
}

bool InputSheet::IsFilled(std::string_view cell)
{
    return cell.find_first_not_of(" \t\n\r\v\f") != std::string_view::npos;
}

std::vector<CString> InputSheet::Row::Texts() const
{
    std::vector<CString> texts;
    for (int column = 0; column < ColumnCount; ++column)
        texts.emplace_back(View(column));
    return texts;
}

void InputSheet::Row::Set(int column, std::string_view text)
{
    m_errors &= std::uint16_t(~(1u << column));
    if (column >= m_kept)
    {
        // The cell is empty already.
        if (!text.empty())
            Append(column, text);
        return;
    }
    const std::uint32_t start = column == 0 ? 0 : m_ends[size_t(column) - 1];
    const std::uint32_t end = m_ends[size_t(column)];
    m_texts.replace(start, end - start, text);
    const std::uint32_t length = std::uint32_t(text.size());
    for (int later = column; later < m_kept; ++later)
        m_ends[size_t(later)] = m_ends[size_t(later)] - end + start + length;
}

void InputSheet::Row::Append(int column, std::string_view text)
{
    // Every cell from column on is empty, as in a row being read from left to right: the text
    // goes at the end. A row read from a sheet gets room for a typical row's texts at once.
    constexpr std::size_t kTypicalRow = 40;
    if (m_texts.capacity() < kTypicalRow)
        m_texts.reserve(std::max(kTypicalRow, m_texts.size() + text.size()));
    const std::uint32_t start = std::uint32_t(m_texts.size());
    for (int empty = m_kept; empty < column; ++empty)
        m_ends[size_t(empty)] = start;
    m_texts.append(text);
    m_ends[size_t(column)] = std::uint32_t(m_texts.size());
    m_kept = column + 1;
}

bool operator==(const InputSheet::Row& row, const InputSheet::Row& other)
{
    if (row.m_texts != other.m_texts || row.m_errors != other.m_errors)
        return false;
    for (int column = 0; column < InputSheet::ColumnCount; ++column)
        if (row.EndOf(column) != other.EndOf(column))
            return false;
    return true;
}

bool InputSheet::StartsWithNumber(const CString& cell)
{
    // A minus of office documents ("−5") is a sign as '-' is.
    const std::string text = NumberText::WithoutGrouping(cell.str());
    std::size_t at = text.find_first_not_of(" \t\n\r\v\f");
    if (at != std::string::npos && (text[at] == '+' || text[at] == '-'))
        ++at;
    if (at < text.size() && (text[at] == '.' || text[at] == ','))
        ++at;
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

bool InputSheet::IsPlainWholeNumber(const CString& cell, int& value)
{
    const std::string& text = cell.str();
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    constexpr std::size_t kMostDigits = 9; // far from the limits of an int
    if (text.size() <= first || text.size() - first > kMostDigits)
        return false;
    int number = 0;
    for (std::size_t at = first; at < text.size(); ++at)
    {
        if (text[at] < '0' || text[at] > '9')
            return false;
        number = number * 10 + (text[at] - '0');
    }
    value = negative ? -number : number;
    return true;
}

HeatLossMessage InputSheet::ReadWorkbook(const CString& path)
{
    CData data;
    data.m_bShowErrors = 0;
    HeatLossMessage message;
    message.icon = MB_ICONSTOP;
    if (!data.Open(path, "Excel 8.0", 0, 0))
    {
        message.id = IDS_HL_FILE_PROBLEM;
        message.argument = path;
        return message;
    }
    if (!data.OpenTable(TableName(), "", 0))
    {
        data.Close();
        message.id = IDS_HL_TABLE_PROBLEM;
        message.argument = TableName();
        return message;
    }
    Read(data);
    data.CloseTable();
    data.Close();
    return HeatLossMessage();
}

bool InputSheet::IsPlainNumber(const CString& cell, double& value)
{
    // At most 15 digits make a whole number that a double holds exactly, and a power of ten up
    // to 10^15 is exact too: their quotient is the double nearest to the decimal, as a full
    // parse gives it.
    constexpr int kMostDigits = 15;
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const std::string& text = cell.str();
    const bool negative = !text.empty() && text[0] == '-';
    std::size_t at = negative ? 1 : 0;
    long long digits = 0;
    int count = 0;
    int decimals = -1; // none before a separator
    for (; at < text.size(); ++at)
    {
        const char c = text[at];
        if (c >= '0' && c <= '9')
        {
            if (++count > kMostDigits)
                return false;
            digits = digits * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        }
        else if ((c == '.' || c == ',') && decimals < 0 && count > 0)
            decimals = 0;
        else
            return false;
    }
    if (count == 0 || decimals == 0)
        return false;
    const double magnitude = double(digits) / kPowersOfTen[std::max(decimals, 0)];
    value = negative ? -magnitude : magnitude;
    return true;
}
