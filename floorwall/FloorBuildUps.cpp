/*
 * Reads and writes floor build-ups in the build-up sheet of the catalogue workbook: a header row
 * with order 0 holds a build-up's key and name, and its layer rows, ordered from 1 upward, carry
 * the same key. Queries are SQL text over the sheet, with text values passed through
 * SqlTextLiteral, and the rows come back as cell texts that become headers and layers. Layer
 * numbers stay as text written with a dot, and RecomputeLayer derives a layer's thermal resistance
 * from its thickness and conductivity. Saving removes every row of a key first and then appends
 * the header and layers anew.
 */
#include "floorwall/FloorBuildUps.h"

#include "common/CommonRoutines.h"
#include "common/OpenWorkbookTable.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "datalib/SqlTextLiteral.h"
#include "heatloss/CatalogueRows.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ProductCatalogue.h"
#include "platform/core/NumberText.h"

#include <cmath>
#include <optional>

namespace
{

CString Text(const SheetTexts& row, const char* column)
{
    return ProductCatalogue::Cell(row, column);
}

// Joins a source number and the record number read from the text, each padded to four digits after
// rounding: source 1 and record "12" give "0001-0012".
CString ItemCode(int source, const CString& record)
{
    CString code;
    code.Format("%04d-%04d", source, int(std::lround(ReadStoredText(record).value)));
    return code;
}

std::vector<BuildUpHeader> Headers(const std::vector<SheetTexts>& rows)
{
    std::vector<BuildUpHeader> headers;
    for (const SheetTexts& row : rows)
        headers.push_back({Text(row, "Odkaz"), Text(row, "Popis položky")});
    return headers;
}

} // namespace

CString CatalogueFile(const CString& dataFolder)
{
    return JoinPath(dataFolder, "MekrData.xls");
}

// Only a text with a dot is trimmed: trailing zeros go, then a trailing dot, so "2.500" becomes
// "2.5" and "3.000" becomes "3", while "100" keeps its zeros.
CString TrimNumberText(CString text)
{
    if (text.Find('.') < 0)
        return text;
    text.TrimRight("0");
    text.TrimRight(".");
    return text;
}

// Resistance is thickness times 0.001 over conductivity: 50 and 0.04 give 1.25. A zero
// conductivity leaves all three texts as they were.
void RecomputeLayer(BuildUpLayer& layer)
{
    const double thickness = ReadStoredText(layer.vrstva).value;
    const double conductivity = ReadStoredText(layer.vodivost).value;
    if (conductivity == 0.0)
        return;
    const double resistance = thickness * 0.001 / conductivity;
    // Layer texts keep '.' whatever the user's separator: they go into the catalogue as written.
    const NumberText::ScopedSeparator dot('.');
    layer.vrstva = TrimNumberText(WriteNumber("%f", thickness));
    layer.vodivost = TrimNumberText(WriteNumber("%f", conductivity));
    layer.tepelOdpor = TrimNumberText(WriteNumber("%f", resistance));
}

bool ReadSheetRows(const CString& path, const CString& sheet, const CString& sql, std::vector<SheetTexts>& rows)
{
    return ProductCatalogue::Rows(path, sheet, sql, rows);
}

bool ReadBuildUpHeaders(const CString& dataFolder, std::vector<BuildUpHeader>& headers)
{
    CString sql;
    // Only header rows, those with order 0, are selected.
    sql.Format("SELECT * FROM [%s] WHERE [%s]=%d", kBuildUpSheet, "Pořadí", 0);
    std::vector<SheetTexts> rows;
    const bool read = ReadSheetRows(CatalogueFile(dataFolder), kBuildUpSheet, sql, rows);
    headers = Headers(rows);
    return read;
}

bool ReadFloorSystemBuildUps(const CString& dataFolder, const CString& systemCode, std::vector<BuildUpHeader>& headers)
{
    CString sql;
    // Headers of those build-ups that have at least one row whose item code is the system code.
    sql.Format("SELECT * FROM [%s] WHERE [%s]=%d AND [%s] IN (SELECT [%s] FROM [%s] WHERE [%s]=%s)", kBuildUpSheet,
               "Pořadí", 0, "Odkaz", "Odkaz", kBuildUpSheet, "Kód položky", SqlTextLiteral(systemCode).GetString());
    std::vector<SheetTexts> rows;
    const bool read = ReadSheetRows(CatalogueFile(dataFolder), kBuildUpSheet, sql, rows);
    headers = Headers(rows);
    return read;
}

bool ReadBuildUpLayers(const CString& dataFolder, const CString& key, std::vector<BuildUpLayer>& layers)
{
    CString sql;
    // Layer rows of one key, those with order above 0, ascending by order; the header row is left
    // out.
    sql.Format("SELECT * FROM [%s] WHERE [%s]=%s AND [%s]>0 ORDER BY [%s] ASC", kBuildUpSheet, "Odkaz",
               SqlTextLiteral(key).GetString(), "Pořadí", "Pořadí");
    std::vector<SheetTexts> rows;
    // Clearing before the read leaves layers empty when the read fails.
    layers.clear();
    if (!ReadSheetRows(CatalogueFile(dataFolder), kBuildUpSheet, sql, rows))
        return false;
    for (const SheetTexts& row : rows)
        layers.push_back({Text(row, "Kód položky"), Text(row, "Typ"), Text(row, "Popis položky"),
                          TrimNumberText(Text(row, "vrstva")), TrimNumberText(Text(row, "vodivost")),
                          TrimNumberText(Text(row, "tepelOdpor")), Text(row, "skupina")});
    return true;
}

