/*
 * Turns a jet::StoredCell as read into a COleVariant of its kind, beside its format and formula,
 * and writes all three back through CData's stored setters.
 */
#include "datalib/StoredCellValue.h"

#include "datalib/CData.h"
#include "platform/dao/JetValue.h"

StoredCellValue::StoredCellValue(const jet::StoredCell& cell) : m_format(cell.format), m_formula(cell.formula)
{
    switch (cell.kind)
    {
    case jet::StoredCell::Kind::Text:
        m_value = COleVariant(CString(cell.text));
        break;
    case jet::StoredCell::Kind::Number:
        m_value = COleVariant(cell.number);
        break;
    case jet::StoredCell::Kind::Boolean:
        m_value = COleVariant(short(cell.boolean ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL);
        break;
    case jet::StoredCell::Kind::Error:
        // The error's code is kept in the variant's scode, which StoreInto passes to
        // SetStoredError.
        m_value = COleVariant(long(cell.error), VT_ERROR);
        break;
    case jet::StoredCell::Kind::Empty:
        break;
    }
}

int StoredCellValue::StoreInto(CData& data, int col, int row) const
{
    if (!IsKept())
        return 0;
    // An empty value counts as stored, so a formula with an empty result still gets its format and
    // formula written; the format and formula follow only a stored value.
    const int stored = m_value.vt == VT_EMPTY   ? 1
                       : m_value.vt == VT_ERROR ? data.SetStoredError(col, int(m_value.scode), row)
                                                : data.SetStoredValue(col, m_value, row);
    return stored && (m_format.IsEmpty() || data.SetFormat(col, m_format, row)) &&
                   (!m_formula || data.SetStoredFormula(col, m_formula, row))
               ? 1
               : 0;
}
