/*
 * Reads numbers kept in sheet cells, catalogues and settings. Blank text gives the caller's
 * default silently. A non-number, a non-whole integer, a formula error or a value out of its range
 * also gives the default, but is recorded as a fault at its place. Faults wait in one list under a
 * mutex until a Name call shows them in one warning and counts them as told, so the same text at
 * the same place is not told twice. ForgetToldStoredNumberFaults clears everything, so faults are
 * named afresh.
 */
#include "common/StoredNumbers.h"

#include "common/AppSettings.h"
#include "datalib/CData.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"

#include <climits>
#include <cmath>
#include <mutex>

namespace
{
// Guards g_faults, g_told and g_toldToMend; every function that touches them takes it first.
std::mutex g_faultsLock;
// Pending faults, at most one per place, because RecordStoredNumberFault drops a second fault at a
// place already pending.
std::vector<StoredNumberFault> g_faults;
// Told since the project opened: anywhere, and in a dialog where the user puts them right.
std::vector<StoredNumberFault> g_told;
std::vector<StoredNumberFault> g_toldToMend;

bool SamePlace(const StoredPlace& a, const StoredPlace& b)
{
    return a.sheet == b.sheet && a.row == b.row && a.column == b.column && a.catalogue == b.catalogue &&
           a.item == b.item;
}

// A fault counts as known only with the same place and the same text, so a new text at a told
// place is named again.
bool Among(const StoredNumberFault& fault, const std::vector<StoredNumberFault>& faults)
{
    for (const StoredNumberFault& known : faults)
        if (SamePlace(known.place, fault.place) && known.text == fault.text)
            return true;
    return false;
}

bool OfSheets(const StoredNumberFault& fault, const std::vector<CString>& sheets)
{
    for (const CString& sheet : sheets)
        if (fault.place.sheet == sheet)
            return true;
    return false;
}

// Takes the recorded faults that are to be named now and counts them as told: those not told
// yet, and those of the sheets mended not yet told where they are mended.
std::vector<StoredNumberFault> TakeFaultsToName(const std::vector<CString>& mendedSheets)
{
    const std::lock_guard<std::mutex> lock(g_faultsLock);
    std::vector<StoredNumberFault> named;
    for (StoredNumberFault& fault : g_faults)
    {
        // A fault on a mended sheet is checked against g_toldToMend, so a fault already told
        // elsewhere is shown once more in the dialog where it is mended. It is also put in g_told,
        // so a plain naming skips it later.
        std::vector<StoredNumberFault>& told = OfSheets(fault, mendedSheets) ? g_toldToMend : g_told;
        if (Among(fault, told))
            continue;
        told.push_back(fault);
        if (!Among(fault, g_told))
            g_told.push_back(fault);
        // Moving out of g_faults is harmless because the list is cleared right after.
        named.push_back(std::move(fault));
    }
    // Skipped faults are dropped too, not kept for a later naming.
    g_faults.clear();
    return named;
}

void ShowFaults(HWND owner, const std::vector<StoredNumberFault>& faults)
{
    // With no faults, no box is shown.
    if (!faults.empty())
        MessageBox(owner, StoredNumberFaultsText(faults), AppSettings::Get().WarningCaption(),
                   MB_OK | MB_ICONEXCLAMATION);
}

bool IsBlank(const std::string& text)
{
    // Spaces, tabs and the UTF-8 no-break space count as blank, and so does an empty text.
    static const std::string noBreakSpace = "\xC2\xA0";
    for (std::size_t at = 0; at < text.size();)
    {
        if (text[at] == ' ' || text[at] == '\t')
            ++at;
        else if (text.compare(at, noBreakSpace.size(), noBreakSpace) == 0)
            at += noBreakSpace.size();
        else
            return false;
    }
    return true;
}

// What the program takes in place of a text that is no number.
CString InsteadText(const StoredPlace& place, double value)
{
    // The default is written with ',' as the separator while this scope lasts.
    const NumberText::ScopedSeparator comma(',');
    CString text;
    // An empty sheet marks a setting rather than a cell, which picks the wording, as
    // StoredNumberFaultsText does for its "nastavení" line.
    text.Format(place.sheet.IsEmpty() ? "platí výchozí hodnota %g" : "počítá se s hodnotou %g", value);
    return text;
}

CString SheetName(CString sheet)
{
    // Only trailing '$' goes: "SeznamM$" gives "SeznamM".
    sheet.TrimRight("$");
    return sheet;
}
} // namespace

StoredPlace CataloguePlace(const CString& cataloguePath, int item, const char* column)
{
    StoredPlace place;
    place.column = column;
    place.item = item;
    const std::string path = cataloguePath.str();
    const std::size_t slash = path.find_last_of("/\\");
    // Only the file name is kept, cut after the last '/' or '\': "C:\k\a.xls" gives "a.xls".
    place.catalogue = CString(slash == std::string::npos ? path : path.substr(slash + 1));
    place.sheet = "Data$";
    return place;
}