CString BuildUpKeyOfName(const CString& dataFolder, const CString& name)
{
    CString sql;
    sql.Format("SELECT * FROM [%s] WHERE [%s]=%s", kBuildUpSheet, "Popis položky", SqlTextLiteral(name).GetString());
    std::vector<SheetTexts> rows;
    // A name matching no row, or more than one, gives an empty key.
    if (!ReadSheetRows(CatalogueFile(dataFolder), kBuildUpSheet, sql, rows) || rows.size() != 1)
        return CString();
    return Text(rows[0], "Odkaz");
}

std::vector<BuildUpLayerValues> LayerValues(const std::vector<BuildUpLayer>& layers)
{
    std::vector<BuildUpLayerValues> values;
    for (const BuildUpLayer& layer : layers)
    {
        // A group is a whole number (2 stays 2 with a spreadsheet's noise); a fraction is no group.
        const std::optional<double> whole = NumberText::WholeNumberOf(ReadStoredText(layer.skupina).value);
        // A value of 1000 or more in magnitude also counts as no group, which keeps the int
        // conversion in range.
        const int group = whole && std::fabs(*whole) < 1000.0 ? int(*whole) : 0;
        values.push_back({group, ReadStoredText(layer.vrstva).value, ReadStoredText(layer.tepelOdpor).value});
    }
    return values;
}

// A covering layer takes group 1 and an item code of source 1; its number texts are taken as they
// stand.
BuildUpLayer CoveringLayer(const SheetTexts& row)
{
    return {ItemCode(1, Text(row, "Věta")), Text(row, "typ krytiny"), Text(row, "popis krytiny"),
            Text(row, "vrstva"),            Text(row, "vodivost"),    Text(row, "tepelOdpor"),
            "1"};
}

BuildUpLayer MaterialLayer(const SheetTexts& row, int group)
{
    CString density = Text(row, "Objemová hmotnost");
    if (density.Find('.') >= 0)
        density = TrimNumberText(density);
    // Thickness and resistance start empty; RecomputeLayer then rewrites the number texts from the
    // values they read as.
    BuildUpLayer layer{ItemCode(0, Text(row, "Věta")), Text(row, "Materiál"), density, CString(),
                       Text(row, "Výpočtová Tepelná vodivost"), CString(), CString()};
    layer.skupina.Format("%d", group);
    RecomputeLayer(layer);
    return layer;
}

// An insulation layer takes group 3 and the maker as the source of its item code.
BuildUpLayer InsulationLayer(const SheetTexts& row, int maker)
{
    return {ItemCode(maker, Text(row, "Věta")), Text(row, "Typ"),      Text(row, "Název"),
            Text(row, "vrstva"),                Text(row, "vodivost"), Text(row, "tepelOdpor"),
            "3"};
}

BuildUpWrite RemoveBuildUp(const CString& dataFolder, const CString& key)
{
    BuildUpWrite result;
    const CatalogueRewrite rewrite = RemoveCatalogueRows(dataFolder, kBuildUpSheet, "Odkaz", key);
    result.removed = rewrite.succeeded;
    result.message = rewrite.message;
    if (!rewrite.succeeded && rewrite.message.IsEmpty())
    {
        // No catalogue at all: the opener says so.
        std::vector<SheetTexts> none;
        // The rows read are discarded and removed stays false; only the opener's report of the
        // missing catalogue matters.
        ReadSheetRows(CatalogueFile(dataFolder), kBuildUpSheet, CString(), none);
    }
    return result;
}

BuildUpWrite SaveBuildUp(const CString& dataFolder, const CString& key, const CString& name,
                         const std::vector<BuildUpLayer>& layers, bool headerOnly)
{
    // Saving replaces the key's rows; when the removal fails, nothing is written.
    BuildUpWrite result = RemoveBuildUp(dataFolder, key);
    if (!result.removed)
        return result;
    CData data;
    // When the table does not open, the result returns before any row is added.
    if (OpenWorkbookTable(data, CatalogueFile(dataFolder), kBuildUpSheet, CString()) != 0)
        return result;
    bool ok = data.AddRow() && data.SetStringValue("Pořadí", "0", -1, 0) &&
              data.SetStringValue("Odkaz", key, -1, 0) && data.SetStringValue("Popis položky", name, -1, 0);
    int position = 0;
    // With headerOnly, only the header row is written; layers are numbered from 1 upward in the
    // order given.
    for (const BuildUpLayer& layer : headerOnly ? std::vector<BuildUpLayer>() : layers)
    {
        // After a failed row or cell, no further layers are added.
        if (!ok)
            break;
        CString number;
        number.Format("%d", ++position);
        const std::pair<const char*, CString> cells[] = {
            {"Pořadí", number},
            {"Kód položky", layer.code},
            {"Typ", layer.typ},
            {"Popis položky", layer.popis},
            {"vrstva", TrimNumberText(layer.vrstva)},
            {"vodivost", TrimNumberText(layer.vodivost)},
            {"tepelOdpor", TrimNumberText(layer.tepelOdpor)},
            {"skupina", layer.skupina},
            {"Odkaz", key}};
        ok = data.AddRow() != 0;
        for (const auto& [column, text] : cells)
            ok = ok && data.SetStringValue(column, text, -1, 0);
    }
    data.CloseTable();
    // Flush runs even after a failure, so the rows already added are written; written is true only
    // when every step and the flush succeeded.
    ok = data.Flush() && ok;
    data.Close();
    result.written = ok;
    return result;
}
