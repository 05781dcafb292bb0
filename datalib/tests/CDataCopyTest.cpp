// CData::Copy of a whole workbook: the copy reads back cell for cell as the workbook it was
// made from (python3-xlrd reads both: types, values and number formats), however many sheets it
// has; amounts of more than four decimals and beyond the currency's range among them, and
// formulas' errors beside texts that read as one.
#include "Fixtures.h"
#include "datalib/CData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Whether python3-xlrd reads both workbooks the same, cell for cell.
bool XlrdReadsTheSame(const CString& first, const CString& second)
{
    const std::string command = std::string("/usr/bin/python3 '") + KALVENROD_TEST_DATA_DIR +
                                "/fixtures/compare_workbooks.py' '" + first.str() + "' '" + second.str() + "'";
    return std::system(command.c_str()) == 0;
}
} // namespace

TEST(WorkbookCopy, ReadsBackCellForCellEqual)
{
    const struct
    {
        const char* name;
        int sheets;
        int rows;
    } cases[] = {
        {"the most sheets a workbook holds, three rows each", 255, 3},
        {"as many sheets as the largest shipped catalogue", 21, 40},
        {"one sheet of many rows", 1, 3000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FixtureFolder folder;
        const CString source = folder.WorkbookWithSheets("Zdroj.xls", c.sheets, c.rows);
        CData data;
        ASSERT_TRUE(data.Open(source, "Excel 8.0", 0, 0));
        ASSERT_EQ(data.m_nTableCount, c.sheets);
        const CString copy = folder.Path("Kopie.xls");
        ASSERT_TRUE(data.Copy(copy, -1));
        data.Close();
        EXPECT_TRUE(XlrdReadsTheSame(source, copy));
    }
}
