#pragma once
// Numbers kept in the project's sheets and in the settings, read by the one rule by which the
// program reads a typed number (NumberText::ReadTyped): a number cell's text, or a text that is
// wholly one number ("1 200", "1 200,5", digits grouped by a no-break space, either decimal
// separator). A text that is not wholly one number ("12 kW", "1 2") is never taken by its first
// digits: it counts as a blank cell, and the place where it lies is recorded so that the command
// which loaded it names every such place once (NameStoredNumberFaults).

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <optional>
#include <vector>

class CData;

// What a stored text holds.
struct StoredText
{
    enum Kind
    {
        Blank,     // nothing but blanks
        Number,    // wholly one number
        NotNumber, // anything else
    };
    Kind kind = Blank;
    double value = 0.0;
};
StoredText ReadStoredText(const CString& text);

// The stored text as a box shows it: each control character (a NUL among them) as its picture
// (U+2400 and on), where a box would cut the text at a NUL or show nothing.
CString VisibleStoredText(const CString& text);

// Where a stored value lies: a cell of a sheet ("DimenzSegm$", its data row counted from 0 below
// the row of names, its column's name) or a setting (no sheet, the setting's name).
struct StoredPlace
{
    StoredPlace() = default;
    StoredPlace(const CString& sheet, int row, const CString& column) : sheet(sheet), row(row), column(column)
    {
    }

    CString sheet;
    int row = 0;
    CString column;
    // A cell of a maker's product catalogue rather than of the project: its file ("ZVK-9001.XLS")
    // and the item ("Věta") whose row it is; the row is then of no meaning to the user. An item
    // below 0: the row's own key is what cannot be read, and the sheet's row names the place.
    CString catalogue;
    int item = 0;
};
// The place of a column of a catalogue's item: the catalogue named by its file alone.
StoredPlace CataloguePlace(const CString& cataloguePath, int item, const char* column);
// The place of a cell of a catalogue's row whose item is not known: the catalogue named by its
// file, the sheet, its data row counted from 0 below the row of names, the column.
StoredPlace CatalogueRowPlace(const CString& cataloguePath, const CString& sheet, int row, const char* column);

// A stored text that the program does not take, with what the program takes instead ("počítá se
// s hodnotou 0") and why it does not take the text.
struct StoredNumberFault
{
    StoredPlace place;
    CString text;
    CString instead;
    CString reason = "není číslo";
};

// A cell as a number field reads it (CData::CellField::Number), with whether it holds a
// formula's error: its text is then the one a spreadsheet shows ("#DIV/0!"), which a text cell
// may hold as well. A text alone (a setting's, a cell read without its kind) is no error.
struct NumberCell
{
    NumberCell() = default;
    NumberCell(const CString& text, bool formulaError = false) : text(text), formulaError(formulaError) {}
    NumberCell(const char* text) : text(text) {}

    CString text;
    bool formulaError = false;
};
// The cell of the column in the row of the table open in data, read so; an empty one for a
// column the table lacks.
NumberCell ReadNumberCell(CData& data, const char* column, int row);

// The number of a stored cell: whenBlank for a blank text; whenBlank as well for a text that is
// not wholly one number, recorded as a fault at place (a formula's error as "je chyba vzorce").
double StoredNumber(const NumberCell& cell, double whenBlank, const StoredPlace& place);
// The same for a whole number: a number within a few units in the last place of a whole number
// (a spreadsheet's 4.03*1000 is 4030.0000000000005) is that whole number; a real fraction and a
// number beyond the integers are recorded as faults too, and whenBlank is taken for them.
int StoredInteger(const NumberCell& cell, int whenBlank, const StoredPlace& place);

// The range of values a stored number is taken within, inclusive, with the unit it is named in
// ("mm", "K"; empty for none).
struct StoredRange
{
    double low;
    double high;
    const char* unit = "";
};

bool IsWithin(double value, const StoredRange& range);
// Why a number outside the range is not taken: "je mimo rozsah 1 až 25 K".
CString OutsideRangeText(const StoredRange& range);

// The same within a range: a number outside it is named with the range, and whenBlank is taken.
double StoredNumber(const NumberCell& cell, double whenBlank, const StoredPlace& place, const StoredRange& range);
int StoredInteger(const NumberCell& cell, int whenBlank, const StoredPlace& place, const StoredRange& range);

// The same for a cell of the table open in data (ReadNumberCell), its place the table's name,
// the row and the column.
double StoredCellNumber(CData& data, const char* column, int row, double whenBlank);
int StoredCellInteger(CData& data, const char* column, int row, int whenBlank);

// The key of a catalogue's row (its item "Věta", a maker's number "ČísloDatabáze") in the row of
// the table open in data, read from the catalogue at cataloguePath: a whole number; none for a
// blank cell; none as well for a formula's error, a text or a fraction, which is named by the
// catalogue, its row and the column, so that its row is never taken as an item 0.
std::optional<int> CatalogueKey(CData& data, const char* column, int row, const CString& cataloguePath);

// The faults recorded since they were last taken, each place once, in the order met.
void RecordStoredNumberFault(const StoredNumberFault& fault);
// Why a stored cell is not taken: a formula's error is named as one, any other text by the
// reason given.
CString RefusalReason(const NumberCell& cell, const char* otherwise = "není číslo");
// A cell that holds a formula's error (shown as "#N/A") and that its field takes as an empty cell.
void RecordErrorTakenAsEmpty(const StoredPlace& place, const CString& shown);
std::vector<StoredNumberFault> TakeStoredNumberFaults();
// The Czech text that names the faults, one line each.
CString StoredNumberFaultsText(const std::vector<StoredNumberFault>& faults);
// Shows one box naming every fault recorded since they were last taken that the user has not been
// told of since the project opened (the same text at the same place); nothing when none is left.
// A printed report that reads a refused value again names nothing.
void NameStoredNumberFaults(HWND owner);
// The same for a dialog where the user puts the values of these sheets right ("SeznamM$"): the
// faults of its sheets are named once more, the first time such a dialog opens after the
// project did.
void NameStoredNumberFaultsToMend(HWND owner, const std::vector<CString>& sheets);
// A project opened or made anew: each fault it holds is told again, and none of the project
// before is left to tell.
void ForgetToldStoredNumberFaults();
