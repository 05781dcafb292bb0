// A project of an older layout, whose header has no column for the floor design's own flow and
// return, taken through the program's commands: opened, the floor designed and stored, saved,
// closed and opened again. The designer's gradient stays, the design's pair is kept beside it,
// and every other header value stays as it was (python3-xlrd reads the workbook).

#include "FloorProjectFixture.h"
#include "XlrdSheet.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "datalib/CData.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "platform/frame/FrameIds.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <QFile>

#include <string>
#include <utility>
#include <vector>

namespace
{
const char* const kNumber = "Číslo                Místnosti";
const char* const kPairColumn = "SIGMA_PODLAHY";

RowCells Room(const char* number, const char* load, const char* temperature)
{
    return {{kNumber, number},         {"TYP_ZAZNAMU", "2"}, {"NázevM", "Pokoj"},
            {"TeplotaM", temperature}, {"ZtrátaM", load},    {"ZTRATA_PODL", load}};
}

RowCells Circuit(const char* label, const char* occupiedArea)
{
    return {{kNumber, label}, {"TYP_ZAZNAMU", "4"}, {"Format", "000000|f9f0b0||1"}, {"Pl_Využitá", occupiedArea}};
}

// The header sheet made again as the older template had it: every column but the design
// pair's, the values of each row as texts, with these values in row 0.
void MakeOlderHeader(const CString& workbook, const std::vector<std::pair<const char*, const char*>>& values)
{
    CData data;
    ASSERT_TRUE(data.Open(workbook, "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0));
    std::vector<CString> columns;
    std::vector<std::vector<CString>> rows(size_t(data.m_nRecordCount));
    for (int c = 0; c < data.m_nColCount; ++c)
    {
        if (data.m_aColNames[c] == kPairColumn)
            continue;
        columns.push_back(data.m_aColNames[c]);
        for (int r = 0; r < data.m_nRecordCount; ++r)
        {
            CString text;
            data.GetStringValue(c, text, r, -1);
            rows[size_t(r)].push_back(text);
        }
    }
    data.CloseTable();
    ASSERT_TRUE(data.DeleteTable("DataAkce$"));
    for (const CString& column : columns)
        data.AddColBeforeCreateTable(column, 10, 255, -2);
    ASSERT_TRUE(data.CreateTable("DataAkce"));
    for (const std::vector<CString>& row : rows)
    {
        ASSERT_TRUE(data.AddRow());
        for (size_t c = 0; c < row.size(); ++c)
        {
            if (!row[c].IsEmpty())
            {
                ASSERT_TRUE(data.SetStringValue(int(c), row[c], data.m_nRecordCount - 1));
            }
        }
    }
    for (const auto& [column, value] : values)
        ASSERT_TRUE(data.SetStringValue(column, value, 0, 0)) << column;
    ASSERT_TRUE(data.Flush());
    data.Close();
}

XlrdSheet::Row HeaderRow(const CString& workbook)
{
    const std::vector<XlrdSheet::Row> rows = XlrdSheet::Rows(workbook.str(), "DataAkce");
    return rows.empty() ? XlrdSheet::Row() : rows.front();
}

class OlderProjectTest : public FloorProjectFixture
{
protected:
    static void Press(CDialog& dialog, int id) { UiTest::Click(dialog.GetDlgItem(id)); }
};

TEST_F(OlderProjectTest, DesignedSavedAndOpenedAgainItKeepsTheGradientAndGetsTheDesignPair)
{
    StartOnProject({Room("1.01", "1500", "20"), Circuit("1.01/A", "16"), Room("1.02", "200", "15"),
                    Circuit("1.02/A", "10"), Room("1.03", "640", "24"), Circuit("1.03/A", "8")});
    ASSERT_TRUE(QDir(m_folder.path()).mkpath("akce"));
    const CString project = CString(FolderPath("akce") + "/Starý dům.kzn");
    ASSERT_TRUE(QFile::copy(QString(m_project.GetString()), QString::fromStdString(project.str())));
    MakeOlderHeader(project, {{"Název zakázky", "Starý dům"}, {"Teplotní spád", "50#40"}, {"Poznámka", "a, b; \"c\""}});
    const XlrdSheet::Row older = HeaderRow(project);
    ASSERT_EQ(older.count(kPairColumn), 0u);

    ScriptedAnswers::AnswerCommonDialog(IDOK, project);
    Command(ID_FILE_OPEN);
    const CString working = AppSettings::Get().CurrentProjectPath();
    ASSERT_NE(working, m_project);
    EXPECT_EQ(AppSettings::Get().TemperaturePair, "50#40");
    ScriptedAnswers::ForgetShown();

    Floor(
        [&](CNavrhPodlahovky& d)
        {
            // The floor starts from the gradient's flow with its own spread: no question.
            Press(d, IDC_NP_DESIGN);
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
            Press(d, IDC_NP_SAVE);
            return IDOK;
        });
    const double flow = AppSettings::Get().DesignFlowTemperature;
    const double back = AppSettings::Get().DesignReturnTemperature;
    ASSERT_LT(flow, 50.0) << "a flow of the design's own";

    // The design's store: the header gets the pair's column and the mark of a design made,
    // every other value as it was.
    XlrdSheet::Row expected = older;
    expected["NAVRH_PODLAHY"] = "1";
    expected["dThetaVDes"] = XlrdSheet::Cell(HeaderRow(working), "dThetaVDes");
    expected[kPairColumn] = XlrdSheet::Cell(HeaderRow(working), kPairColumn);
    EXPECT_EQ(HeaderRow(working), expected);
    const std::string pair = expected[kPairColumn];
    ASSERT_NE(pair.find('#'), std::string::npos) << pair;
    EXPECT_EQ(std::stod(pair.substr(0, pair.find('#'))), flow) << "exactly";
    EXPECT_EQ(std::stod(pair.substr(pair.find('#') + 1)), back) << "exactly";
    for (const XlrdSheet::Row& row : XlrdSheet::Rows(working.str(), "SeznamM"))
    {
        if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4")
        {
            EXPECT_EQ(std::stod(XlrdSheet::Cell(row, "Přívodní teplota")), flow) << XlrdSheet::Cell(row, kNumber);
        }
    }

    Command(ID_FILE_SAVE);
    EXPECT_EQ(XlrdSheet::Cell(HeaderRow(project), "Teplotní spád"), "50#40");
    EXPECT_EQ(XlrdSheet::Cell(HeaderRow(project), kPairColumn), pair);
    EXPECT_EQ(XlrdSheet::Cell(HeaderRow(project), "Název zakázky"), "Starý dům");
    ScriptedAnswers::ForgetShown();

    Restart({project});
    UseFloorSettings();
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << "no column the program does not know";
    EXPECT_EQ(AppSettings::Get().TemperaturePair, "50#40");
    double shownFlow = 0.0, shownReturn = 0.0;
    Floor(
        [&](CNavrhPodlahovky&)
        {
            shownFlow = AppSettings::Get().DesignFlowTemperature;
            shownReturn = AppSettings::Get().DesignReturnTemperature;
            return IDCANCEL;
        });
    EXPECT_EQ(shownFlow, flow) << "the design's own pair, not the gradient";
    EXPECT_EQ(shownReturn, back);
    EXPECT_EQ(AppSettings::Get().TemperaturePair, "50#40");
    EXPECT_EQ(XlrdSheet::Cell(HeaderRow(AppSettings::Get().CurrentProjectPath()), "Teplotní spád"), "50#40");
}
} // namespace
