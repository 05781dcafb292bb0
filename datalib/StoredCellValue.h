#pragma once
// A cell of a workbook as the file held it when it was read (CData::GetStoredCells): its kind,
// its value, its number format and the formula whose result it is, kept to be stored back the
// same while nobody changes it.

#include "platform/core/COleVariant.h"
#include "platform/core/CString.h"

#include <memory>

class CData;

namespace workbook
{
class CellFormula;
}

namespace jet
{
struct StoredCell;
}

class StoredCellValue
{
public:
    StoredCellValue() = default;
    // The cell as handed; an empty cell keeps nothing.
    explicit StoredCellValue(const jet::StoredCell& cell);

    // Whether the cell held a value, or a formula (whose result may be empty).
    bool IsKept() const { return m_value.vt != VT_EMPTY || m_formula; }
    // Whether the cell holds a formula's result.
    bool HoldsFormula() const { return m_formula != nullptr; }
    // Whether the cell holds a formula's error (not a text that reads as one).
    bool IsError() const { return m_value.vt == VT_ERROR; }
    // Stores the cell into the column's cell of the row (-1: the current row) of the table open
    // in data, whatever the column's type: a text as that text, a number as that number, a
    // Boolean as a Boolean, an error as that error, each in the number format it was read in and
    // as the result of the formula it was.
    // 0 when it was refused or nothing is kept.
    int StoreInto(CData& data, int col, int row) const;

private:
    COleVariant m_value; // VT_BSTR, VT_R8, VT_BOOL; VT_ERROR with the error's code
    CString m_format;    // empty: its kind's own
    std::shared_ptr<const workbook::CellFormula> m_formula; // null: none
};
