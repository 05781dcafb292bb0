/*
 * Loads a pipe's dimensions and conductivities from the maker's product catalogue workbook by its
 * code. LoadFromDatabase first resets the values to the class defaults, so a missing row or a cell
 * not above 0 leaves the default in place. A cell that is no number is reported through
 * RecordStoredNumberFault and the current value is kept. CopyFrom copies the code and values
 * between two pipes.
 */
#include "hydraulics/CTopnaTrubka.h"

#include "common/AppSettings.h"
#include "common/OpenWorkbookTable.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ProductCatalogue.h"

IMPLEMENT_DYNCREATE(CTopnaTrubka, CObject)

namespace
{
// The value of the column of the item's row (row 0 of the query), or the current value when the
// cell is not above 0. A cell that is no number (a formula's error among them) is named with the
// catalogue, the item and the column, and the current value is kept.
void ReadPositive(CData& data, const char* column, double& value, const StoredPlace& item)
{
    const NumberCell cell = ReadNumberCell(data, column, 0);
    const StoredText read = ReadStoredText(cell.text);
    if (cell.formulaError || read.kind == StoredText::NotNumber)
    {
        StoredPlace place = item;
        place.column = column;
        CString instead;
        instead.Format("platí hodnota %g", value);
        RecordStoredNumberFault({place, cell.text, instead, RefusalReason(cell)});
        return;
    }
    if (read.kind == StoredText::Number && read.value > 0.0)
        value = read.value;
}
} // namespace

void CTopnaTrubka::ResetValues()
{
    // A default-constructed object supplies the defaults, so they live in one place, the field
    // initializers; the code is not reset.
    const CTopnaTrubka defaults;
    m_dOuterDiameter = defaults.m_dOuterDiameter;
    m_dCoatingDiameter = defaults.m_dCoatingDiameter;
    m_dWallThickness = defaults.m_dWallThickness;
    m_dPipeConductivity = defaults.m_dPipeConductivity;
    m_dCoatingConductivity = defaults.m_dCoatingConductivity;
}

int CTopnaTrubka::LoadFromDatabase(CString code)
{
    m_strCode = code;
    ResetValues();
    // The first four characters give the maker and the last four give the item, as in a code of
    // the form "%04d-%04d".
    const int maker = ReadInteger(code.Left(4));
    const int item = ReadInteger(code.Right(4));
    const CString sql = ProductCatalogue::ByRecord(ProductCatalogue::DataSheet, ProductCatalogue::RecordColumn, item);
    CData data;
    const CString path = ProductCatalogue::CataloguePath(AppSettings::Get().PathList, maker);
    // A table that does not open gives 0, with the values already reset to their defaults.
    if (OpenWorkbookTable(data, path, ProductCatalogue::DataSheet, sql) < 0)
        return 0;
    // Only a single matching row is read, so no row or several rows keep the defaults and still
    // return 1.
    if (data.m_nRecordCount == 1)
    {
        const StoredPlace place = CataloguePlace(path, item, "");
        ReadPositive(data, "Průměr trubky", m_dOuterDiameter, place);
        ReadPositive(data, "Průměr povlaku", m_dCoatingDiameter, place);
        ReadPositive(data, "TepVod trubky", m_dPipeConductivity, place);
        ReadPositive(data, "TepVod povlaku", m_dCoatingConductivity, place);
        ReadPositive(data, "Tloušťka stěny", m_dWallThickness, place);
    }
    data.CloseTable();
    data.Close();
    return 1;
}

void CTopnaTrubka::CopyFrom(const CTopnaTrubka* other)
{
    // Null leaves the pipe unchanged.
    if (!other)
        return;
    m_strCode = other->m_strCode;
    m_dOuterDiameter = other->m_dOuterDiameter;
    m_dCoatingDiameter = other->m_dCoatingDiameter;
    m_dWallThickness = other->m_dWallThickness;
    m_dPipeConductivity = other->m_dPipeConductivity;
    m_dCoatingConductivity = other->m_dCoatingConductivity;
}
