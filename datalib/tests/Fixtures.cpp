/*
 * Test fixtures: FixtureFolder owns a fresh temporary folder for one test, removes it with all its
 * contents when destroyed, and fills it with workbooks written by python3 scripts from the test
 * data folder. OpenWithAChange and FileBytes are the shared steps of the write tests: open a
 * workbook holding one unsaved change, and take a file's bytes to compare later.
 */
#include "Fixtures.h"

#include "datalib/CData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

FixtureFolder::FixtureFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "datalib-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the buffer itself, so m_folder is read from pattern
    // afterwards; a failure is reported without stopping the test.
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "no temporary folder";
    m_folder = pattern;
}

FixtureFolder::~FixtureFolder()
{
    std::error_code error;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_folder, error);
}

CString FixtureFolder::Path(const char* name) const
{
    return CString((m_folder / name).string());
}

CString FixtureFolder::ProjectWorkbook(const char* name) const
{
    return Written("make_project_workbook.py", name);
}

CString FixtureFolder::WorkbookWithEmptySheet(const char* name) const
{
    return Written("make_workbook_with_empty_sheet.py", name);
}

CString FixtureFolder::WorkbookWithMixedColumn(const char* name) const
{
    return Written("make_mixed_column_workbook.py", name);
}

CString FixtureFolder::WorkbookWithDateFormattedNumbers(const char* name) const
{
    return Written("make_date_formatted_numbers_workbook.py", name);
}

CString FixtureFolder::WorkbookWithTextFields(const char* name) const
{
    return Written("make_text_field_workbook.py", name);
}

CString FixtureFolder::WorkbookWithSheets(const char* name, int sheets, int rows) const
{
    return Written("make_sheets_workbook.py", name, std::to_string(sheets) + " " + std::to_string(rows));
}

CString FixtureFolder::Written(const char* script, const char* name, const std::string& arguments) const
{
    const CString path = Path(name);
    // Debian's own python3 carries xlwt; the first python3 on PATH may not.
    const std::string command = std::string("/usr/bin/python3 '") + KALVENROD_TEST_DATA_DIR + "/fixtures/" +
                                script + "' '" + path.str() + "' " + arguments;
    // A script that fails is reported as a non-fatal failure, and the path is still returned.
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << "python3-xlwt could not write " << path.str();
    return path;
}

void OpenWithAChange(const FixtureFolder& fixtures, const CString& path, CData& data, const CString& openAs)
{
    // The project workbook is copied in only when nothing is at the path yet, so a test can place
    // its own file there first.
    if (!std::filesystem::exists(path.str()))
        std::filesystem::copy_file(fixtures.ProjectWorkbook().str(), path.str());
    // A non-empty openAs is opened in place of path; the change sets row 1's Poznámka to "změna".
    // These ASSERTs return only from this function.
    ASSERT_TRUE(data.Open(openAs.IsEmpty() ? path : openAs, "Excel 8.0", 0, 0));
    ASSERT_TRUE(data.OpenTable("SeznamM$", "", 0));
    ASSERT_TRUE(data.SetStringValue("Poznámka", "změna", 1, 0));
}

std::string FileBytes(const CString& path)
{
    std::ifstream in(path.str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
