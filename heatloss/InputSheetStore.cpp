/*
 * Writes the input table's rows into a ProjectSheetStore opened for the sheet named by
 * InputSheet::TableName. Each row is appended to the store's table, and each cell is stored either
 * through its held StoredCellValue or by its non-empty text. A row that fails makes the store
 * refuse, and the result of Put alone decides between 1 and 0.
 */
#include "heatloss/InputSheetStore.h"

#include "common/ProjectSheetStore.h"
#include "datalib/CData.h"
#include "datalib/StoredCellValue.h"
#include "heatloss/InputSheet.h"

namespace
{
bool AppendRow(CData& data, const InputSheetTexts& texts, const InputSheetHeld& held)
{
    if (!data.AddRow())
        return false;
    // AddRow has just grown the table, so the new row is the last record.
    const int row = data.m_nRecordCount - 1;
    // Texts beyond the table's own column count are not written.
    const int columns = std::min(int(texts.size()), data.m_nColCount);
    bool written = true;
    for (int column = 0; column < columns; ++column)
    {
        if (std::size_t(column) < held.size() && held[std::size_t(column)])
            written = held[std::size_t(column)]->StoreInto(data, column, row) && written;
        else if (!texts[column].IsEmpty())
            written = data.SetStringValue(column, texts[column], row) && written;
    }
    return written;
}
} // namespace

int SaveInputSheet(const std::vector<InputSheetTexts>& rows, const std::vector<InputSheetHeld>& held)
{
    ProjectSheetStore store(InputSheet::TableName());
    if (!store.Begin())
        return 0;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (!AppendRow(store.Table(), rows[r], r < held.size() ? held[r] : InputSheetHeld()))
        {
            store.Refuse();
            break;
        }
    // Put is reached after a refusal too.
    return store.Put() ? 1 : 0;
}