StoredPlace CatalogueRowPlace(const CString& cataloguePath, const CString& sheet, int row, const char* column)
{
    // Item -1 marks a row place; StoredNumberFaultsText chooses the catalogue-row wording when the
    // item is negative.
    StoredPlace place = CataloguePlace(cataloguePath, -1, column);
    place.sheet = sheet;
    place.row = row;
    return place;
}

CString VisibleStoredText(const CString& text)
{
    std::string shown;
    for (const char c : text.str())
    {
        const auto code = static_cast<unsigned char>(c);
        // Each control byte becomes three bytes whose last is 0x80 plus the code, so a tab (9)
        // ends in 0x89 and shows as a mark instead of acting.
        if (code < 0x20)
            shown += std::string{'\xE2', '\x90', static_cast<char>(0x80 + code)};
        else if (code == 0x7F)
            shown += "\xE2\x90\xA1";
        else
            shown += c;
    }
    return CString(shown);
}

StoredText ReadStoredText(const CString& text)
{
    if (IsBlank(text.str()))
        return {};
    const std::optional<double> value = NumberText::ReadTyped(text.str());
    if (!value)
        return {StoredText::NotNumber, 0.0};
    return {StoredText::Number, *value};
}

NumberCell ReadNumberCell(CData& data, const char* column, int row)
{
    NumberCell cell;
    data.GetCell(column, CData::CellField::Number, cell.text, cell.formulaError, row, 0);
    return cell;
}

double StoredNumber(const NumberCell& cell, double whenBlank, const StoredPlace& place)
{
    const StoredText read = ReadStoredText(cell.text);
    if (read.kind == StoredText::Number)
        return read.value;
    // Only a text that is no number records a fault; a blank cell returns whenBlank quietly.
    if (read.kind == StoredText::NotNumber)
        RecordStoredNumberFault({place, cell.text, InsteadText(place, whenBlank), RefusalReason(cell)});
    return whenBlank;
}

namespace
{
// The whole number of a cell that is not blank; none, with why, for any other.
std::optional<int> WholeNumberOfCell(const NumberCell& cell, CString& reason)
{
    const StoredText read = ReadStoredText(cell.text);
    // The reason starts as the refusal reason, so a formula error or a non-number keeps it; it is
    // replaced below only for a number that will not fit.
    reason = RefusalReason(cell);
    if (read.kind != StoredText::Number)
        return std::nullopt;
    const std::optional<double> whole = NumberText::WholeNumberOf(read.value);
    // The range is checked before the cast, since converting a double outside int is undefined.
    // 3e9 gives the out-of-range reason, and a fraction gives the not-whole reason.
    if (whole && *whole >= double(INT_MIN) && *whole <= double(INT_MAX))
        return int(*whole);
    reason = whole ? "je mimo rozsah celých čísel" : "není celé číslo";
    return std::nullopt;
}
} // namespace

int StoredInteger(const NumberCell& cell, int whenBlank, const StoredPlace& place)
{
    // Blank is handled here, so WholeNumberOfCell only ever sees non-blank text from this caller.
    if (ReadStoredText(cell.text).kind == StoredText::Blank)
        return whenBlank;
    CString reason;
    if (const std::optional<int> whole = WholeNumberOfCell(cell, reason))
        return *whole;
    RecordStoredNumberFault({place, cell.text, InsteadText(place, double(whenBlank)), reason});
    return whenBlank;
}

CString OutsideRangeText(const StoredRange& range)
{
    const NumberText::ScopedSeparator comma(',');
    CString text;
    // With a range of 0.01 to 0.5 in "m", the text reads "je mimo rozsah 0,01 až 0,5 m".
    text.Format("je mimo rozsah %.15g až %.15g", range.low, range.high);
    if (range.unit && *range.unit)
        text += CString(" ") + range.unit;
    return text;
}

bool IsWithin(double value, const StoredRange& range)
{
    return value >= range.low && value <= range.high;
}

namespace
{
// The value read, or whenBlank with the fault named when it lies outside the range. Whether the
// text was blank, no number or a fraction the plain read has already judged (and named).
template <class Number>
Number TakenWithin(const CString& text, Number read, Number whenBlank, const StoredPlace& place,
                   const StoredRange& range)
{
    // Only a text read as a number is checked against the range. A blank or refused text already
    // came back as whenBlank, and its fault was recorded by the plain read. With the range 0 to
    // 1000000 "Pa", a cell holding 2000000 gives whenBlank and a range fault.
    if (ReadStoredText(text).kind != StoredText::Number || IsWithin(double(read), range))
        return read;
    StoredNumberFault fault{place, text, InsteadText(place, double(whenBlank))};
    fault.reason = OutsideRangeText(range);
    RecordStoredNumberFault(fault);
    return whenBlank;
}
} // namespace

double StoredNumber(const NumberCell& cell, double whenBlank, const StoredPlace& place, const StoredRange& range)
{
    return TakenWithin(cell.text, StoredNumber(cell, whenBlank, place), whenBlank, place, range);
}

