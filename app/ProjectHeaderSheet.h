#pragma once
// The header sheet "DataAkce$" of a project workbook: row 0 holds the project header, the
// version mark and the project's calculation settings; row 1 holds only the minimum spreading
// difference under "ZakladSigma".

#include "platform/core/CString.h"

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

class ProjectHeaderSheet
{
public:
    ProjectHeaderSheet(ProjectHeader& header, AppSettings& settings, RadiatorCatalogueChoice& radiators,
                       CString& version);

    // Reads the header from the sheet open in data. A column the sheet does not hold changes
    // nothing.
    void Read(CData& data);
    // Writes the header into the sheet open in data (rows added as needed); 0 when a value
    // could not be written.
    int Write(CData& data);

    // The columns of the sheet open in data that no part of the program reads or writes,
    // parted by ", "; empty when there are none.
    static CString UnknownColumns(CData& data);

    // The altitude text without trailing "0" characters after a decimal separator, then
    // without a trailing separator ("200" stays, "200,50" gives "200,5", "200.0" gives "200").
    static CString WithoutTrailingZeros(const CString& number);

private:
    // A column of texts: a number as a spreadsheet shows it ("1.1", not "1.10").
    CString Value(CData& data, UINT column, int row = 0);
    // A column of numbers: a number shown as a date gives its number.
    CString Number(CData& data, UINT column, int row = 0);
    bool Has(CData& data, UINT column);
    // The number of a cell read by the stored numbers' rule: whenBlank for an empty cell and for
    // one that is no number, which is named.
    double StoredValue(CData& data, UINT column, double whenBlank, int row = 0);
    int StoredWhole(CData& data, UINT column, int whenBlank, int row = 0);
    void ReadTemperatureDrop(CData& data, const CString& text);
    void ReadPositive(CData& data, UINT column, double& setting, int row = 0);

    ProjectHeader& m_header;
    AppSettings& m_settings;
    RadiatorCatalogueChoice& m_radiators;
    CString& m_version;
};
