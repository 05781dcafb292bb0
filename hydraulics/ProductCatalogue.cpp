/*
 * Builds the SQL texts, file paths and product codes of the catalogue workbooks, and reads their
 * sheets into rows that map column names to texts. Rows reads the product sheets: it opens a sheet
 * through OpenWorkbookTable, skips rows whose record key is set but invalid, and copies each
 * column as text. Products and ProductsOfItems read the data sheet through Rows, while PipeMakers
 * reads the maker list itself. After reading, each closes the table and then the connection.
 */
#include "hydraulics/ProductCatalogue.h"

#include "common/CommonRoutines.h"
#include "common/OpenWorkbookTable.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "datalib/SqlTextLiteral.h"
#include "hydraulics/NumberReading.h"

#include <algorithm>
#include <set>
#include <string>

namespace
{
// The literal between the quotes of a LIKE pattern: apostrophes doubled.
CString QuotedInside(const CString& text)
{
    // SqlTextLiteral gives the text in quotes; dropping the first and last character leaves the
    // inside, so "O'Neil" becomes O''Neil.
    CString quoted = SqlTextLiteral(text);
    return quoted.Mid(1, quoted.GetLength() - 2);
}

CString Bracketed(const CString& name)
{
    return "[" + name + "]";
}
} // namespace

CString ProductCatalogue::ProductCode(int maker, int record)
{
    CString code;
    // Both numbers are padded to four digits: maker 9001 and record 12 give "9001-0012".
    code.Format("%04d-%04d", maker, record);
    return code;
}

CString ProductCatalogue::MakerListPath(const CString& folder)
{
    return JoinPath(folder, MakerListFile);
}

CString ProductCatalogue::CataloguePath(const CString& folder, int maker)
{
    CString name;
    // Maker 12 is read from "ZVK-0012.XLS" in the folder.
    name.Format("ZVK-%04d.XLS", maker);
    return JoinPath(folder, name);
}

CString ProductCatalogue::ByRecord(const CString& table, const CString& column, long record)
{
    CString sql;
    // The record goes in as a bare integer and the names in brackets.
    sql.Format("SELECT * FROM [%s] WHERE [%s]=%ld", table.GetString(), column.GetString(), record);
    return sql;
}

CString ProductCatalogue::ByRecordList(const CString& table, const CString& column, const CString& records)
{
    CString sql;
    // The records go into IN as given, so the caller passes a comma list such as "3,5,8".
    sql.Format("SELECT * FROM [%s] WHERE [%s] IN (%s)", table.GetString(), column.GetString(), records.GetString());
    return sql;
}

CString ProductCatalogue::Containing(const CString& table, const CString& column, const CString& text)
{
    CString sql;
    // A '*' on both sides matches the text anywhere in the cell; apostrophes in the text are
    // doubled so they cannot end the pattern.
    sql.Format("SELECT * FROM [%s] WHERE [%s] LIKE '*%s*'", table.GetString(), column.GetString(),
               QuotedInside(text).GetString());
    return sql;
}

CString ProductCatalogue::ByTextWithPositive(const CString& table, const CString& column, const CString& text,
                                             const CString& numberColumn)
{
    // Only rows whose number column is above 0 match.
    return "SELECT * FROM " + Bracketed(table) + " WHERE " + Bracketed(column) + "=" + SqlTextLiteral(text) +
           " AND " + Bracketed(numberColumn) + " > 0";
}

CString ProductCatalogue::ByTwoTexts(const CString& table, const CString& column1, const CString& text1,
                                     const CString& column2, const CString& text2)
{
    return "SELECT * FROM " + Bracketed(table) + " WHERE " + Bracketed(column1) + "=" + SqlTextLiteral(text1) +
           " AND " + Bracketed(column2) + "=" + SqlTextLiteral(text2);
}

CString ProductCatalogue::ByText(const CString& table, const CString& column, const CString& text)
{
    return "SELECT * FROM " + Bracketed(table) + " WHERE " + Bracketed(column) + "=" + SqlTextLiteral(text);
}

std::vector<ProductCatalogue::PipeMaker> ProductCatalogue::PipeMakers(const CString& folder)
{
    std::vector<PipeMaker> makers;
    CData data;
    // A table that fails to open gives an empty list.
    if (OpenWorkbookTable(data, MakerListPath(folder), PipeMakersSheet, "") != 0)
        return makers;
    for (int r = 0; r < data.m_nRecordCount; ++r)
    {
        // A maker whose number cannot be read is named and listed as no maker.
        const std::optional<int> number = CatalogueKey(data, "ČísloDatabáze", r, MakerListPath(folder));
        if (!number)
            continue;
        PipeMaker maker;
        maker.number = *number;
        data.GetStringValue("Výrobce otopných trubek", maker.name, r, -1, 0);
        data.GetStringValue("Vyhledat", maker.search, r, -1, 0);
        makers.push_back(maker);
    }
    data.CloseTable();
    data.Close();
    return makers;
}

std::vector<ProductCatalogue::Product> ProductCatalogue::Products(const CString& folder, int maker,
                                                                  const CString& sql)
{
    std::vector<Product> products;
    Rows(CataloguePath(folder, maker), DataSheet, sql, products);
    return products;
}

CString ProductCatalogue::Cell(const Product& row, const char* column)
{
    // A column the row lacks reads as an empty text.
    const auto found = row.find(column);
    return found == row.end() ? CString() : found->second;
}

std::vector<ProductCatalogue::Product> ProductCatalogue::ProductsOfItems(const CString& cataloguePath,
                                                                         const CString& items)
{
    std::set<int> listed;
    std::size_t start = 0;
    const std::string& text = items.str();
    // The loop runs while start is at most the length, so the item after the last comma is read
    // too. "3,5" gives {3, 5}, and duplicates collapse. An item that is no number, or an empty
    // text, lists 0.
    while (start <= text.size())
    {
        // With no comma left, find gives npos, and min ends the item at the end of the text.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        listed.insert(ReadInteger(CString(text.substr(start, comma - start))));
        start = comma + 1;
    }
    std::vector<Product> products;
    Rows(cataloguePath, DataSheet, CString(), products);
    std::erase_if(products,
                  [&listed](const Product& product)
                  {
                      // A row stays only when its record cell reads as a number whose whole part
                      // is listed, so 12.7 counts as 12.
                      const StoredText read = ReadStoredText(Cell(product, RecordColumn));
                      return read.kind != StoredText::Number || !listed.count(int(read.value));
                  });
    return products;
}

bool ProductCatalogue::Rows(const CString& path, const CString& sheet, const CString& sql, std::vector<Product>& rows)
{
    // Cleared first, so a sheet that fails to open leaves no rows and returns false.
    rows.clear();
    CData data;
    if (OpenWorkbookTable(data, path, sheet, sql) != 0)
        return false;
    for (int r = 0; r < data.m_nRecordCount; ++r)
    {
        // A row with a blank record cell is kept; one whose record cell is set but is not a valid
        // key is skipped.
        if (ReadStoredText(ReadNumberCell(data, RecordColumn, r).text).kind != StoredText::Blank
            && !CatalogueKey(data, RecordColumn, r, path))
            continue;
        Product row;
        for (int c = 0; c < data.m_nColCount; ++c)
        {
            CString text;
            data.GetNumberText(c, text, r);
            // Keyed by column name, so a later column of the same name replaces an earlier one's
            // text.
            row[data.m_aColNames[c]] = text;
        }
        rows.push_back(std::move(row));
    }
    data.CloseTable();
    data.Close();
    return true;
}
