// A project touched in a spreadsheet program: its header's numbers and its room's numbers are
// stored as numbers with a date display format. Opened and computed, it gives what the same
// project without the formats gives; its date stays a date.
#include "MekrFixture.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/dialogs/CDataGridDialog.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "platform/core/NumberText.h"
#include "platform/dao/tests/DebianPython.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <map>
#include <string>
#include <vector>

namespace
{

// What the user meets after opening a project and computing its heat losses: the header's
// texts and the numbers of the header, the room and the results, by name.
struct Computed
{
    CString altitude;
    CString date;
    std::map<std::string, double> numbers;
    std::vector<CString> tableRows; // the input table's rows of the room, its wall and its window
};

// Two cells of the input table show the same: the same number, or else the same text.
bool SameCell(const CString& a, const CString& b)
{
    double x = 0.0, y = 0.0;
    if (NumberText::Parse(a.str(), x) && NumberText::Parse(b.str(), y))
        return x == y;
    return a == b;
}

class DateFormattedProjectTest : public MekrFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        ASSERT_TRUE(Start());
    }

    void TearDown() override
    {
        // The results mark the project changed; the test's projects are not saved.
        AppSettings::Get().Modified.fill(0);
        MekrFixture::TearDown();
    }

    // A project of one room written by python3-xlwt, the named parts formatted as dates.
    CString Written(const char* name, const char* formatted, int outdoorTemperature) const
    {
        const std::string path = FolderPath(name);
        QFile::remove(QString::fromStdString(path));
        QProcess python;
        python.start(DebianPython(), {QString(KALVENROD_SOURCE_DIR) + "/app/tests/make_dated_project.py",
                                      QString::fromStdString(path), QString(KALVENROD_SOURCE_DIR) + "/data/MekrOrig",
                                      QString::fromUtf8(formatted), QString::number(outdoorTemperature)});
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return CString(path);
    }

    Computed OpenedAndComputed(const CString& path)
    {
        // The project computed before is not saved: no question before the next opens.
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        ScriptedAnswers::ForgetShown();
        Command(ID_HEAT_LOSS);
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << path;
        const ProjectModel& model = ProjectModel::Instance();
        EXPECT_EQ(model.Rooms.count, 2) << path;
        Computed c;
        c.altitude = model.Header.altitude;
        c.date = model.Header.date;
        c.numbers = {{"B", model.Header.B},
                     {"p2", model.Header.p2},
                     {"Te", model.Header.Te},
                     {"typ budovy", model.Header.buildingType},
                     {"ZakladSigma", AppSettings::Get().ZakladSigma},
                     {"délka", model.Rooms[1].length},
                     {"šířka", model.Rooms[1].width},
                     {"výška", model.Rooms[1].height},
                     {"Qp", model.Results[1].transmission},
                     {"Qv", model.Results[1].ventilation},
                     {"Qc", model.Results[1].total},
                     {"Q budovy", model.Totals.total}};
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&c](CDialog& dialog) {
            const CGridCtrl& grid = static_cast<CDataGridDialog&>(dialog).m_Grid;
            for (int row = 2; row < grid.GetRowCount(); ++row)
                for (int column = 1; column < grid.GetColumnCount(); ++column)
                    c.tableRows.push_back(grid.GetItemText(row, column));
            UiTest::Click(dialog.GetDlgItem(IDCANCEL));
            return IDCANCEL;
        });
        Command(ID_INPUT_DATA);
        return c;
    }
};

TEST_F(DateFormattedProjectTest, NumbersShownAsDatesComputeAsWithoutTheFormats)
{
    const struct
    {
        const char* formatted; // the parts of the project whose numbers are shown as dates
        int outdoorTemperature;
    } cases[] = {
        {"hlavička", -15},          // the header alone: each positive number alone in its column
        {"místnost", -15},          // the room, its wall and its window
        {"hlavička,místnost", -15},
        {"hlavička,místnost", 2},   // a positive outdoor temperature too
    };
    for (const auto& c : cases)
    {
        const Computed plain = OpenedAndComputed(Written("bez-formatu.xls", "žádné", c.outdoorTemperature));
        ASSERT_EQ(plain.altitude, "250");
        ASSERT_EQ(plain.numbers.at("B"), 8);
        ASSERT_EQ(plain.numbers.at("Te"), c.outdoorTemperature);
        ASSERT_EQ(plain.numbers.at("délka"), 5000.0);
        ASSERT_GT(plain.numbers.at("Qc"), 0.0);
        ASSERT_EQ(plain.tableRows.size(), 3u * 14u) << "the room, its wall and its window";
        const Computed dated = OpenedAndComputed(Written("s-datumy.xls", c.formatted, c.outdoorTemperature));
        const std::string what = std::string(c.formatted) + " " + std::to_string(c.outdoorTemperature);
        EXPECT_EQ(dated.altitude, plain.altitude) << what;
        EXPECT_NE(dated.date.Find("2026"), -1) << what << ": " << dated.date.str(); // a date, not its serial
        EXPECT_EQ(dated.date, plain.date) << what;
        for (const auto& [name, number] : plain.numbers)
            EXPECT_EQ(dated.numbers.at(name), number) << what << ": " << name;
        ASSERT_EQ(dated.tableRows.size(), plain.tableRows.size()) << what;
        for (std::size_t i = 0; i < plain.tableRows.size(); ++i)
            EXPECT_TRUE(SameCell(dated.tableRows[i], plain.tableRows[i]))
                << what << ": cell " << i << " shows " << dated.tableRows[i].str() << ", not " << plain.tableRows[i].str();
    }
}

// Such a project is stored and saved as any other: the header's numbers are written back as
// numbers, a negative one shown as a date included, and the reopened project computes as before.
TEST_F(DateFormattedProjectTest, AProjectWithNumbersShownAsDatesIsSavedAndReopened)
{
    const Computed plain = OpenedAndComputed(Written("bez-formatu.xls", "žádné", -15));
    const CString path = Written("s-datumy.xls", "hlavička,místnost", -15);
    OpenedAndComputed(path);
    // The results stored: a store copies the header with its cells as they are.
    ScriptedAnswers::ForgetShown();
    ScriptedAnswers::OnDialog(IDD_VYSLEDKY, [](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULTS_SAVE, BN_CLICKED), 0);
        return IDOK;
    });
    Command(ID_HEAT_LOSS);
    ASSERT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << ScriptedAnswers::ShownBoxes()[0].text.str();
    Command(ID_FILE_SAVE);
    ASSERT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << ScriptedAnswers::ShownBoxes()[0].text.str();
    const Computed reopened = OpenedAndComputed(path);
    EXPECT_EQ(reopened.altitude, plain.altitude);
    EXPECT_EQ(reopened.date, plain.date);
    for (const auto& [name, number] : plain.numbers)
        EXPECT_EQ(reopened.numbers.at(name), number) << name;
}

} // namespace