int StoredInteger(const NumberCell& cell, int whenBlank, const StoredPlace& place, const StoredRange& range)
{
    return TakenWithin(cell.text, StoredInteger(cell, whenBlank, place), whenBlank, place, range);
}

double StoredCellNumber(CData& data, const char* column, int row, double whenBlank)
{
    // The place is the open table's name, the row and the column; with no catalogue, the fault is
    // worded as a sheet row.
    return StoredNumber(ReadNumberCell(data, column, row), whenBlank, {data.m_strTable, row, column});
}

int StoredCellInteger(CData& data, const char* column, int row, int whenBlank)
{
    return StoredInteger(ReadNumberCell(data, column, row), whenBlank, {data.m_strTable, row, column});
}

std::optional<int> CatalogueKey(CData& data, const char* column, int row, const CString& cataloguePath)
{
    const NumberCell cell = ReadNumberCell(data, column, row);
    // A blank key means no catalogue row, with no fault. A key that is not a whole int is recorded
    // as a catalogue row that is not taken.
    if (ReadStoredText(cell.text).kind == StoredText::Blank)
        return std::nullopt;
    CString reason;
    const std::optional<int> key = WholeNumberOfCell(cell, reason);
    if (!key)
        RecordStoredNumberFault({CatalogueRowPlace(cataloguePath, data.m_strTable, row, column), cell.text,
                                 "řádek katalogu se nebere", reason});
    return key;
}

void RecordStoredNumberFault(const StoredNumberFault& fault)
{
    const std::lock_guard<std::mutex> lock(g_faultsLock);
    // The first fault at a place stays; later ones there are dropped until the list is taken.
    for (const StoredNumberFault& known : g_faults)
        if (SamePlace(known.place, fault.place))
            return;
    g_faults.push_back(fault);
}

CString RefusalReason(const NumberCell& cell, const char* otherwise)
{
    return cell.formulaError ? CString("je chyba vzorce") : CString(otherwise);
}

void RecordErrorTakenAsEmpty(const StoredPlace& place, const CString& shown)
{
    RecordStoredNumberFault({place, shown, "bere se jako prázdná buňka", "je chyba vzorce"});
}

std::vector<StoredNumberFault> TakeStoredNumberFaults()
{
    const std::lock_guard<std::mutex> lock(g_faultsLock);
    std::vector<StoredNumberFault> faults;
    // Takes every pending fault without marking any as told, unlike the Name functions.
    faults.swap(g_faults);
    return faults;
}

CString StoredNumberFaultsText(const std::vector<StoredNumberFault>& faults)
{
    CString text = "Tyto uložené hodnoty program nebere:";
    for (const StoredNumberFault& fault : faults)
    {
        CString line;
        // There are four wordings: a catalogue row (item below 0), a catalogue item, a setting (no
        // sheet) and a sheet row. The row shown is row + 2, so row 0 is named as row 2.
        if (!fault.place.catalogue.IsEmpty() && fault.place.item < 0)
            line.Format("\nkatalog „%s“, list „%s“, řádek %d, sloupec „%s“: „%s“ %s, %s",
                        fault.place.catalogue.GetString(), SheetName(fault.place.sheet).GetString(),
                        fault.place.row + 2, fault.place.column.GetString(),
                        VisibleStoredText(fault.text).GetString(), fault.reason.GetString(),
                        fault.instead.GetString());
        else if (!fault.place.catalogue.IsEmpty())
            line.Format("\nkatalog „%s“, položka %d, sloupec „%s“: „%s“ %s, %s",
                        fault.place.catalogue.GetString(), fault.place.item, fault.place.column.GetString(),
                        VisibleStoredText(fault.text).GetString(), fault.reason.GetString(),
                        fault.instead.GetString());
        else if (fault.place.sheet.IsEmpty())
            line.Format("\nnastavení „%s“: „%s“ %s, %s", fault.place.column.GetString(),
                        VisibleStoredText(fault.text).GetString(), fault.reason.GetString(), fault.instead.GetString());
        else
            line.Format("\nlist „%s“, řádek %d, sloupec „%s“: „%s“ %s, %s",
                        SheetName(fault.place.sheet).GetString(), fault.place.row + 2, fault.place.column.GetString(),
                        VisibleStoredText(fault.text).GetString(), fault.reason.GetString(), fault.instead.GetString());
        text += line;
    }
    return text;
}

void NameStoredNumberFaults(HWND owner)
{
    // With no mended sheets, every fault is checked against g_told alone.
    ShowFaults(owner, TakeFaultsToName({}));
}

void NameStoredNumberFaultsToMend(HWND owner, const std::vector<CString>& sheets)
{
    ShowFaults(owner, TakeFaultsToName(sheets));
}

void ForgetToldStoredNumberFaults()
{
    // Clearing the told lists makes every fault, even one told before, nameable again.
    const std::lock_guard<std::mutex> lock(g_faultsLock);
    g_faults.clear();
    g_told.clear();
    g_toldToMend.clear();
}
