#pragma once
// The header sheet "DataAkce$" of a project workbook: row 0 holds the project header, the
// version mark and the project's calculation settings; row 1 holds only the minimum spreading
// difference under "ZakladSigma".

#include "common/StoredNumbers.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <map>
#include <utility>
#include <vector>

class AppSettings;
class CData;
struct ProjectHeader;

// The radiator catalogue choice of the header; written only while a catalogue is chosen.
struct RadiatorCatalogueChoice
{
    bool chosen = false;
    int priceList = 0;
    CString condition;
    CString lengthChoice;
    CString widthChoice;
    CString heightChoice;
};

// What the header's cells held as they were read or last written, by column and row: the text
// the program would write for the value it took from each cell that was not empty. A cell whose
// value is unchanged at Save is left as it is stored (a text the program does not take stays
// the user's to mend, and is named again at each opening).
struct HeaderCellsAsRead
{
    std::map<std::pair<UINT, int>, CString> texts;
};

class ProjectHeaderSheet
{
public:
    ProjectHeaderSheet(ProjectHeader& header, AppSettings& settings, RadiatorCatalogueChoice& radiators,
                       CString& version, HeaderCellsAsRead& asRead);

    // Reads the header from the sheet open in data. A column the sheet does not hold changes
    // nothing.
    void Read(CData& data);
    // Writes the header into the sheet open in data (rows added as needed), each cell whose value
    // changed since it was read; 0 when a value could not be written.
    int Write(CData& data);

    // The columns of the sheet open in data that no part of the program reads or writes,
    // parted by ", "; empty when there are none.
    static CString UnknownColumns(CData& data);

    // The altitude text without trailing "0" characters after a decimal separator, then
    // without a trailing separator ("200" stays, "200,50" gives "200,5", "200.0" gives "200").
    static CString WithoutTrailingZeros(const CString& number);

private:
    // A cell of the sheet and the text the program writes into it for the header's value.
    struct CellText
    {
        UINT column;
        int row;
        CString text;
    };
    std::vector<CellText> CellTexts() const;
    void RememberAsRead(CData& data);
    // A column of texts: a number as a spreadsheet shows it by its own format ("1.1" under
    // General, "1.10" in "0.00"); a formula's error is an empty text, named.
    CString Value(CData& data, UINT column, int row = 0);
    // Names the cell when it holds a formula's error, which a text field takes as an empty text.
    void NameErrorTakenAsEmpty(CData& data, UINT column, const NumberCell& number, int row = 0);
    // A column of numbers: a number shown as a date gives its number.
    NumberCell Number(CData& data, UINT column, int row = 0);
    bool Has(CData& data, UINT column);
    // The number of a cell read by the stored numbers' rule: whenBlank for an empty cell and for
    // one that is no number, which is named.
    double StoredValue(CData& data, UINT column, double whenBlank, int row = 0);
    double StoredValue(CData& data, UINT column, double whenBlank, const StoredRange& range, int row = 0);
    int StoredWhole(CData& data, UINT column, int whenBlank, int row = 0);
    void ReadTemperatureDrop(CData& data, const NumberCell& cell);
    // A setting taken from its cell when it is greater than 0 and within its range; one outside
    // the range is named and the setting kept.
    void ReadPositive(CData& data, UINT column, double& setting, const StoredRange& range, int row = 0);

    ProjectHeader& m_header;
    AppSettings& m_settings;
    RadiatorCatalogueChoice& m_radiators;
    CString& m_version;
    HeaderCellsAsRead& m_asRead;
};
