#pragma once
// The rows of the input sheet "SeznamV$" as texts: the building, its rooms, the cooled walls
// of each room and the openings of each wall, one row an element in tree order. A row's kind
// is not stored; it follows from which of "Délka", "Rozdíl teplot" and "souč_I" are filled,
// and the room number.

#include "heatloss/HeatLossMessage.h"
#include "platform/core/CString.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

class CData;


class InputSheet
{
public:
    // The sheet's columns in their order (sheet column index).
    enum Column
    {
        Number,                // "Číslo                Místnosti"
        Name,                  // "NázevM": room name, wall or opening kind code
        Ti,                    // "TeplotaM"
        Length,                // "Délka": a room's length
        Width,                 // "Šířka": a room's width, a wall's or opening's length
        Height,                // "Výška"
        Count,                 // "Počet Otvorů": a room's doors, an opening's count
        AirExchange,           // "Výměna vzduchu"
        Orientation,           // "Světová strana"
        TemperatureDifference, // "Rozdíl teplot"
        U,                     // "souč_K"
        I,                     // "souč_I"
        JointLength,           // "délka spáry": a wall's slot, an opening's joint length
        Format,                // "Format"
        ColumnCount
    };

    // Levels of the input tree.
    enum Level
    {
        BuildingLevel = 1,
        RoomLevel = 2,
        WallLevel = 3,
        OpeningLevel = 4
    };

    // One row's cells as texts, kept one after another in one string: a row costs less than a
    // hundred bytes beside its texts, where a text object for each cell would cost a page of
    // memory for every nine rows of the largest project.
    class Row
    {
    public:
        // A cell of a row that can be written: assigned a text, read as one.
        class Cell
        {
        public:
            Cell(Row& row, int column) : m_row(row), m_column(column) {}
            Cell& operator=(const CString& text)
            {
                m_row.Set(m_column, text.str());
                return *this;
            }
            Cell& operator=(const char* text)
            {
                m_row.Set(m_column, text);
                return *this;
            }
            operator CString() const { return CString(m_row.View(m_column)); }
            std::string str() const { return std::string(m_row.View(m_column)); }
            bool IsEmpty() const { return m_row.View(m_column).empty(); }
            friend bool operator==(const Cell& cell, const CString& text)
            {
                return cell.m_row.View(cell.m_column) == text.str();
            }

        private:
            Row& m_row;
            int m_column;
        };

        CString operator[](int column) const { return CString(View(column)); }
        Cell operator[](int column) { return Cell(*this, column); }
        std::string_view View(int column) const
        {
            const std::size_t start = column == 0 ? 0 : EndOf(column - 1);
            return std::string_view(m_texts).substr(start, EndOf(column) - start);
        }
        // Sets the cell's text; the cell holds no formula's error from then on.
        void Set(int column, std::string_view text);
        // Whether the cell of a column of numbers holds a formula's error, whose text is the one a
        // spreadsheet shows ("#DIV/0!"): a text cell may hold that text as well.
        bool IsError(int column) const { return (m_errors >> column) & 1u; }
        void MarkError(int column) { m_errors |= std::uint16_t(1u << column); }
        // Every cell's text, in the order of the columns.
        std::vector<CString> Texts() const;
        friend bool operator==(const Row& row, const Row& other);

    private:
        // Where a cell's text ends: the cells from m_kept on are empty, at the end of the texts.
        std::size_t EndOf(int column) const { return column < m_kept ? m_ends[size_t(column)] : m_texts.size(); }
        void Append(int column, std::string_view text);

        std::string m_texts;
        std::array<std::uint32_t, ColumnCount> m_ends{}; // where each cell's text ends, m_kept of them
        int m_kept = 0;
        std::uint16_t m_errors = 0; // a bit for each column whose cell holds a formula's error
    };

    std::vector<Row> rows;
    // The formulas' errors in the columns of texts (the room's number and name, the orientation),
    // which the rows hold as empty texts, by row and column: the text a spreadsheet shows for
    // each ("#DIV/0!"), for the input table to show and to store back as that error.
    std::map<std::pair<int, int>, CString> textErrors;
    // Which columns the sheet has; a sheet made in memory has them all.
    std::array<bool, ColumnCount> present = MakePresent();

    static CString TableName();
    static CString ColumnName(Column column);

    // Reads every row of the table open in data, the cells of each column as texts: a number
    // cell of a column of numbers with every digit of its value, a cell of a column of texts as
    // the file holds it, a number there as a spreadsheet shows it ("101"); a column the table
    // lacks reads as empty. The format column is not read. A formula's error is named: a
    // number column's read as the text a spreadsheet shows and marked (Row::IsError), a text
    // column's kept in textErrors.
    void Read(CData& data);

    // Whether the column with that index of the table open in data is one of the texts; every
    // other column holds numbers, read as numbers whatever their display format.
    static bool IsTextColumnIndex(CData& data, int index);
    // One cell of the column with that index of the table open in data, as Read takes it.
    static void ReadCell(CData& data, int index, bool textColumn, CString& text, int row);
    // The same, and whether the cell holds a formula's error: a text column's error then as the
    // text a spreadsheet shows for it ("#N/A"), as Read keeps it in textErrors.
    static void ReadCell(CData& data, int index, bool textColumn, CString& text, bool& formulaError, int row);

    // Opens the sheet of the workbook, reads it and closes it again, showing nothing; the
    // message 61471 or 61472 when the workbook or the sheet does not open.
    HeatLossMessage ReadWorkbook(const CString& path);

    // The level of a row: the first row is the building; otherwise "souč_I" filled makes an
    // opening, else "Rozdíl teplot" a wall, else "Délka" or the room number a room, else a
    // building row.
    int LevelOf(int row) const;

    // The first column that the calculation reads and the sheet lacks; ColumnCount when none.
    Column FirstMissingColumn() const;

    // Non-empty once leading blanks are removed.
    static bool IsFilled(const CString& cell) { return IsFilled(std::string_view(cell.str())); }
    static bool IsFilled(std::string_view cell);
    // Whether a cell starts with a number (blanks and a sign before it).
    static bool StartsWithNumber(const CString& cell);
    // Whether a cell is nothing but a whole number of at most nine digits, a minus before it
    // allowed ("4500", "-15"), and that number: what the general parse reads from it, without
    // the general parse.
    static bool IsPlainWholeNumber(const CString& cell, int& value);
    // Whether a cell is nothing but a number of at most 15 digits, a minus before it and one
    // decimal separator between its digits allowed ("0.35", "-1,5"), and that number: what the
    // general parse reads from it, without the general parse.
    static bool IsPlainNumber(const CString& cell, double& value);

private:
    // The room number, the name, the orientation and the format are texts.
    static bool IsTextColumn(Column column);
    static std::array<bool, ColumnCount> MakePresent()
    {
        std::array<bool, ColumnCount> all;
        all.fill(true);
        return all;
    }
};
