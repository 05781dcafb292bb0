#pragma once
// Workbooks for the tests: written by python3-xlwt into a folder of the test's own.

#include "platform/core/CString.h"
#include "testing/SmallFolder.h"

class CData;

#include <filesystem>
#include <string>
#include <vector>

class FixtureFolder
{
public:
    FixtureFolder();
    ~FixtureFolder();
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    CString Path(const char* name) const;
    // Writes the project workbook (sheets "DataAkce", "SeznamV", "SeznamM", "Moje data").
    CString ProjectWorkbook(const char* name = "Projekt.xls") const;
    // Writes a workbook with the sheet "Data" and the empty sheet "List2".
    CString WorkbookWithEmptySheet(const char* name) const;
    // Writes a workbook with the sheet "Smíšený": numbers, two texts and a Boolean in one column.
    CString WorkbookWithMixedColumn(const char* name) const;
    // Writes a workbook whose number cells carry a date display format (sheets "DataAkce",
    // "SeznamV", "Mekr_TiOb"), beside one true date ("Datum" of "DataAkce"); the positive
    // numbers of "DataAkce" and the column "Výška" of "SeznamV" are guessed as dates.
    CString WorkbookWithDateFormattedNumbers(const char* name) const;
    // Writes a workbook with the sheet "Místnosti": numbers among texts, a text among numbers, a
    // date and a Boolean.
    CString WorkbookWithTextFields(const char* name) const;
    // Writes a workbook of sheets sheets named "List1", "Těleso 2", ..., each with a heading row
    // and rows rows of texts, numbers, Booleans and empty cells.
    CString WorkbookWithSheets(const char* name, int sheets, int rows) const;

private:
    CString Written(const char* script, const char* name, const std::string& arguments = {}) const;

    std::filesystem::path m_folder;
};

// The project workbook at path (copied there unless it is there) opened in data, through
// openAs when given, with one value changed that is not yet written.
void OpenWithAChange(const FixtureFolder& fixtures, const CString& path, CData& data, const CString& openAs = {});

// The bytes of a file, to tell whether it changed.
std::string FileBytes(const CString& path);
