/*
 * Tests the catalogue rewrites RemoveCatalogueRows and SaveUserConstruction on a fresh copy of the
 * shipped workbook, which the fixture places in a temporary folder. Each test reads sheets through
 * CData before and after a rewrite and compares row counts, stored column names, column types and
 * first-column text; some tests also have an external Python xlrd reader open the result. Failures
 * are forced with FileSizeLimit or a missing sheet, and the tests expect a specific message id
 * while the catalogue stays byte-identical. The scratch name MekrData$.xls beside the catalogue
 * must hold nothing after a successful rewrite, and anything planted there must stay untouched.
 */
#include "TestProjects.h"

#include "datalib/CData.h"
#include "heatloss/CatalogueRows.h"
#include "heatloss/HeatLossIds.h"
#include "heatloss/UserConstruction.h"

#include "testing/FileSizeLimit.h"
#include "testing/PlantedFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace
{

// Reads the whole file in binary through rdbuf, for byte-for-byte comparisons; a path that cannot
// be opened gives an empty string.
std::string Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The shipped catalogue in a folder of its own.
class CatalogueRowsTest : public ::testing::Test
{
protected:
    // Declared first because members are initialised in declaration order, so folder exists before
    // catalogue and temporary ask it for paths.
    TempFolder folder;
    std::string catalogue = folder.Path("MekrData.xls");
    // The scratch name beside the catalogue; the tests require the rewrite to leave nothing of its
    // own there.
    std::string temporary = folder.Path("MekrData$.xls");

    void SetUp() override
    {
        // Every test starts from the shipped bytes, so row counts taken in one test never depend
        // on another.
        std::filesystem::copy_file(std::string(KALVENROD_BIN_DIR) + "/MekrData.xls", catalogue);
    }

    // Hands the rewrite the folder, built with Path(""), rather than the workbook's own path.
    CatalogueRewrite Remove(const char* table, const char* column, const char* value)
    {
        return RemoveCatalogueRows(folder.Path("").c_str(), table, column, value);
    }

    struct Sheet
    {
        // Stays -1 when Read cannot open the workbook or the sheet, so a failed read never passes
        // for an empty sheet.
        int rows = -1;
        std::vector<std::string> storedNames;
        std::vector<int> types;
        std::vector<std::string> column0;
    };
    // Opens the workbook as "Excel 8.0", then collects each column's stored name and type and the
    // text of column 0 for every row. The caller compares whole Sheets before and after a rewrite.
    Sheet Read(const char* table)
    {
        Sheet sheet;
        CData data;
        if (!data.Open(catalogue.c_str(), "Excel 8.0", 0, 0) || !data.OpenTable(table, "", 0))
            return sheet;
        sheet.rows = data.m_nRecordCount;
        for (int c = 0; c < data.m_nColCount; ++c)
        {
            sheet.storedNames.push_back(data.m_aOrigColNames[c].str());
            sheet.types.push_back(data.m_aColTypes[c]);
        }
        for (int r = 0; r < data.m_nRecordCount; ++r)
        {
            CString text;
            data.GetStringValue(0, text, r, -1);
            sheet.column0.push_back(text.str());
        }
        return sheet;
    }
};

// A key that matches no row must still give a successful rewrite with no message, leave the sheet
// identical down to its column types, and leave a second sheet untouched.
TEST_F(CatalogueRowsTest, KeyMatchingNothingKeepsEveryRowAndColumn)
{
    const Sheet before = Read("Mekr_StK$");
    const Sheet materials = Read("Mekr_MaPa$");
    ASSERT_GT(before.rows, 0);
    const CatalogueRewrite result = Remove("Mekr_StK$", "Označení", "XYZ");
    EXPECT_TRUE(result.succeeded);
    EXPECT_TRUE(result.message.IsEmpty());
    const Sheet after = Read("Mekr_StK$");
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(after.storedNames, before.storedNames);
    EXPECT_EQ(after.types, before.types);
    EXPECT_EQ(after.column0, before.column0);
    EXPECT_EQ(Read("Mekr_MaPa$").column0, materials.column0);
    // An independent reader takes the rewritten workbook.
    const std::string xlrd = "/usr/bin/python3 -c \"import sys, xlrd; b = xlrd.open_workbook(sys.argv[1]); "
                             "sys.exit(0 if b.sheet_by_name('Mekr_kUsr').nrows > 3 else 1)\" '" + catalogue + "'";
    // std::system returns 0 only if python3 with xlrd opens the workbook and Mekr_kUsr has more
    // than three rows.
    EXPECT_EQ(std::system(xlrd.c_str()), 0);
    // After success the scratch name is gone.
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(CatalogueRowsTest, RowsOfTheKeyGoOthersStay)
{
    const Sheet before = Read("Mekr_StK$");
    // Counts the 'SO' rows with a WHERE query. The reader sits in its own block so it is destroyed
    // before the rewrite opens the same workbook.
    int outer = 0;
    {
        CData data;
        ASSERT_TRUE(data.Open(catalogue.c_str(), "Excel 8.0", 0, 0));
        ASSERT_TRUE(data.OpenTable("Mekr_StK$", "SELECT * FROM [Mekr_StK$] WHERE [Označení]='SO'", 0));
        outer = data.m_nRecordCount;
    }
    ASSERT_GT(outer, 0);
    EXPECT_TRUE(Remove("Mekr_StK$", "Označení", "SO").succeeded);
    // With N rows of which k are 'SO', exactly N − k rows must remain and the columns must be
    // unchanged.
    EXPECT_EQ(Read("Mekr_StK$").rows, before.rows - outer);
    EXPECT_EQ(Read("Mekr_StK$").storedNames, before.storedNames);
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

// Whatever lies at the name "MekrData$.xls" beside the catalogue is none of the rewrite's: the
// user's own file or folder, or a file or a link that another user put into a shared folder,
// stays exactly as it was, after a rewrite and after a failed one alike.
TEST_F(CatalogueRowsTest, WhatLiesAtTheScratchNameStays)
{
    // A file outside the scratch name that some planted cases point at; the last check proves no
    // rewrite wrote through such a link.
    const std::string elsewhere = folder.Path("jinde");
    std::filesystem::create_directory(elsewhere);
    std::ofstream(elsewhere + "/vlastni.xls") << "the user's file elsewhere";
    for (const PlantedFiles::Case& c : PlantedFiles::kCases)
    {
        SCOPED_TRACE(c.what);
        // remove_all, because the previous case may have planted a folder rather than a file.
        std::filesystem::remove_all(temporary);
        std::filesystem::copy_file(std::string(KALVENROD_BIN_DIR) + "/MekrData.xls", catalogue,
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(PlantedFiles::Plant(c, temporary, elsewhere + "/vlastni.xls"));
        // Snapshot of whatever is planted, compared after a successful rewrite and after a failed
        // one.
        const std::string planted = PlantedFiles::At(temporary);
        const int rows = Read("Mekr_StK$").rows;

        EXPECT_TRUE(Remove("Mekr_StK$", "Označení", "SO").succeeded);
        EXPECT_LT(Read("Mekr_StK$").rows, rows);
        EXPECT_EQ(PlantedFiles::At(temporary), planted);

        // The failed rewrite below must leave exactly the bytes the successful one produced.
        const std::string rewritten = Bytes(catalogue);
        {
            // The limit lasts only for this block, so later reads and the next case's copy run
            // without it.
            FileSizeLimit full(4096);
            const CatalogueRewrite failed = Remove("Mekr_StK$", "Označení", "SN");
            EXPECT_FALSE(failed.succeeded);
            EXPECT_EQ(failed.message.id, UINT(IDS_HL_COPY_PROBLEM));
        }
        EXPECT_EQ(Bytes(catalogue), rewritten);
        EXPECT_EQ(PlantedFiles::At(temporary), planted);
    }
    EXPECT_EQ(Bytes(elsewhere + "/vlastni.xls"), "the user's file elsewhere");
}

// With no catalogue the call fails silently, with an empty message, and creates neither the
// catalogue nor the scratch file.
TEST_F(CatalogueRowsTest, MissingCatalogueDoesNothing)
{
    std::filesystem::remove(catalogue);
    const CatalogueRewrite result = Remove("Mekr_StK$", "Označení", "SO");
    EXPECT_FALSE(result.succeeded);
    EXPECT_TRUE(result.message.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(catalogue));
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

// Each failure gives its own message id, and in every case the catalogue keeps its original bytes.
TEST_F(CatalogueRowsTest, FailureLeavesTheCatalogueByteIdentical)
{
    const std::string original = Bytes(catalogue);
    struct Case
    {
        const char* what;
        const char* table;
        bool diskFull;
        UINT message;
    };
    const Case cases[] = {
        {"the temporary workbook cannot be written", "Mekr_StK$", true, IDS_HL_COPY_PROBLEM},
        {"the sheet is missing", "Mekr_Nic$", false, IDS_HL_TABLE_PROBLEM},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Optional, so the size limit applies only in the disk-full case; reset lifts it before
        // the bytes are compared.
        std::optional<FileSizeLimit> full;
        if (c.diskFull)
            full.emplace(4096);
        const CatalogueRewrite result = Remove(c.table, "Označení", "SO");
        full.reset();
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(result.message.id, c.message);
        EXPECT_EQ(Bytes(catalogue), original);
    }
}

// Formats a double with a printf-style format into a CString, so expected cell text is built the
// same way the test compares it.
CString Number(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// Saving a construction of kind "SO" is expected to replace every 'SO' row of Mekr_StK$ with the
// given one and to add its layer rows, tagged with key, to Mekr_kUsr$. Materials in Mekr_MaPa$
// must not change.
TEST_F(CatalogueRowsTest, UserConstructionReplacesItsKindAndItsLayers)
{
    const Sheet constructions = Read("Mekr_StK$");
    const Sheet layers = Read("Mekr_kUsr$");
    const Sheet materials = Read("Mekr_MaPa$");
    const CString key = "20261210181500";
    const std::vector<CatalogueRow> walls = {
        {"Nová stěna", "SO", Number("%f", 150.0), Number("%f", 1233.333333), Number("%f", 0.729927), key}};
    std::vector<CatalogueRow> rows;
    // Three layer rows in order 1 to 3, all carrying the same key.
    for (int order = 1; order <= 3; ++order)
        rows.push_back({Number("%d", order), key, "101", "Cihla", "1800", "0.8", "0.86", "0.13", "0.04", "50"});
    const CatalogueRewrite result = SaveUserConstruction(folder.Path("").c_str(), "SO", walls, key, rows);
    ASSERT_TRUE(result.succeeded);
    const Sheet after = Read("Mekr_StK$");
    int outerBefore = 0;
    {
        CData data;
        ASSERT_TRUE(data.Open(catalogue.c_str(), "Excel 8.0", 0, 0));
        ASSERT_TRUE(data.OpenTable("Mekr_StK$", "SELECT * FROM [Mekr_StK$] WHERE [Označení]='SO'", 0));
        ASSERT_EQ(data.m_nRecordCount, 1);
        CString text;
        // The U value 0.729927 is expected back as its three-decimal text "0.730".
        data.GetStringValue("Prostup tepla", text, 0, -1, 0);
        EXPECT_EQ(text, Number("%.3f", 0.729927));
        data.GetStringValue("Odkaz", text, 0, -1, 0);
        EXPECT_EQ(text, key);
        outerBefore = 3; // the shipped outer walls
    }
    // The three shipped 'SO' rows are replaced by one, so the sheet shrinks by two.
    EXPECT_EQ(after.rows, constructions.rows - outerBefore + 1);
    EXPECT_EQ(after.storedNames, constructions.storedNames);
    EXPECT_EQ(Read("Mekr_kUsr$").rows, layers.rows + 3);
    EXPECT_EQ(Read("Mekr_MaPa$").column0, materials.column0);
    // An independent reader takes the rewritten workbook.
    const std::string xlrd = "/usr/bin/python3 -c \"import sys, xlrd; b = xlrd.open_workbook(sys.argv[1]); "
                             "sys.exit(0 if b.sheet_by_name('Mekr_kUsr').nrows > 3 else 1)\" '" + catalogue + "'";
    EXPECT_EQ(std::system(xlrd.c_str()), 0);

    // Saved again: the key's layers replaced, never doubled.
    rows.pop_back();
    // A second save with two layers leaves layers.rows + 2, not + 5, so the key's earlier layers
    // are removed before the new ones are added; the construction count stays the same.
    ASSERT_TRUE(SaveUserConstruction(folder.Path("").c_str(), "SO", walls, key, rows).succeeded);
    EXPECT_EQ(Read("Mekr_kUsr$").rows, layers.rows + 2);
    EXPECT_EQ(Read("Mekr_StK$").rows, after.rows);
}

// When the removal step fails, nothing is appended: the message is the copy problem and the
// catalogue keeps its original bytes.
TEST_F(CatalogueRowsTest, UserConstructionAppendsNothingAfterAFailedRemoval)
{
    const std::string original = Bytes(catalogue);
    // Constructed in place with the limit, then reset before the catalogue is read back.
    std::optional<FileSizeLimit> full(4096);
    const CatalogueRewrite result =
        SaveUserConstruction(folder.Path("").c_str(), "SO", {{"Nová", "SO", "1", "1", "1", "1"}}, "1", {});
    full.reset();
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.message.id, UINT(IDS_HL_COPY_PROBLEM));
    EXPECT_EQ(Bytes(catalogue), original);
}

} // namespace

