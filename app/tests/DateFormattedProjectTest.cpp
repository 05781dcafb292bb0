// A project touched in a spreadsheet program: its header's numbers and its room's numbers are
// stored as numbers with a date display format. Opened and computed, it gives what the same
// project without the formats gives; its date stays a date. An input sheet of number cells, texts
// and numbers shown as dates gives every value as written.
#include "DesignerRoad.h"
#include "DialogHand.h"
#include "FloorProjectFixture.h"
#include "MekrFixture.h"
#include "Recalculated.h"
#include "ReportPdf.h"

#include "app/MekrIds.h"
#include "app/PrintIds.h"
#include "common/AppSettings.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/FloorDesign.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "floorwall/dialogs/WallDesignIds.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/dialogs/CDataGridDialog.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "hydraulics/ui/CDimenzRozvodu.h"
#include "hydraulics/ui/SizingIds.h"
#include "testing/GridTexts.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/ProjectVersion.h"
#include "hydraulics/dialogs/CTelesa.h"
#include "hydraulics/dialogs/HydraulicsResource.h"
#include "platform/core/NumberText.h"
#include "platform/dao/tests/DebianPython.h"
#include "platform/gdi/PrintJob.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <tuple>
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

// A project whose input sheet a spreadsheet program wrote: its numbers as number cells, as texts
// and as numbers shown as dates. Opened and computed with the heat-loss command, every value
// reaches the model as written, or the one message says what is wrong with it.

// A cell as the spreadsheet wrote it.
struct Cell
{
    const char* kind; // "number", "date", "text", "formula", "error" or "boolean"
    double number = 0.0;
    std::string text;   // may hold a NUL; the error's text ("#DIV/0!")
    std::string format; // a number's or a Boolean's own format ("0.00"); empty for General
};

Cell Num(double value) { return {"number", value, "", ""}; }
Cell NumIn(double value, const char* format) { return {"number", value, "", format}; }
Cell Error(const char* shown) { return {"error", 0.0, shown, ""}; }
Cell Date(double value) { return {"date", value, "", ""}; }
Cell Text(std::string text) { return {"text", 0.0, std::move(text), ""}; }
Cell Formula(const char* formula) { return {"formula", 0.0, formula, ""}; }
Cell Bool(bool yes, const char* format = "") { return {"boolean", yes ? 1.0 : 0.0, "", format}; }

using Row = std::map<std::string, Cell>;

const char* const kNumberColumn = "Číslo                Místnosti";

enum Element
{
    RoomRow,
    WallRow,
    WindowRow
};

// One room of one wall with one window, every number a number cell.
std::vector<Row> OneRoom()
{
    return {{{"Číslo                Místnosti", Text("1.01")},
             {"NázevM", Text("Pokoj")},
             {"TeplotaM", Num(20)},
             {"Délka", Num(5000)},
             {"Šířka", Num(4000)},
             {"Výška", Num(2500)},
             {"Počet Otvorů", Num(1)},
             {"Výměna vzduchu", Num(15)},
             {"Světová strana", Text("S")}},
            {{"NázevM", Text("SO ")},
             {"Šířka", Num(5000)},
             {"Výška", Num(2500)},
             {"Rozdíl teplot", Num(35)},
             {"souč_K", Num(0.3)},
             {"délka spáry", Num(1)}},
            {{"NázevM", Text("OJ ")},
             {"Šířka", Num(1500)},
             {"Výška", Num(1500)},
             {"Počet Otvorů", Num(1)},
             {"souč_K", Num(1.2)},
             {"souč_I", Num(1.4)},
             {"délka spáry", Num(6000)}}};
}

QString Hex(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return QString::fromLatin1(text);
}

double RoomAir(const ProjectModel& m) { return m.Rooms[1].airExchange; }
double WallU(const ProjectModel& m) { return m.Walls.At(1, 1).U; }
double WindowU(const ProjectModel& m) { return m.Openings.At(1, 1, 1).U; }
double WindowI(const ProjectModel& m) { return m.Openings.At(1, 1, 1).i; }
double RoomLength(const ProjectModel& m) { return m.Rooms[1].length; }

// The cells of a row as the writing script takes them: by column, [kind, value].
QJsonObject Described(const Row& row)
{
    QJsonObject cells;
    for (const auto& [column, cell] : row)
    {
        const std::string kind = cell.kind;
        QJsonArray described{cell.kind, kind == "boolean" ? QJsonValue(cell.number != 0.0)
                                        : kind == "text" || kind == "formula" || kind == "error"
                                            ? QJsonValue(QString::fromUtf8(cell.text.data(), qsizetype(cell.text.size())))
                                            : QJsonValue(Hex(cell.number))};
        if (!cell.format.empty())
            described.append(QString::fromStdString(cell.format));
        cells[QString::fromStdString(column)] = described;
    }
    return cells;
}

class InputSheetCellsTest : public DateFormattedProjectTest
{
protected:
    // The project's input sheet holds the rows; the header's cells named in header replace its
    // usual ones; the results sheet and the other sheets named in others hold their rows.
    CString WrittenRows(const std::vector<Row>& rows, const Row& header = {}, const std::vector<Row>& results = {},
                        const char* name = "projekt.xls",
                        const std::map<std::string, std::vector<Row>>& others = {}) const
    {
        QJsonArray described;
        for (const Row& row : rows)
            described.append(Described(row));
        const QString description = QString::fromStdString(FolderPath("popis.json"));
        QFile file(description);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(described).toJson());
        file.close();
        QJsonArray resultRows;
        for (const Row& row : results)
            resultRows.append(Described(row));
        QJsonObject otherRows;
        for (const auto& [sheet, sheetRows] : others)
        {
            QJsonArray described;
            for (const Row& row : sheetRows)
                described.append(Described(row));
            otherRows[QString::fromStdString(sheet)] = described;
        }
        const std::string path = FolderPath(name);
        QFile::remove(QString::fromStdString(path));
        QProcess python;
        python.start(DebianPython(), {QString(KALVENROD_SOURCE_DIR) + "/app/tests/make_input_sheet.py",
                                      QString::fromStdString(path), QString(KALVENROD_SOURCE_DIR) + "/data/MekrOrig",
                                      description, QString::fromUtf8(QJsonDocument(Described(header)).toJson()),
                                      QString::fromUtf8(QJsonDocument(resultRows).toJson()),
                                      QString::fromUtf8(QJsonDocument(otherRows).toJson())});
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return CString(path);
    }

    // The report printed into a PDF file: its path; the boxes the print showed are left for the
    // caller.
    std::string Printed(int report)
    {
        const std::string pdf = FolderPath(("sestava" + std::to_string(report) + ".pdf").c_str());
        QFile::remove(QString::fromStdString(pdf));
        DesignerRoad::PrintReport(*m_frame, report, pdf);
        return pdf;
    }

    // The open project saved as the file of this name in the test's folder (File › Save As): its
    // path.
    CString SavedAs(const char* name)
    {
        const CString path(FolderPath(name));
        QFile::remove(QString::fromStdString(path.str()));
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_SAVE_AS);
        return path;
    }

    // The project opened and its heat losses computed: the boxes the command showed.
    std::vector<CString> BoxesOfTheComputation(const CString& path)
    {
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        ScriptedAnswers::ForgetShown();
        ProjectModel::Instance().Rooms.count = 1;
        Command(ID_HEAT_LOSS);
        std::vector<CString> boxes;
        for (const auto& box : ScriptedAnswers::ShownBoxes())
            boxes.push_back(box.text);
        return boxes;
    }
};

TEST_F(InputSheetCellsTest, EveryNumberReachesTheModelAsWrittenOrIsNamedInOneMessage)
{
    struct Case
    {
        const char* what;
        Element element;
        const char* column;
        Cell cell;
        std::function<double(const ProjectModel&)> read;
        double expected;      // the model's value after the load
        const char* told;     // a part of the one box shown; nullptr: none is shown
        bool computed;        // the losses were computed
    };
    const Case cases[] = {
        {"U 0.125 as a number", WallRow, "souč_K", Num(0.125), WallU, 0.125, nullptr, true},
        {"U 0.3333 as a number", WallRow, "souč_K", Num(0.3333), WallU, 0.3333, nullptr, true},
        {"U 0.125 as a date", WallRow, "souč_K", Date(0.125), WallU, 0.125, nullptr, true},
        {"U 0,125 as a text", WallRow, "souč_K", Text("0,125"), WallU, 0.125, nullptr, true},
        {"window U 1.175 as a number", WindowRow, "souč_K", Num(1.175), WindowU, 1.175, nullptr, true},
        {"i 0.0125 as a number", WindowRow, "souč_I", Num(0.0125), WindowI, 0.0125, nullptr, true},
        {"i 0.0125 as a date", WindowRow, "souč_I", Date(0.0125), WindowI, 0.0125, nullptr, true},
        {"i 0,0125 as a text", WindowRow, "souč_I", Text("0,0125"), WindowI, 0.0125, nullptr, true},
        {"i 0.00001 as a number", WindowRow, "souč_I", Num(0.00001), nullptr, 0.0, "= 0.00001 je mimo rozsah", false},
        {"i 0,00001 as a text", WindowRow, "souč_I", Text("0,00001"), nullptr, 0.0, "= 0,00001 je mimo rozsah", false},
        {"air 0,5 as a text", RoomRow, "Výměna vzduchu", Text("0,5"), RoomAir, 1, "místnost 1.01: 0,5 → 1", true},
        {"air 0.5 as a number", RoomRow, "Výměna vzduchu", Num(0.5), RoomAir, 1, "místnost 1.01: 0.5 → 1", true},
        {"air 35.4 as a date", RoomRow, "Výměna vzduchu", Date(35.4), RoomAir, 35, "35.4 → 35", true},
        {"air 12 500,5 as a text", RoomRow, "Výměna vzduchu", Text("12 500,5"), RoomAir, 12501, "12 500,5 → 12501", true},
        {"air 35 as a number", RoomRow, "Výměna vzduchu", Num(35), RoomAir, 35, nullptr, true},
        {"air -0,5 as a text", RoomRow, "Výměna vzduchu", Text("-0,5"), nullptr, 0.0, "= -0,5", false},
        {"length 4500.0 as a number", RoomRow, "Délka", Num(4500.0), RoomLength, 4500, nullptr, true},
    };
    for (const Case& c : cases)
    {
        std::vector<Row> rows = OneRoom();
        rows[size_t(c.element)][c.column] = c.cell;
        const std::vector<CString> boxes = BoxesOfTheComputation(WrittenRows(rows));
        const ProjectModel& model = ProjectModel::Instance();
        if (c.told)
        {
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_NE(boxes[0].Find(c.told), -1) << c.what << ": " << boxes[0].str();
        }
        else
            EXPECT_TRUE(boxes.empty()) << c.what << ": " << (boxes.empty() ? "" : boxes[0].str());
        if (c.read)
        {
            ASSERT_EQ(model.Rooms.count, 2) << c.what;
            EXPECT_EQ(c.read(model), c.expected) << c.what;
        }
        EXPECT_EQ(model.Results[1].total > 0.0 && model.Rooms.count == 2, c.computed) << c.what;
    }
}

// The workbook at path opened and recalculated by gnumeric's ssconvert and saved by it as an
// Excel workbook beside it; empty when ssconvert is not installed.
CString RecalculatedByGnumeric(const CString& path)
{
    const std::vector<CString> recalculated = Recalculated::By(Recalculated::Program::Gnumeric, {path});
    return recalculated.empty() ? CString() : recalculated.front();
}

// The number cells of "SeznamV" as python3-xlrd reads them: row, column and value.
std::map<std::pair<int, int>, double> NumbersReadByXlrd(const CString& path)
{
    QProcess python;
    python.start(DebianPython(),
                 {"-c",
                  "import sys, xlrd\n"
                  "s = xlrd.open_workbook(sys.argv[1]).sheet_by_name('SeznamV')\n"
                  "for r in range(s.nrows):\n"
                  "    for c in range(s.ncols):\n"
                  "        if s.cell_type(r, c) == xlrd.XL_CELL_NUMBER:\n"
                  "            print(r, c, s.cell_value(r, c).hex())\n",
                  QString::fromStdString(path.str())});
    EXPECT_TRUE(python.waitForFinished(60000));
    std::map<std::pair<int, int>, double> numbers;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n'))
    {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3)
            numbers[{parts[0].toInt(), parts[1].toInt()}] = std::strtod(parts[2].constData(), nullptr);
    }
    return numbers;
}

double RoomTi(const ProjectModel& m) { return m.Rooms[1].Ti; }
double RoomWidth(const ProjectModel& m) { return m.Rooms[1].width; }
double RoomDoors(const ProjectModel& m) { return m.Rooms[1].doors; }
double WallLength(const ProjectModel& m) { return m.Walls.At(1, 1).length; }
double WindowCount(const ProjectModel& m) { return m.Openings.At(1, 1, 1).count; }

// The sheet's row and column of an element's cell as the script writes them: the headings in row
// 0, the building row 1, then the room, its wall and its window.
std::pair<int, int> SheetCellOf(Element element, const char* column)
{
    static const std::vector<std::string> columns = {
        "Číslo                Místnosti", "NázevM", "TeplotaM", "Délka", "Šířka", "Výška", "Počet Otvorů",
        "Výměna vzduchu", "Světová strana", "Rozdíl teplot", "souč_K", "souč_I", "délka spáry", "Format"};
    const auto at = std::find(columns.begin(), columns.end(), column);
    return {2 + int(element), int(at - columns.begin())};
}

// A whole number that a spreadsheet's arithmetic left a unit or two in the last place off (what
// the sheet shows as 4030, 6000 or 20) is that whole number, written by python3-xlwt as such a
// number cell or computed by gnumeric from a formula; only a real fraction is refused as one.
TEST_F(InputSheetCellsTest, AWholeNumberWithASpreadsheetsNoiseIsThatNumber)
{
    struct Case
    {
        const char* what;
        Element element;
        const char* column;
        Cell cell;
        double stored; // the double the cell holds, as xlrd reads it
        std::function<double(const ProjectModel&)> read;
        double expected;
        const char* told; // a part of the one box shown; nullptr: none
    };
    const Case cases[] = {
        {"length 4030.0000000000005", RoomRow, "Délka", Num(4030.0000000000005), 4030.0000000000005, RoomLength,
         4030, nullptr},
        {"length =4.03*1000", RoomRow, "Délka", Formula("4.03*1000"), 4030.0000000000005, RoomLength, 4030, nullptr},
        {"width 6000.000000000001", RoomRow, "Šířka", Num(6000.000000000001), 6000.000000000001, RoomWidth, 6000,
         nullptr},
        {"width =(0.1+0.2)/0.3*6000", RoomRow, "Šířka", Formula("(0.1+0.2)/0.3*6000"), 6000.000000000001,
         RoomWidth, 6000, nullptr},
        {"wall 5999.999999999999", WallRow, "Šířka", Num(5999.999999999999), 5999.999999999999, WallLength, 6000,
         nullptr},
        {"wall =0.0006*10000000", WallRow, "Šířka", Formula("0.0006*10000000"), 5999.999999999999, WallLength,
         6000, nullptr},
        {"Ti 20.000000000000004", RoomRow, "TeplotaM", Num(20.000000000000004), 20.000000000000004, RoomTi, 20,
         nullptr},
        {"Ti =(0.1+0.2)/0.3*20", RoomRow, "TeplotaM", Formula("(0.1+0.2)/0.3*20"), 20.000000000000004, RoomTi, 20,
         nullptr},
        {"doors 1.0000000000000002", RoomRow, "Počet Otvorů", Num(1.0000000000000002), 1.0000000000000002,
         RoomDoors, 1, nullptr},
        {"doors =3*1.1-2.3", RoomRow, "Počet Otvorů", Formula("3*1.1-2.3"), 1.0000000000000004, RoomDoors, 1,
         nullptr},
        {"window count =1.1*1.1/1.21", WindowRow, "Počet Otvorů", Formula("1.1*1.1/1.21"), 1.0000000000000002,
         WindowCount, 1, nullptr},
        {"air =1.1*1.1/1.21*35", RoomRow, "Výměna vzduchu", Formula("1.1*1.1/1.21*35"), 35.00000000000001, RoomAir, 35,
         nullptr},
        {"length 4030.5", RoomRow, "Délka", Num(4030.5), 4030.5, nullptr, 0,
         "Místnost <1>: Délka místnosti [mm] = 4030.5 není celé číslo"},
        {"length =4.03*1000+0.001", RoomRow, "Délka", Formula("4.03*1000+0.001"), 4030.001, nullptr,
         0, "Místnost <1>: Délka místnosti [mm] = 4030.001 není celé číslo"},
        {"Ti 20.00001", RoomRow, "TeplotaM", Num(20.00001), 20.00001, nullptr, 0,
         "Místnost <1>: Teplota Ti [°C] = 20.00001 není celé číslo"},
    };
    for (const Case& c : cases)
    {
        std::vector<Row> rows = OneRoom();
        rows[size_t(c.element)][c.column] = c.cell;
        CString path = WrittenRows(rows);
        if (std::string(c.cell.kind) == "formula")
        {
            path = RecalculatedByGnumeric(path);
            if (path.IsEmpty())
                GTEST_SKIP() << "gnumeric's ssconvert is not installed";
        }
        const auto stored = NumbersReadByXlrd(path);
        const auto cell = stored.find(SheetCellOf(c.element, c.column));
        ASSERT_NE(cell, stored.end()) << c.what;
        ASSERT_EQ(cell->second, c.stored) << c.what << ": the workbook holds another number";
        const std::vector<CString> boxes = BoxesOfTheComputation(path);
        const ProjectModel& model = ProjectModel::Instance();
        if (c.told)
        {
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_EQ(boxes[0].Find(c.told), 0) << c.what << ": " << boxes[0].str();
            EXPECT_EQ(model.Rooms.count, 1) << c.what;
            continue;
        }
        EXPECT_TRUE(boxes.empty()) << c.what << ": " << (boxes.empty() ? "" : boxes[0].str());
        ASSERT_EQ(model.Rooms.count, 2) << c.what;
        EXPECT_EQ(c.read(model), c.expected) << c.what;
        EXPECT_GT(model.Results[1].total, 0.0) << c.what;
    }
}

// The input table and the reports of the heat losses take such a project as the command does:
// the table opens without a word, and reports 0 and 1 are printed.
TEST_F(InputSheetCellsTest, TheInputTableAndTheReportsTakeAWholeNumberWithANoise)
{
    std::vector<Row> rows = OneRoom();
    rows[RoomRow]["Délka"] = Formula("4.03*1000");
    rows[RoomRow]["TeplotaM"] = Formula("(0.1+0.2)/0.3*20");
    rows[WallRow]["Šířka"] = Formula("0.0006*10000000");
    rows[WindowRow]["Počet Otvorů"] = Formula("1.1*1.1/1.21");
    std::vector<CString> projects = {RecalculatedByGnumeric(WrittenRows(rows))};
    rows = OneRoom();
    rows[RoomRow]["Délka"] = Num(4030.0000000000005);
    rows[RoomRow]["TeplotaM"] = Num(20.000000000000004);
    rows[WallRow]["Šířka"] = Num(5999.999999999999);
    rows[WindowRow]["Počet Otvorů"] = Num(1.0000000000000002);
    projects.push_back(WrittenRows(rows));
    for (const CString& path : projects)
    {
        if (path.IsEmpty())
            continue; // no ssconvert
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        ScriptedAnswers::ForgetShown();
        bool tableShown = false;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&tableShown](CDialog& dialog) {
            tableShown = static_cast<CDataGridDialog&>(dialog).m_Grid.GetRowCount() == 5;
            UiTest::Click(dialog.GetDlgItem(IDCANCEL));
            return IDCANCEL;
        });
        Command(ID_INPUT_DATA);
        EXPECT_TRUE(tableShown) << path.str();
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty())
            << path.str() << ": " << ScriptedAnswers::ShownBoxes()[0].text.str();
        for (const int report : {0, 1})
        {
            const std::string pdf = Printed(report);
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty())
                << path.str() << ", report " << report << ": " << ScriptedAnswers::ShownBoxes()[0].text.str();
            EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf))) << path.str() << ", report " << report;
        }
        EXPECT_EQ(ProjectModel::Instance().Rooms[1].length, 4030) << path.str();
        EXPECT_EQ(ProjectModel::Instance().Openings.At(1, 1, 1).count, 1) << path.str();
    }
}

// Whether the text holds the word: between blanks or line ends.
bool HoldsWord(const std::string& text, const std::string& word)
{
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    {
        const bool before = at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]));
        const std::size_t end = at + word.size();
        if (before && (end == text.size() || std::isspace(static_cast<unsigned char>(text[end]))))
            return true;
    }
    return false;
}

// A room's number that a spreadsheet stored as a number reads as the spreadsheet shows it: in the
// heat-loss command, the input table and the reports of the heat losses; a text stays the text.
TEST_F(InputSheetCellsTest, ARoomNumberTypedAsANumberReadsAsTheSpreadsheetShowsIt)
{
    const struct
    {
        const char* what;
        Cell number;
        const char* shown;
    } cases[] = {
        {"101 as a number", Num(101), "101"},
        {"102.5 as a number", Num(102.5), "102.5"},
        {"1.01 as a number", Num(1.01), "1.01"},
        {"100000 as a number", Num(100000), "100000"},
        {"=1.1*1.1*100, which leaves a noise", Num(1.1 * 1.1 * 100), "121"},
        {"101 as a text", Text("101"), "101"},
    };
    for (const auto& c : cases)
    {
        std::vector<Row> rows = OneRoom();
        rows[RoomRow][kNumberColumn] = c.number;
        ASSERT_TRUE(BoxesOfTheComputation(WrittenRows(rows)).empty()) << c.what;
        const ProjectModel& model = ProjectModel::Instance();
        ASSERT_EQ(model.Rooms.count, 2) << c.what;
        EXPECT_EQ(model.Rooms[1].number, c.shown) << c.what;
        CString shown;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&shown](CDialog& dialog) {
            shown = static_cast<CDataGridDialog&>(dialog).m_Grid.GetItemText(2, 1);
            UiTest::Click(dialog.GetDlgItem(IDCANCEL));
            return IDCANCEL;
        });
        Command(ID_INPUT_DATA);
        EXPECT_EQ(shown, c.shown) << c.what << ": the input table";
        for (const int report : {0, 1})
            EXPECT_TRUE(HoldsWord(ReportPdf::Text(Printed(report)), c.shown)) << c.what << ", report " << report;
    }
}

// A room's number written as a text among rooms whose numbers are number cells stays the text.
TEST_F(InputSheetCellsTest, ARoomNumberWrittenAsATextAmongNumbersStaysTheText)
{
    std::vector<Row> rows = OneRoom();
    rows[RoomRow][kNumberColumn] = Num(101);
    const std::vector<Row> room = OneRoom();
    rows.insert(rows.end(), room.begin(), room.end());
    rows[RoomRow + 3][kNumberColumn] = Text("101a");
    ASSERT_TRUE(BoxesOfTheComputation(WrittenRows(rows)).empty());
    const ProjectModel& model = ProjectModel::Instance();
    ASSERT_EQ(model.Rooms.count, 3);
    EXPECT_EQ(model.Rooms[1].number, "101");
    EXPECT_EQ(model.Rooms[2].number, "101a");
}

// The header's texts that a spreadsheet stored as numbers: the temperature region as the
// spreadsheet shows it, the format mark as the version it names (1.0 as a number is "1").
TEST_F(InputSheetCellsTest, TheHeaderReadsItsTextsAsTheSpreadsheetShowsThem)
{
    const struct
    {
        const char* what;
        const char* column;
        Cell cell;
        const char* region;  // the temperature region read
        const char* version; // the format mark after the opening ("1.1" after an upgrade)
    } cases[] = {
        {"the region 1 as a number", "Teplotní oblast", Num(1), "1", "1.1"},
        {"the region 2 as a text", "Teplotní oblast", Text("2"), "2", "1.1"},
        {"the mark 1.1 as a number", "PROG_VER", Num(1.1), "", "1.1"},
        {"the mark 1.0 as a number, upgraded", "PROG_VER", Num(1.0), "", "1.1"},
        {"the mark 1.0 as a text, upgraded", "PROG_VER", Text("1.0"), "", "1.1"},
    };
    for (const auto& c : cases)
    {
        const CString path = WrittenRows(OneRoom(), {{c.column, c.cell}});
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::ForgetShown();
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        for (const auto& box : ScriptedAnswers::ShownBoxes())
            ADD_FAILURE() << c.what << ": " << box.text.str();
        EXPECT_EQ(ProjectModel::Instance().Header.temperatureRegion, c.region) << c.what;
        EXPECT_EQ(ProjectProgramVersion(), c.version) << c.what;
    }
}

// A cell of a workbook as python3-xlrd reads it: its type and its value.
struct CellRead
{
    bool number = false; // a number cell; else a text or an empty cell
    double value = 0.0;
    std::string text;
    std::string shown;  // a number cell as a spreadsheet shows it: Python's "%.15g" of it
    std::string digits; // a number cell with every digit: Python's repr of it
};

// The cells of the workbook named by sheet and column heading (row counted from the heading row's
// 0) as the python3-xlrd script reads them: it gets the workbook and the cells as its arguments
// and prints a JSON list, one item a cell.
QJsonArray XlrdCells(const char* script, const CString& path,
                     const std::vector<std::tuple<const char*, int, const char*>>& cells)
{
    QStringList arguments = {"-c", script, QString::fromStdString(path.str())};
    for (const auto& [sheet, row, column] : cells)
        arguments << QString::fromUtf8(sheet) << QString::number(row) << QString::fromUtf8(column);
    QProcess python;
    python.start(DebianPython(), arguments);
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// The start of a python3-xlrd script that reads the cells named by its arguments (sheet, row
// counted from the heading row's 0, column heading): for each, its type t and its value v, which
// the rest of the script puts into the list out.
std::string XlrdCellLoop(bool formatting)
{
    return std::string("import json, sys, xlrd\n"
                       "book = xlrd.open_workbook(sys.argv[1]") +
           (formatting ? ", formatting_info=True" : "") +
           ")\n"
           "out = []\n"
           "for sheet, row, column in zip(*[iter(sys.argv[2:])] * 3):\n"
           "    s = book.sheet_by_name(sheet)\n"
           "    c = s.row_values(0).index(column)\n"
           "    r = int(row)\n"
           "    t = s.cell_type(r, c) if r < s.nrows and c < s.row_len(r) else xlrd.XL_CELL_EMPTY\n"
           "    v = s.cell_value(r, c) if t != xlrd.XL_CELL_EMPTY else ''\n";
}

const std::string kXlrdCellLoop = XlrdCellLoop(false);

// The expression of a cell's type and value in such a script as the test compares them.
const char* const kXlrdTypedCell = "('number ' + v.hex() if t == xlrd.XL_CELL_NUMBER else\n"
                                   "     'date ' + v.hex() if t == xlrd.XL_CELL_DATE else\n"
                                   "     'text ' + v if t == xlrd.XL_CELL_TEXT else\n"
                                   "     'error ' + xlrd.error_text_from_code[v] if t == xlrd.XL_CELL_ERROR else\n"
                                   "     'boolean %d' % v if t == xlrd.XL_CELL_BOOLEAN else 'empty')";

// The cells of the workbook named by sheet and column heading, row counted from the heading
// row's 0, as python3-xlrd reads them.
std::vector<CellRead> CellsReadByXlrd(const CString& path, const std::vector<std::tuple<const char*, int, const char*>>& cells)
{
    const std::string script =
        kXlrdCellLoop + "    n = t == xlrd.XL_CELL_NUMBER\n"
                        "    out.append([n, v.hex() if n else v, '%.15g' % v if n else '', repr(v) if n else ''])\n"
                        "print(json.dumps(out))\n";
    std::vector<CellRead> read;
    for (const QJsonValue& each : XlrdCells(script.c_str(), path, cells))
    {
        const QJsonArray pair = each.toArray();
        CellRead cell;
        cell.number = pair.at(0).toBool();
        const QByteArray text = pair.at(1).toString().toUtf8();
        if (cell.number)
            cell.value = std::strtod(text.constData(), nullptr);
        else
            cell.text.assign(text.constData(), std::size_t(text.size()));
        cell.shown = pair.at(2).toString().toStdString();
        cell.digits = pair.at(3).toString().toStdString();
        read.push_back(cell);
    }
    return read;
}

// The cells named (sheet, row, column) as python3-xlrd reads them, each as the test compares it:
// its type and its value ("number 0x1.4p+3" with every bit, a number shown as a date "date
// 0x1.62p+15", "text 10 %", "error #DIV/0!", "boolean 1", "empty").
std::vector<std::string> TypedByXlrd(const CString& path,
                                     const std::vector<std::tuple<const char*, int, const char*>>& cells)
{
    const std::string script =
        kXlrdCellLoop + "    out.append(" + kXlrdTypedCell + ")\n" + "print(json.dumps(out))\n";
    std::vector<std::string> read;
    for (const QJsonValue& each : XlrdCells(script.c_str(), path, cells))
        read.push_back(each.toString().toStdString());
    return read;
}

// The formulas of a workbook as LibreOffice reads them: by sheet, "row,column" to [formula, value];
// and the number of shared-formula records it holds, under "shared formulas".
QJsonObject FormulasByLibreOffice(const CString& path, const std::string& folder)
{
    QProcess python;
    python.start(DebianPython(), {QString(KALVENROD_SOURCE_DIR) + "/testing/formulas_by_libreoffice.py",
                                  QString::fromStdString(path.str()), QString::fromStdString(folder)});
    EXPECT_TRUE(python.waitForFinished(300000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The cells named (sheet, row, column) as python3-xlrd reads them with their formatting: as
// TypedByXlrd gives them, then the format string of the cell's XF ("number 0x1.4p+4 in 0.00").
std::vector<std::string> FormattedByXlrd(const CString& path,
                                         const std::vector<std::tuple<const char*, int, const char*>>& cells)
{
    const std::string script =
        XlrdCellLoop(true) +
        "    f = book.format_map[book.xf_list[s.cell_xf_index(r, c)].format_key].format_str"
        " if t != xlrd.XL_CELL_EMPTY else ''\n"
        "    out.append(" + kXlrdTypedCell + " + ' in ' + f)\n" + "print(json.dumps(out))\n";
    std::vector<std::string> read;
    for (const QJsonValue& each : XlrdCells(script.c_str(), path, cells))
        read.push_back(each.toString().toStdString());
    return read;
}

// A column's cell with the kind and the number format xlrd reads it with ("number", "0.00").
using ColumnKindFormat = std::tuple<const char*, const char*, const char*>;

// A cell the designer leaves untouched, with the kind and the number format xlrd reads it with
// in the project as written ("number", "boolean 1", "error #N/A"; "0.00").
struct UntouchedCell
{
    std::tuple<const char*, int, const char*> place;
    const char* kind;
    const char* format;
};

// The untouched cells as python3-xlrd reads them with their formats from the project as written,
// each checked for the kind and the format it was written with.
std::vector<std::string> UntouchedAsWritten(const CString& path, const std::vector<UntouchedCell>& cells,
                                            const std::string& what)
{
    std::vector<std::tuple<const char*, int, const char*>> places;
    for (const UntouchedCell& cell : cells)
        places.push_back(cell.place);
    const std::vector<std::string> read = FormattedByXlrd(path, places);
    EXPECT_EQ(read.size(), cells.size()) << what;
    for (size_t cell = 0; cell < std::min(read.size(), cells.size()); ++cell)
    {
        const std::string in = std::string(" in ") + cells[cell].format;
        EXPECT_EQ(read[cell].rfind(cells[cell].kind, 0), 0u) << what << ": " << read[cell];
        EXPECT_TRUE(read[cell].size() >= in.size() &&
                    read[cell].compare(read[cell].size() - in.size(), in.size(), in) == 0)
            << what << ": " << read[cell];
    }
    return read;
}

// The untouched cells of the saved project read back as they were written.
void ExpectUntouchedAsWritten(const CString& path, const std::vector<UntouchedCell>& cells,
                              const std::vector<std::string>& asWritten, const std::string& what)
{
    std::vector<std::tuple<const char*, int, const char*>> places;
    for (const UntouchedCell& cell : cells)
        places.push_back(cell.place);
    const std::vector<std::string> saved = FormattedByXlrd(path, places);
    ASSERT_EQ(saved.size(), asWritten.size()) << what;
    for (size_t cell = 0; cell < saved.size(); ++cell)
        EXPECT_EQ(saved[cell], asWritten[cell])
            << what << ": " << std::get<0>(cells[cell].place) << "/" << std::get<2>(cells[cell].place);
}

// The number cells named (sheet, row, column) as a spreadsheet shows them by their own number
// formats, by python3-xlrd's reading of the workbook with its formatting and the test's own
// reading of each format: its integer digits (the '0's before the point, filled with leading
// zeros), its least decimals (the '0's right after the point) and its most (every digit place
// after it), the value's 15 significant digits rounded half away from zero to the most and its
// trailing zeros dropped down to the least; "%.15g" where the format gives no digits.
std::vector<std::string> ShownByTheirFormats(const CString& path,
                                             const std::vector<std::tuple<const char*, int, const char*>>& cells)
{
    const char* const script =
        "import json, re, sys, xlrd\n"
        "from decimal import Decimal, ROUND_HALF_UP\n"
        "book = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
        "def digits(f):\n"
        "    f = re.sub(r'\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.|[_*].', '', f.split(';')[0])\n"
        "    if f == 'General' or re.search('[A-Za-z%/@]', f) or not re.search('[0#?]', f):\n"
        "        return None\n"
        "    whole, point, decimals = f.partition('.')\n"
        "    places = re.sub('[^0#?]', '', decimals)\n"
        "    return whole.count('0'), len(places) - len(places.lstrip('0')), len(places), point == '.'\n"
        "def shown(v, d):\n"
        "    if d is None:\n"
        "        return '%.15g' % v\n"
        "    integer, least, most, point = d\n"
        "    q = Decimal('%.15g' % abs(v)).quantize(Decimal(1).scaleb(-most), rounding=ROUND_HALF_UP)\n"
        "    w, _, f = format(q, 'f').partition('.')\n"
        "    while len(f) > least and f.endswith('0'):\n"
        "        f = f[:-1]\n"
        "    w = ('' if w == '0' else w).rjust(integer, '0')\n"
        "    sign = '-' if v < 0 and (w + f).strip('0') else ''\n"
        "    return sign + w + ('.' if point else '') + f\n"
        "out = []\n"
        "for sheet, row, column in zip(*[iter(sys.argv[2:])] * 3):\n"
        "    s = book.sheet_by_name(sheet)\n"
        "    r, c = int(row), s.row_values(0).index(column)\n"
        "    v = s.cell_value(r, c)\n"
        "    out.append(shown(v, digits(book.format_map[book.xf_list[s.cell_xf_index(r, c)].format_key].format_str)))\n"
        "print(json.dumps(out))\n";
    std::vector<std::string> shown;
    for (const QJsonValue& each : XlrdCells(script, path, cells))
        shown.push_back(each.toString().toStdString());
    return shown;
}

// What a user means by a double in a column of whole numbers, by the test's own counting of the
// doubles between it and the nearest whole number: that whole number when it lies within four
// units in the last place of it (what a spreadsheet's sums and products of decimals leave: each
// decimal is off by half a unit, each operation by another half), a fraction when it lies further.
constexpr int kSpreadsheetNoise = 4;

bool MeansWhole(double value, double& whole)
{
    whole = std::round(value);
    double step = value;
    for (int units = 0; units <= kSpreadsheetNoise; ++units)
    {
        if (step == whole)
            return true;
        step = std::nextafter(step, whole);
    }
    return false;
}

// The doubles a spreadsheet leaves in a cell, of each kind in turn, so that every run meets them
// all: whole numbers; products, sums and quotients of decimals that a sheet shows as whole
// (=4.03*1000, =0.1*3*10000, =(0.1+0.2)/0.3*6000); whole numbers some units in the last place off
// either way (twice in a turn), at each distance about the bound of the noise (2 to 6 units) and
// far beyond it (100 and 1000 units); real fractions near a whole number and far from it;
// decimals of two places.
// Whole parts within [low, high], its ends among them (a fixed seed: every run the same).
class SpreadsheetDoubles
{
public:
    static constexpr int kKinds = 10;

    SpreadsheetDoubles(unsigned seed, int low, int high) : m_random(seed), m_low(low), m_high(high) {}

    double Next(int kind)
    {
        static const int distances[] = {2, 4, 5, 6, 100, 1000};
        const double w = WholePart();
        const double sign = w < 0 ? -1.0 : 1.0;
        switch (kind % kKinds)
        {
        case 0: return w;
        case 1: // the whole number as a decimal of k places (4.03) times 10^k (=4.03*1000)
        {
            const double power = std::pow(10.0, Between(1, 3));
            return (w / power) * power;
        }
        case 2: return (w / 1000.0 * 0.1) * 10000.0;
        case 3: return (0.1 + 0.2) / 0.3 * w;
        case 4: return w * 1.1 * 1.1 / 1.21;
        case 5: // some units in the last place off
        case 9:
        {
            double v = w;
            const double toward = m_distance % 2 ? HUGE_VAL : -HUGE_VAL;
            for (int steps = distances[m_distance++ % std::size(distances)]; steps > 0; --steps)
                v = std::nextafter(v, toward);
            return v;
        }
        case 6: // a fraction near the whole number
            return w + sign * std::vector<double>{0.5, 0.01, 0.001, 1e-6, 1e-9}[std::size_t(Between(0, 4))];
        case 7: // a fraction of any size below one
            return w + sign * Between(1, 999) / 1000.0;
        default: // 8: a decimal of two places
            return w + sign * Between(1, 99) / 100.0;
        }
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    // One of the ends now and then, else any whole number between.
    double WholePart()
    {
        const int pick = Between(0, 7);
        return pick == 0 ? m_low : pick == 1 ? m_high : Between(m_low, m_high);
    }

    std::mt19937 m_random;
    int m_low;
    int m_high;
    unsigned m_distance = 0;
};

// The box that names the stored values the program did not take.
std::string StoredValuesBox(const std::vector<CString>& boxes)
{
    for (const CString& box : boxes)
        if (box.Find("uložené hodnoty program nebere") >= 0)
            return box.str();
    return std::string();
}

// The sheets of a project where a cell the program refuses may lie, and their names.
enum ProjectSheet
{
    Input,
    Header,
    Results
};
const char* const kSheetNames[] = {"SeznamV", "DataAkce", "SeznamM"};

class WholeNumberCellsTest : public InputSheetCellsTest
{
protected:
    // The project opened: the boxes the opening showed; then its heat losses computed: the boxes
    // the command showed. The outdoor temperature opened is kept in te; a project that opened
    // without one (0) is given -15 °C first, as the user gives it in the basic data, so that the
    // command gets to the rooms.
    void OpenAndCompute(const CString& path, std::vector<CString>& opening, std::vector<CString>& computing,
                        long& te)
    {
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::ForgetShown();
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        opening.clear();
        for (const auto& box : ScriptedAnswers::ShownBoxes())
            opening.push_back(box.text);
        ScriptedAnswers::ForgetShown();
        te = ProjectModel::Instance().Header.Te;
        if (te == 0)
            ProjectModel::Instance().Header.Te = -15;
        ProjectModel::Instance().Rooms.count = 1;
        Command(ID_HEAT_LOSS);
        computing.clear();
        for (const auto& box : ScriptedAnswers::ShownBoxes())
            computing.push_back(box.text);
    }

    // The heating-type split confirmed by OK, each room split anew in its dialog first when asked:
    // whether a room was split.
    bool SplitLosses(bool splitAnew)
    {
        bool split = false;
        ScriptedAnswers::OnDialog(IDD_TELESA, [&](CDialog& dialog) {
            CTelesa& telesa = static_cast<CTelesa&>(dialog);
            const std::vector<HeatingTypeSplit::Row>& rows = telesa.m_split.Rows();
            for (size_t row = 0; splitAnew && row < rows.size(); ++row)
                if (rows[row].level == HeatingTypeSplit::Room)
                {
                    telesa.m_Grid.SetFocusCell(int(row) + 1, 1);
                    ScriptedAnswers::OnDialog(IDD_DELENI_ZTRAT, [&](CDialog& room) {
                        UiTest::Click(room.GetDlgItem(IDC_LOSS_SPLIT_OK));
                        split = true;
                        return IDOK;
                    });
                    UiTest::Click(dialog.GetDlgItem(IDC_SPLIT));
                }
            UiTest::Click(dialog.GetDlgItem(IDOK));
            return IDOK;
        });
        Command(ID_SPLIT_LOSSES);
        return split;
    }

    // The cells of one generated project, each a number cell: the room's number in the input sheet
    // and in the results sheet and the header's temperature region (texts); the room's length,
    // the header's Te and the floor circuit's manifold, throttling and element count (whole
    // numbers). The texts' number cells carry a number format ("0.00"; empty for General).
    struct StoredCells
    {
        double number, resultNumber, region, length, te, manifold, throttling, elements;
        const char* textFormat = "";
    };

    static Cell InTextFormat(double value, const StoredCells& c)
    {
        return *c.textFormat ? NumIn(value, c.textFormat) : Num(value);
    }

    // The room with its floor circuit in the results sheet.
    static std::vector<Row> FloorCircuitRows(const StoredCells& c)
    {
        return {{{"TYP_ZAZNAMU", Num(2)}, {kNumberColumn, InTextFormat(c.resultNumber, c)}, {"NázevM", Text("Pokoj")},
                 {"TeplotaM", Num(20)}, {"ZtrátaM", Num(1000)}, {"ZTRATA_PODL", Num(1000)}, {"Plocha", Num(20)},
                 {"R krytiny", Num(0.1)}, {"Přívodní teplota", Num(45)}, {"Vratná teplota", Num(40)}},
                {{"TYP_ZAZNAMU", Num(4)}, {kNumberColumn, Text("1.01/A")}, {"ZTRATA_PODL", Num(1000)},
                 {"Pl_Okrajová", Num(2.5)}, {"Pl_Využitá", Num(12)}, {"Přívodní teplota", Num(45)},
                 {"Vratná teplota", Num(40)}, {"SIGMA_OKR", Num(5)}, {"Rozteč Trubek", Num(0.15)},
                 {"Hmot_Průtok", Num(0.01)}, {"TlakZtráta", Num(8500)}, {"TEPL_PODL", Num(25.3)},
                 {"Délka Topení", Num(64)}, {"Délka vlastní", Num(6.5)}, {"HustotaTepToku", Num(58.2)},
                 {"VětaT", Text("9001-0004")}, {"Rozdělovač", Num(c.manifold)}, {"Škrcení", Num(c.throttling)},
                 {"PočetČl", Num(c.elements)}}};
    }

    // The project opened, its design's dialog stored by the button (a floor design pressed first
    // when asked), then File › Save.
    void StoredByTheDesign(const CString& path, UINT command, UINT dialog, int store, bool designFirst,
                           const std::string& what)
    {
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        bool stored = false;
        ScriptedAnswers::OnDialog(dialog, [&](CDialog& shown) {
            if (designFirst)
                FloorProjectFixture::DesignAgain(static_cast<CNavrhPodlahovky&>(shown));
            shown.SendMessage(WM_COMMAND, MAKEWPARAM(store, BN_CLICKED), 0);
            stored = true;
            return IDCANCEL;
        });
        Command(command);
        EXPECT_TRUE(stored) << what;
        Command(ID_FILE_SAVE);
    }

    // The project of one room with its floor circuit (usual) whose cell in the sheet's row and
    // column is the cell given: of the input sheet the row is the element, of the results 0 the
    // room and 1 its circuit.
    CString WrittenWithCell(const StoredCells& usual, ProjectSheet sheet, int row, const char* column,
                            const Cell& cell, const char* name) const
    {
        std::vector<Row> rows = OneRoom();
        Row header;
        std::vector<Row> results = FloorCircuitRows(usual);
        Row& at = sheet == Input ? rows[size_t(row)] : sheet == Header ? header : results[size_t(row)];
        at[column] = cell;
        return WrittenRows(rows, header, results, name);
    }

    // The project holding the cells, checked against what xlrd reads from the workbook and what a
    // spreadsheet shows of it or the user means by it.
    void ExpectTakenAsWritten(const StoredCells& c, const std::string& what)
    {
        std::vector<Row> rows = OneRoom();
        rows[RoomRow][kNumberColumn] = InTextFormat(c.number, c);
        rows[RoomRow]["Délka"] = Num(c.length);
        const CString path = WrittenRows(
            rows, {{"Venkovní teplota", Num(c.te)}, {"Teplotní oblast", InTextFormat(c.region, c)}}, FloorCircuitRows(c));
        std::vector<CellRead> stored = CellsReadByXlrd(
            path, {{"SeznamV", 2, kNumberColumn}, {"SeznamV", 2, "Délka"}, {"DataAkce", 1, "Venkovní teplota"},
                   {"DataAkce", 1, "Teplotní oblast"}, {"SeznamM", 2, kNumberColumn}, {"SeznamM", 3, "Rozdělovač"},
                   {"SeznamM", 3, "Škrcení"}, {"SeznamM", 3, "PočetČl"}});
        ASSERT_EQ(stored.size(), 8u) << what;
        for (const CellRead& cell : stored)
            ASSERT_TRUE(cell.number) << what << ": xlrd reads a number cell";
        // The texts as a spreadsheet shows them by their formats.
        const std::vector<std::string> shown = ShownByTheirFormats(
            path, {{"SeznamV", 2, kNumberColumn}, {"DataAkce", 1, "Teplotní oblast"}, {"SeznamM", 2, kNumberColumn}});
        ASSERT_EQ(shown.size(), 3u) << what;
        stored[0].shown = shown[0];
        stored[3].shown = shown[1];
        stored[4].shown = shown[2];
        std::vector<CString> opening, computing;
        long te = 0;
        OpenAndCompute(path, opening, computing, te);
        const std::string box = StoredValuesBox(opening);
        ExpectLength(stored[1], computing, what);
        ExpectTe(stored[2], te, box, what);
        EXPECT_EQ(ProjectModel::Instance().Header.temperatureRegion.str(), stored[3].shown) << what;
        ExpectInputTable(stored[0], stored[1], what);
        ExpectFloorCircuit(stored[4], {stored[5], stored[6], stored[7]}, box, what);
    }

    // A place where a value the program refuses may lie: the sheet, the row as xlrd counts it (the
    // heading row 0), the column, and a number the program does not take there (out of the
    // field's range, or a fraction in a field of whole numbers).
    struct RefusedPlace
    {
        const char* sheet;
        int row;
        const char* column;
        double refused;
    };

    // The places of every sheet of a project, sheet by sheet.
    static const std::vector<std::vector<RefusedPlace>>& RefusedPlaces()
    {
        static const std::vector<std::vector<RefusedPlace>> places = {
            {{"DataAkce", 1, "Přirážka na UZ", 50},
             {"DataAkce", 1, "Venkovní teplota", 1000},
             {"DataAkce", 1, "ChČ budovy", 0.5},
             {"DataAkce", 1, "Typ budovy", 2.5},
             {"DataAkce", 1, "ZakladSigma", 30},
             {"DataAkce", 1, "MaxDelOkruhu", 0.5},
             {"DataAkce", 1, "MaxDifTlaku", 5e6},
             {"DataAkce", 1, "MinimálRoz", 0}},
            {{"SeznamV", 2, "Délka", 1e9},
             {"SeznamV", 2, "Výška", -2500},
             {"SeznamV", 2, "TeplotaM", 20.5},
             {"SeznamV", 3, "souč_K", -1},
             {"SeznamV", 3, "Rozdíl teplot", 2.5},
             {"SeznamV", 4, "souč_I", 0.00001},
             {"SeznamV", 4, "Počet Otvorů", 1.5}},
            {{"SeznamM", 3, "Rozdělovač", 2.5},
             {"SeznamM", 3, "Škrcení", -1},
             {"SeznamM", 3, "PočetČl", 0.5},
             {"SeznamM", 3, "TlakZtráta", -8500}},
            {{"DimenzSegm", 1, "Hladina", 1.5},
             {"DimenzSegm", 1, "Hmot_Průtok", -120},
             {"DimenzSegm", 1, "Délka trubky", -5},
             {"DimenzSegm", 1, "TlakZtráta", 1e300}},
            {{"MateriPodlah", 1, "Pořadí", 1.5}, {"MateriPodlah", 1, "Množství", -64}, {"MateriPodlah", 1, "Hodnota", 1e300}},
            {{"MateriStenov", 1, "Pořadí", 2.5}, {"MateriStenov", 1, "Množství", -12}, {"MateriStenov", 1, "Cena", -25}}};
        return places;
    }

    // A project holding values the program refuses in every sheet and in the header, each cell of
    // a kind chosen in turn (a text in a number field, a formula's error, a number the field does
    // not take, a formula that gives such a number), and the heights of the room's wall and window
    // filled down from the room's (a shared formula), recalculated and saved by LibreOffice Calc,
    // is opened, computed as it stands and saved, saved as another file and that one reopened,
    // computed and saved: xlrd reads every refused cell back with the type and the value it read
    // from the project as written, and LibreOffice every formula as it read it there.
    void ExpectRefusedCellsKeptAtSaveAndReopen(unsigned seed, int projects)
    {
        if (!Recalculated::Installed(Recalculated::Program::LibreOffice))
            GTEST_SKIP() << "LibreOffice is not installed";
        std::mt19937 random(seed);
        const auto pick = [&random](std::size_t count) {
            return std::size_t(std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
        };
        const std::vector<std::string> texts = {"12 kW", "10 %", "-15 °C", "1 200,5 m", "abc", "0,5 m²"};
        const char* const errors[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
        const StoredCells usual{101, 101, 1, 5000, -15, 1, 1, 4};
        int turn = 0;
        for (int project = 0; project < projects; ++project)
        {
            std::vector<Row> input = OneRoom();
            Row header;
            std::vector<Row> results = FloorCircuitRows(usual);
            std::map<std::string, std::vector<Row>> others = {
                {"DimenzSegm",
                 {{{"Pořadí", Num(1)}, {"Hladina", Num(1)}, {"Označení", Text("A01")}, {"Kód položky", Text("9001-0004")},
                   {"Hmot_Průtok", Num(120)}, {"Délka trubky", Num(5)}, {"TlakZtráta", Num(800)}}}},
                {"MateriPodlah",
                 {{{"Pořadí", Num(1)}, {"Kód položky", Text("9001-0004")}, {"Položka", Text("Trubka")},
                   {"Množství", Num(64)}, {"Mj", Text("m")}, {"Cena", Num(25)}, {"Hodnota", Num(1600)}}}},
                {"MateriStenov",
                 {{{"Pořadí", Num(1)}, {"Kód položky", Text("9001-0004")}, {"Položka", Text("Trubka")},
                   {"Množství", Num(12)}, {"Mj", Text("m")}, {"Cena", Num(25)}, {"Hodnota", Num(300)}}}}};
            const auto rowOf = [&](const RefusedPlace& place) -> Row& {
                const std::string sheet = place.sheet;
                if (sheet == "DataAkce")
                    return header;
                if (sheet == "SeznamV")
                    return input[size_t(place.row - 2)];
                if (sheet == "SeznamM")
                    return results[size_t(place.row - 2)];
                return others.at(sheet)[size_t(place.row - 1)];
            };
            std::vector<std::tuple<const char*, int, const char*>> cells;
            std::string what = "project " + std::to_string(project) + ":";
            const auto refuse = [&](const RefusedPlace& place, const Cell& cell) {
                rowOf(place)[place.column] = cell;
                cells.emplace_back(place.sheet, place.row, place.column);
                char value[64];
                std::snprintf(value, sizeof value, "%.17g", cell.number);
                what += std::string(" ") + place.sheet + "/" + place.column + "=" + cell.kind + " " +
                        (std::string(cell.kind) == "number" ? std::string(value) : cell.text) + ";";
            };
            // A formula of the refused number: the number plus nothing (a fraction below 1e-4 as a
            // quotient, which the formula's grammar takes without an exponent).
            const auto formulaOf = [](double refused) {
                char text[64];
                if (std::fabs(refused) < 1e-4 && refused != 0.0)
                    std::snprintf(text, sizeof text, "1/%.17g", 1.0 / refused);
                else
                    std::snprintf(text, sizeof text, "%.17g+0", refused);
                return Formula(text);
            };
            // The heights filled down the input sheet from the room's (F: "Výška").
            input[WallRow]["Výška"] = Formula("F3");
            input[WindowRow]["Výška"] = Formula("F4");
            if (project == 0) // the header's values users met first
            {
                refuse(RefusedPlaces()[0][0], Text("10 %"));
                refuse(RefusedPlaces()[0][1], Text("-15 °C"));
            }
            for (const std::vector<RefusedPlace>& sheet : RefusedPlaces())
            {
                std::vector<RefusedPlace> free;
                for (const RefusedPlace& place : sheet)
                    if (std::find(cells.begin(), cells.end(), std::make_tuple(place.sheet, place.row, place.column)) ==
                        cells.end())
                        free.push_back(place);
                std::shuffle(free.begin(), free.end(), random);
                for (std::size_t n = 0; n < std::min<std::size_t>(2, free.size()); ++n)
                {
                    const RefusedPlace& place = free[n];
                    switch (turn++ % 4)
                    {
                    case 0: refuse(place, Text(texts[pick(texts.size())])); break;
                    case 1: refuse(place, Error(errors[pick(std::size(errors))])); break;
                    case 2: refuse(place, Num(place.refused)); break;
                    default:
                        refuse(place, std::fabs(place.refused) < 1e15 ? formulaOf(place.refused) : Num(place.refused));
                        break;
                    }
                }
            }
            const CString path = Recalculated::By(Recalculated::Program::LibreOffice,
                                                  {WrittenRows(input, header, results, "odmitnute.xls", others)})[0];
            const std::vector<std::string> asWritten = TypedByXlrd(path, cells);
            ASSERT_EQ(asWritten.size(), cells.size()) << what;
            for (std::size_t i = 0; i < cells.size(); ++i)
                ASSERT_NE(asWritten[i], "empty") << what << " cell " << i;
            const QJsonObject formulas = FormulasByLibreOffice(path, FolderPath("libreoffice-formulas"));
            ASSERT_GT(formulas["shared formulas"].toInt(), 0) << what << ": the heights filled down";
            const auto expectKept = [&](const CString& saved, const char* when) {
                const std::vector<std::string> read = TypedByXlrd(saved, cells);
                ASSERT_EQ(read.size(), cells.size()) << what << ", " << when;
                for (std::size_t i = 0; i < cells.size(); ++i)
                    EXPECT_EQ(read[i], asWritten[i]) << what << ", " << when << ": " << std::get<0>(cells[i]) << "/"
                                                     << std::get<2>(cells[i]);
                EXPECT_EQ(QJsonDocument(FormulasByLibreOffice(saved, FolderPath("libreoffice-formulas"))["sheets"].toObject())
                              .toJson(QJsonDocument::Compact)
                              .toStdString(),
                          QJsonDocument(formulas["sheets"].toObject()).toJson(QJsonDocument::Compact).toStdString())
                    << what << ", " << when << ": the formulas";
            };
            // Opened and computed as they stand: the designer mends nothing.
            BoxesOfTheComputation(path);
            Command(ID_FILE_SAVE);
            expectKept(path, "saved");
            const CString savedAs = SavedAs("odmitnute-jinak.kzn");
            expectKept(savedAs, "saved as");
            BoxesOfTheComputation(savedAs);
            Command(ID_FILE_SAVE);
            expectKept(savedAs, "reopened and saved");
        }
    }

    static void ExpectLength(const CellRead& cell, const std::vector<CString>& boxes, const std::string& what)
    {
        double whole = 0.0;
        const ProjectModel& model = ProjectModel::Instance();
        if (MeansWhole(cell.value, whole))
        {
            EXPECT_TRUE(boxes.empty()) << what << ": " << (boxes.empty() ? "" : boxes[0].str());
            ASSERT_EQ(model.Rooms.count, 2) << what;
            EXPECT_EQ(model.Rooms[1].length, whole) << what;
            return;
        }
        ASSERT_EQ(boxes.size(), 1u) << what;
        // The box gives the stored number with every digit: the user finds the cell by it.
        EXPECT_EQ(boxes[0].str(), "Místnost <1>: Délka místnosti [mm] = " + cell.digits +
                                      " není celé číslo: údaj se zadává jen v celých číslech !!")
            << what;
        EXPECT_EQ(model.Rooms.count, 1) << what;
    }

    static void ExpectTe(const CellRead& cell, long Te, const std::string& box, const std::string& what)
    {
        double whole = 0.0;
        if (MeansWhole(cell.value, whole))
        {
            EXPECT_EQ(box.find("Venkovní teplota"), std::string::npos) << what << ": " << box;
            EXPECT_EQ(Te, whole) << what;
            return;
        }
        EXPECT_EQ(Te, 0) << what << ": a fraction is taken for no Te";
        EXPECT_NE(box.find("list „DataAkce“, řádek 2, sloupec „Venkovní teplota“: „" + cell.digits +
                           "“ není celé číslo, počítá se s hodnotou 0"),
                  std::string::npos)
            << what << ": " << box;
    }

    // The input table shows the room's number as a spreadsheet shows it and its length as the
    // program takes it: a whole number with a spreadsheet's noise as that whole number.
    void ExpectInputTable(const CellRead& number, const CellRead& length, const std::string& what)
    {
        CString shownNumber, shownLength;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
            const CGridCtrl& grid = static_cast<CDataGridDialog&>(dialog).m_Grid;
            shownNumber = grid.GetItemText(2, 1);
            for (int column = 1; column < grid.GetColumnCount(); ++column)
                if (grid.GetItemText(0, column) == "Délka")
                    shownLength = grid.GetItemText(2, column);
            UiTest::Click(dialog.GetDlgItem(IDCANCEL));
            return IDCANCEL;
        });
        Command(ID_INPUT_DATA);
        EXPECT_EQ(shownNumber.str(), number.shown) << what;
        double whole = 0.0;
        EXPECT_EQ(shownLength.str(), MeansWhole(length.value, whole) ? std::to_string(std::int64_t(whole)) : length.digits)
            << what;
    }

    // The floor design reads the room's number as a spreadsheet shows it, and the circuit's whole
    // numbers as meant: a whole number above 0 is taken, one not above 0 gives the default, and a
    // fraction gives the default and is named when the project opens.
    static void ExpectFloorCircuit(const CellRead& number, const std::array<CellRead, 3>& wholes,
                                   const std::string& box, const std::string& what)
    {
        FloorDesign design;
        design.LoadProjectData();
        ASSERT_EQ(design.m_rooms.size(), 1u) << what;
        const CMistPodlahVytap* room = design.m_rooms[0];
        EXPECT_EQ(room->m_strNumber.str(), number.shown) << what;
        ASSERT_EQ(room->m_floorCircuits.size(), 1u) << what;
        const CTopnyOkruh& circuit = *room->m_floorCircuits[0];
        const struct
        {
            const char* column;
            int taken;
            int byDefault;
        } fields[] = {{"Rozdělovač", circuit.m_nManifold, 0},
                      {"Škrcení", circuit.m_nThrottling, 0},
                      {"PočetČl", circuit.m_nElementCount, 4}};
        for (std::size_t f = 0; f < std::size(fields); ++f)
        {
            double whole = 0.0;
            const std::string named = std::string("list „SeznamM“, řádek 4, sloupec „") + fields[f].column + "“: „" +
                                      wholes[f].digits + "“ není celé číslo, počítá se s hodnotou " +
                                      std::to_string(fields[f].byDefault);
            if (MeansWhole(wholes[f].value, whole))
            {
                EXPECT_EQ(fields[f].taken, whole > 0 ? int(whole) : fields[f].byDefault) << what << ": " << fields[f].column;
                EXPECT_EQ(box.find(std::string("sloupec „") + fields[f].column), std::string::npos) << what << ": " << box;
                continue;
            }
            EXPECT_EQ(fields[f].taken, fields[f].byDefault) << what << ": " << fields[f].column;
            EXPECT_NE(box.find(named), std::string::npos) << what << ": " << box;
        }
        design.ClearData();
    }
};

// Every double a spreadsheet can leave in a cell, written by python3-xlwt into the columns of each
// kind: in a text (the room's number in the input and the results sheet, the temperature region)
// it reads as the spreadsheet shows it; in a column of whole numbers (the room's length, the
// outdoor temperature, a floor circuit's manifold, throttling and element count) a whole number
// with a spreadsheet's noise is that number and a real fraction is refused as one and named with
// every digit. The expectation comes from what xlrd reads back and the test's own reading of it,
// never from the program's text. A project holding refused values in every sheet keeps each of
// them through Save, Save As and a reopening.
TEST_F(WholeNumberCellsTest, EveryStoredCellIsTakenAsTheSpreadsheetShowsItOrTheUserMeansIt)
{
    // The doubles users met first, then generated ones, each kind in turn.
    std::vector<StoredCells> cases = {
        {101, 101, 1, 4.03 * 1000, -15.000000000000002, 0.3 / 0.1, 1, 4},
        {1.01, 102.5, 1.1, 0.1 * 3 * 10000, (0.1 + 0.2) / 0.3 * -15, 2.5, 1.0000000000000002, 3.9999999999999996},
        {1.1 * 1.1 * 100, 121.00000000000001, 2, 6000.000000000001, -14.999999999999998, 3, 2, 4},
        {100000, 1234567.125, 3, 5999.999999999999, -15.0, 12, 0.5, 6},
        {101, 101, 1, 4030.5, -15.5, 3, 1, 4},
        {101, 101, 1, 4030.01, -12.01, 3, 1, 4},
        {101, 101, 1, 4.03 * 1000 + 0.001, -15.000001, 3, 1, 4}};
    SpreadsheetDoubles numbers(101, 1, 999), regions(3, 1, 9), lengths(68, 2, 99999), temperatures(1264, -30, -1),
        manifolds(5, 1, 30), throttlings(7, 1, 10), elements(9, 1, 12);
    // The texts' formats in turn: two and one fixed decimals (floor.room numbering), General.
    const char* const textFormats[] = {"0.00", "0.0", ""};
    for (int kind = 0; cases.size() < 47; ++kind)
        cases.push_back({numbers.Next(kind), numbers.Next(kind + 3), regions.Next(kind + 8), lengths.Next(kind),
                         temperatures.Next(kind + 1), manifolds.Next(kind + 2), throttlings.Next(kind + 4),
                         elements.Next(kind + 6), textFormats[kind % 3]});
    int wholes = 0, fractions = 0;
    for (const StoredCells& c : cases)
    {
        char what[512];
        std::snprintf(what, sizeof what,
                      "number %.17g, result number %.17g, region %.17g, length %.17g, Te %.17g, manifold %.17g, "
                      "throttling %.17g, elements %.17g, texts in \"%s\"",
                      c.number, c.resultNumber, c.region, c.length, c.te, c.manifold, c.throttling, c.elements,
                      c.textFormat);
        double whole = 0.0;
        (MeansWhole(c.length, whole) ? wholes : fractions) += 1;
        ExpectTakenAsWritten(c, what);
    }
    // The generator reached both kinds.
    EXPECT_GE(wholes, 10);
    EXPECT_GE(fractions, 10);
    // Refused values in every sheet and the header stay as the designer wrote them.
    ExpectRefusedCellsKeptAtSaveAndReopen(80, 6);
}

// Texts in number cells: a text that is wholly one whole number is taken whole; any other text
// is named once at load, never taken by its first digits.
TEST_F(WholeNumberCellsTest, ATextInANumberCellIsTakenWholeOrNamed)
{
    const std::string nul(1, '\0');
    const struct
    {
        const char* what;
        std::string lengthText;    // the room's length cell
        std::optional<int> length; // what the heat-loss command takes; none: it refuses
        const char* lengthTold;    // what its box says then
        std::string teText;        // the header's Te cell
        int te;                    // what the load takes
        const char* teNamed;       // what the box at load says of Te; null: no box
    } cases[] = {
        {"grouped by a blank; the minus of office documents", "1 200", 1200, nullptr, "\u221215", -15, nullptr},
        {"grouped by a no-break space; a whole number with a comma", "1\u00a0200", 1200, nullptr, "-15,0", -15,
         nullptr},
        {"fractions", "1 200,5", std::nullopt, "= 1 200,5 není celé číslo", "-15,5", 0, "„-15,5“ není celé číslo"},
        {"with a unit", "12 kW", std::nullopt, "= 12 kW není číslo", "-15 °C", 0, "„-15 °C“ není číslo"},
        {"a NUL after the digits", "12" + nul, std::nullopt, "= 12\u2400 není číslo", "-1" + nul, 0,
         "„-1\u2400“ není číslo"},
        {"a NUL alone", nul, std::nullopt, "= \u2400 není číslo", nul, 0, "„\u2400“ není číslo"},
        {"an empty Te", "4500", 4500, nullptr, "", 0, nullptr},
    };
    for (const auto& c : cases)
    {
        std::vector<Row> rows = OneRoom();
        rows[RoomRow]["Délka"] = Text(c.lengthText);
        const CString path = WrittenRows(rows, {{"Venkovní teplota", Text(c.teText)}});
        const std::vector<CellRead> stored =
            CellsReadByXlrd(path, {{"SeznamV", 2, "Délka"}, {"DataAkce", 1, "Venkovní teplota"}});
        ASSERT_EQ(stored.size(), 2u) << c.what;
        EXPECT_FALSE(stored[0].number || stored[1].number) << c.what;
        EXPECT_EQ(stored[0].text, c.lengthText) << c.what << ": the workbook holds the text as written";
        EXPECT_EQ(stored[1].text, c.teText) << c.what;
        std::vector<CString> opening, computing;
        long te = 0;
        OpenAndCompute(path, opening, computing, te);
        const ProjectModel& model = ProjectModel::Instance();
        if (c.length)
        {
            EXPECT_TRUE(computing.empty()) << c.what << ": " << (computing.empty() ? "" : computing[0].str());
            ASSERT_EQ(model.Rooms.count, 2) << c.what;
            EXPECT_EQ(model.Rooms[1].length, *c.length) << c.what;
        }
        else
        {
            ASSERT_EQ(computing.size(), 1u) << c.what;
            EXPECT_NE(computing[0].Find(c.lengthTold), -1) << c.what << ": " << computing[0].str();
            EXPECT_EQ(model.Rooms.count, 1) << c.what;
        }
        EXPECT_EQ(te, c.te) << c.what;
        const std::string box = StoredValuesBox(opening);
        if (!c.teNamed)
            EXPECT_EQ(box, "") << c.what;
        else
            EXPECT_NE(box.find(std::string("sloupec „Venkovní teplota“: ") + c.teNamed), std::string::npos)
                << c.what << ": " << box;
    }
}

// A room's number typed as a number into a column of a number format shows as the spreadsheet
// shows it: by the cell's own format, its leading zeros and its decimals (floor.room numbering:
// 1.10 is not 1.1, room 001 is not 1), by its shortest text under General; in the heat-loss
// command, the input table and report 0. Written by python3-xlwt, and as gnumeric saves the same
// workbook.
TEST_F(WholeNumberCellsTest, ARoomNumberShowsAsItsOwnNumberFormatShowsIt)
{
    const struct
    {
        const char* what;
        Cell number;
    } cases[] = {
        {"1.10 in 0.00", NumIn(1.1, "0.00")},
        {"1.01 in 0.00", NumIn(1.01, "0.00")},
        {"2.20 in 0.00", NumIn(2.2, "0.00")},
        {"2.2 in 0.0", NumIn(2.2, "0.0")},
        {"101 in General", Num(101)},
        {"1.1 in General", Num(1.1)},
        {"2.2 in #,##0.00", NumIn(2.2, "#,##0.00")},
        {"1.5 in 0", NumIn(1.5, "0")},
        {"1.1 in 0.0#, whose decimals vary", NumIn(1.1, "0.0#")},
        {"=1.1*1.1*100 in 0.00", NumIn(1.1 * 1.1 * 100, "0.00")},
        {"1 in 000, with leading zeros", NumIn(1, "000")},
        {"7 in 000", NumIn(7, "000")},
        {"1.125 in 0.0#, to its most decimals", NumIn(1.125, "0.0#")},
        {"1 in 0.0#, to its least decimals", NumIn(1, "0.0#")},
    };
    std::vector<CString> written;
    for (const auto& c : cases)
    {
        std::vector<Row> rows = OneRoom();
        rows[RoomRow][kNumberColumn] = c.number;
        written.push_back(WrittenRows(rows, {}, {}, (std::string("cislo") + std::to_string(written.size()) + ".xls").c_str()));
    }
    std::vector<std::pair<std::string, CString>> projects;
    for (std::size_t i = 0; i < written.size(); ++i)
        projects.emplace_back(cases[i].what, written[i]);
    const std::vector<CString> byGnumeric = Recalculated::By(Recalculated::Program::Gnumeric, written);
    for (std::size_t i = 0; i < byGnumeric.size(); ++i)
        projects.emplace_back(std::string(cases[i].what) + " (gnumeric)", byGnumeric[i]);
    for (const auto& [what, path] : projects)
    {
        ASSERT_TRUE(CellsReadByXlrd(path, {{"SeznamV", 2, kNumberColumn}})[0].number) << what;
        const std::string shown = ShownByTheirFormats(path, {{"SeznamV", 2, kNumberColumn}})[0];
        ASSERT_TRUE(BoxesOfTheComputation(path).empty()) << what;
        const ProjectModel& model = ProjectModel::Instance();
        ASSERT_EQ(model.Rooms.count, 2) << what;
        EXPECT_EQ(model.Rooms[1].number.str(), shown) << what;
        CString inTable;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&inTable](CDialog& dialog) {
            inTable = static_cast<CDataGridDialog&>(dialog).m_Grid.GetItemText(2, 1);
            UiTest::Click(dialog.GetDlgItem(IDCANCEL));
            return IDCANCEL;
        });
        Command(ID_INPUT_DATA);
        EXPECT_EQ(inTable.str(), shown) << what << ": the input table";
        EXPECT_TRUE(HoldsWord(ReportPdf::Text(Printed(0)), shown)) << what << ", report 0";
    }
}

// A room's number that is a formula's error (=1/0, which a spreadsheet shows as "#DIV/0!") is
// named in the box of refused values when the heat-loss command reads it; the room is computed
// without a number.
TEST_F(WholeNumberCellsTest, ARoomNumberThatIsAnErrorIsNamed)
{
    const struct
    {
        const char* what;
        Cell number;
        const char* shown; // as a spreadsheet shows the error
    } cases[] = {
        {"#DIV/0! as xlwt writes an error", Error("#DIV/0!"), "#DIV/0!"},
        {"#NUM! as xlwt writes an error", Error("#NUM!"), "#NUM!"},
        {"=1/0 recalculated", Formula("1/0"), "#DIV/0!"},
    };
    for (const auto& c : cases)
    {
        std::vector<Row> rows = OneRoom();
        rows[RoomRow][kNumberColumn] = c.number;
        CString path = WrittenRows(rows);
        if (std::string(c.number.kind) == "formula")
        {
            const std::vector<CString> recalculated = Recalculated::By(Recalculated::Program::Gnumeric, {path});
            if (recalculated.empty())
                continue; // gnumeric is not installed
            path = recalculated[0];
        }
        const std::string box = StoredValuesBox(BoxesOfTheComputation(path));
        EXPECT_NE(box.find(std::string("list „SeznamV“, řádek 3, sloupec „") + kNumberColumn + "“: „" + c.shown +
                           "“ je chyba vzorce"),
                  std::string::npos)
            << c.what << ": " << box;
        const ProjectModel& model = ProjectModel::Instance();
        ASSERT_EQ(model.Rooms.count, 2) << c.what;
        EXPECT_EQ(model.Rooms[1].number, "") << c.what;
    }
}

// A number text as the test reads it: either decimal separator.
double DecimalOfText(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return std::strtod(text.c_str(), nullptr);
}

// A decimal that a spreadsheet's arithmetic left with a noise in its last digits shows in the
// input table as the spreadsheet shows it, to 15 significant digits; the stored value stays
// unless the designer edits the cell.
TEST_F(WholeNumberCellsTest, TheInputTableShowsADecimalAsASpreadsheetDoes)
{
    const struct
    {
        const char* what;
        Element element;
        const char* column;
        double value;
    } cases[] = {
        {"a wall's U of =0.1*3", WallRow, "souč_K", 0.1 * 3},
        {"a window's i of =1.1*1.1", WindowRow, "souč_I", 1.1 * 1.1},
        {"a window's U of =0.1+0.2+0.9", WindowRow, "souč_K", 0.1 + 0.2 + 0.9},
        {"a wall's U of 0.3 exactly", WallRow, "souč_K", 0.3},
    };
    for (const auto& c : cases)
    {
        std::vector<Row> rows = OneRoom();
        rows[c.element][c.column] = Num(c.value);
        const CString path = WrittenRows(rows);
        const int sheetRow = 2 + int(c.element);
        const CellRead written = CellsReadByXlrd(path, {{"SeznamV", sheetRow, c.column}})[0];
        ASSERT_TRUE(written.number) << c.what;
        ASSERT_TRUE(BoxesOfTheComputation(path).empty()) << c.what;
        CString shown;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
            const CGridCtrl& grid = static_cast<CDataGridDialog&>(dialog).m_Grid;
            for (int column = 1; column < grid.GetColumnCount(); ++column)
                if (grid.GetItemText(0, column) == c.column)
                    shown = grid.GetItemText(sheetRow, column);
            UiTest::Click(dialog.GetDlgItem(IDOK));
            return IDOK;
        });
        Command(ID_INPUT_DATA);
        EXPECT_EQ(shown.str(), written.shown) << c.what;
        // The table stored as it stands: the cell keeps every digit of its value.
        Command(ID_FILE_SAVE);
        const CellRead saved = CellsReadByXlrd(path, {{"SeznamV", sheetRow, c.column}})[0];
        EXPECT_EQ(saved.number ? saved.value : DecimalOfText(saved.text), written.value) << c.what << ": " << saved.text;
    }
}

// A value of the header that the program does not take stays in the project as the designer
// wrote it: File › Save and Save As leave its cell as stored, and every opening names it again
// until he mends it. A floor setting outside its range is named with the range and not taken.
double Allowance() { return ProjectModel::Instance().Header.p2; }
double OutdoorTemperature() { return ProjectModel::Instance().Header.Te; }
double BaseSpread() { return AppSettings::Get().ZakladSigma; }
double LeastSpreadDifference() { return AppSettings::Get().MinDifSigma; }
double CircuitLength() { return AppSettings::Get().MaxDelkaOkruhu; }
double PressureLoss() { return AppSettings::Get().MaxTlakZtrata; }
double LeastSpacing() { return AppSettings::Get().MinimumSpacing(); }

TEST_F(WholeNumberCellsTest, AHeaderValueNotTakenIsKeptAtSaveAndNamedAgain)
{
    const struct
    {
        const char* what;
        const char* column;
        Cell cell;
        const char* named;  // what the box says after the cell's text
        double (*value)();  // what the program takes
        bool setting;       // a setting, as the settings file has it; else a header value taken as 0
    } cases[] = {
        {"the allowance with a unit", "Přirážka na UZ", Text("10 %"), "není číslo", Allowance, false},
        {"the outdoor temperature with a unit", "Venkovní teplota", Text("-15 °C"), "není číslo", OutdoorTemperature,
         false},
        {"a base spread beyond its range", "ZakladSigma", Num(30), "je mimo rozsah 1 až 25 K", BaseSpread, true},
        {"a base spread below its range", "ZakladSigma", Text("0,5"), "je mimo rozsah 1 až 25 K", BaseSpread, true},
        {"a circuit length below its range", "MaxDelOkruhu", Text("0,5"), "je mimo rozsah 1 až 1000 m",
         CircuitLength, true},
        {"a pressure loss beyond its range", "MaxDifTlaku", Num(5000000), "je mimo rozsah 0 až 1000000 Pa",
         PressureLoss, true},
        {"no spacing", "MinimálRoz", Num(0), "je mimo rozsah 0,01 až 0,5 m", LeastSpacing, true},
        {"a spacing below 0", "MinimálRoz", Text("-0,05"), "je mimo rozsah 0,01 až 0,5 m", LeastSpacing, true},
    };
    for (const auto& c : cases)
    {
        const CString path = WrittenRows(OneRoom(), {{c.column, c.cell}}, {}, "hlavicka.xls");
        const CellRead written = CellsReadByXlrd(path, {{"DataAkce", 1, c.column}})[0];
        const std::string text = written.number ? written.shown : written.text;
        const std::string named = std::string("list „DataAkce“, řádek 2, sloupec „") + c.column + "“: „" + text +
                                  "“ " + c.named;
        const auto expectNamedAtOpening = [&](const CString& project, const char* when) {
            // Whatever project was open before.
            const AppSettings open = AppSettings::Get();
            AppSettings::Get().TakeSettingsFileValues();
            const double inSettingsFile = c.value();
            AppSettings::Get() = open;
            AppSettings::Get().Modified.fill(0);
            ScriptedAnswers::ForgetShown();
            ScriptedAnswers::AnswerCommonDialog(IDOK, project);
            Command(ID_FILE_OPEN);
            std::vector<CString> boxes;
            for (const auto& box : ScriptedAnswers::ShownBoxes())
                boxes.push_back(box.text);
            const std::string box = StoredValuesBox(boxes);
            EXPECT_NE(box.find(named), std::string::npos) << c.what << ", " << when << ": " << box;
            EXPECT_EQ(c.value(), c.setting ? inSettingsFile : 0.0) << c.what << ", " << when;
        };
        const auto expectKept = [&](const CString& project, const char* when) {
            const CellRead saved = CellsReadByXlrd(project, {{"DataAkce", 1, c.column}})[0];
            EXPECT_EQ(saved.number, written.number) << c.what << ", " << when;
            EXPECT_EQ(saved.text, written.text) << c.what << ", " << when;
            EXPECT_EQ(saved.digits, written.digits) << c.what << ", " << when;
        };
        expectNamedAtOpening(path, "opened");
        Command(ID_FILE_SAVE);
        expectKept(path, "saved");
        const CString savedAs = SavedAs("jinak.kzn");
        expectKept(savedAs, "saved as");
        expectNamedAtOpening(savedAs, "reopened");
    }
}

// The floor settings dialog takes a limit of a circuit only within the range its setting has in
// the settings file and in a project: one outside is named with the range and OK is refused.
TEST_F(WholeNumberCellsTest, TheFloorSettingsDialogTakesALimitOnlyWithinItsRange)
{
    const struct
    {
        const char* what;
        int edit;
        const char* typed;
        const char* named; // null: taken
        double (*value)();
        double taken;
    } cases[] = {
        {"a circuit length below its range", IDC_NVP_MAX_LENGTH, "0,5", "je mimo rozsah 1 až 1000 m", CircuitLength, 0},
        {"a pressure loss beyond its range", IDC_NVP_MAX_PRESSURE_LOSS, "5000000", "je mimo rozsah 0 až 1000000 Pa",
         PressureLoss, 0},
        {"a base spread beyond its range", IDC_NVP_RETURN_TO_ROOM, "30", "je mimo rozsah 1 až 25 K", BaseSpread, 0},
        {"a least difference below its range", IDC_NVP_MIN_DIFFERENCE, "-1", "je mimo rozsah 0 až 25 K",
         LeastSpreadDifference, 0},
        {"a circuit length within its range", IDC_NVP_MAX_LENGTH, "120", nullptr, CircuitLength, 120},
    };
    ASSERT_TRUE(BoxesOfTheComputation(WrittenRows(OneRoom())).empty());
    for (const auto& c : cases)
    {
        const double before = c.value();
        ScriptedAnswers::ForgetShown();
        bool stayedOpen = false;
        ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL, [&](CDialog& settings) {
            settings.SetDlgItemText(c.edit, ""); // the designer selects the whole text and types anew
            UiTest::TypeInto(settings.GetDlgItem(c.edit), c.typed);
            settings.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            stayedOpen = settings.IsWindowVisible() != FALSE;
            return IDCANCEL; // a refused OK leaves the dialog open: it is cancelled
        });
        ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [](CDialog&) { return IDCANCEL; });
        Command(ID_FLOOR_DESIGN);
        std::string boxes;
        for (const auto& box : ScriptedAnswers::ShownBoxes())
            boxes += box.text.str() + " | ";
        if (c.named)
        {
            EXPECT_TRUE(stayedOpen) << c.what;
            EXPECT_NE(boxes.find(std::string("„") + c.typed + "“"), std::string::npos) << c.what << ": " << boxes;
            EXPECT_NE(boxes.find(c.named), std::string::npos) << c.what << ": " << boxes;
            EXPECT_EQ(c.value(), before) << c.what;
        }
        else
        {
            EXPECT_FALSE(stayedOpen) << c.what;
            EXPECT_EQ(boxes.find("mimo rozsah"), std::string::npos) << c.what << ": " << boxes;
            EXPECT_EQ(c.value(), c.taken) << c.what;
        }
    }
}

// What the designer meets of the project opened and computed: the heat-loss figures, the header's
// numbers, the settings the header sets and its floor circuit's numbers, by name.
std::map<std::string, double> FiguresOfTheProject()
{
    const ProjectModel& model = ProjectModel::Instance();
    const AppSettings& settings = AppSettings::Get();
    std::map<std::string, double> figures = {{"rooms", model.Rooms.count},
                                             {"Q budovy", model.Totals.total},
                                             {"B", model.Header.B},
                                             {"p2", model.Header.p2},
                                             {"typ budovy", model.Header.buildingType},
                                             {"ZakladSigma", settings.ZakladSigma},
                                             {"přívodní teplota", settings.DesignFlowTemperature},
                                             {"vratná teplota", settings.DesignReturnTemperature}};
    if (model.Rooms.count == 2)
        figures["Qc"] = model.Results[1].total;
    FloorDesign design;
    design.LoadProjectData();
    if (design.m_rooms.size() == 1 && design.m_rooms[0]->m_floorCircuits.size() == 1)
    {
        const CTopnyOkruh& circuit = *design.m_rooms[0]->m_floorCircuits[0];
        figures["rozdělovač"] = circuit.m_nManifold;
        figures["škrcení"] = circuit.m_nThrottling;
        figures["počet článků"] = circuit.m_nElementCount;
    }
    design.ClearData();
    return figures;
}

// A number field whose cell holds a formula's error, as xlwt writes one, is named in the box of
// refused values with its sheet, row and column, as a text there is; the program computes as
// with the value the box names (an empty cell of the input sheet, 0 in the header, the setting
// as it was, the circuit's default), and File › Save leaves the error cell as stored. A text
// field of the header that holds one is named alike and read as an empty text.
TEST_F(WholeNumberCellsTest, AnErrorInANumberFieldIsNamedAndComputedAsTheValueNamed)
{
    const char* const asEmpty = "bere se jako prázdná buňka";
    const struct
    {
        const char* what;
        ProjectSheet sheet;
        int row; // of the input sheet: the element; of the results: 0 the room, 1 its circuit
        const char* column;
        const char* error;
        Cell named; // the value the box names, as a cell
        const char* instead;
    } cases[] = {
        {"a room's length", Input, RoomRow, "Délka", "#DIV/0!", Text(""), asEmpty},
        {"a room's height", Input, RoomRow, "Výška", "#N/A", Text(""), asEmpty},
        {"a room's air exchange", Input, RoomRow, "Výměna vzduchu", "#VALUE!", Text(""), asEmpty},
        {"a wall's U", Input, WallRow, "souč_K", "#NUM!", Text(""), asEmpty},
        {"a window's count", Input, WindowRow, "Počet Otvorů", "#REF!", Text(""), asEmpty},
        {"a window's i", Input, WindowRow, "souč_I", "#NULL!", Num(0), asEmpty},
        {"the allowance", Header, 0, "Přirážka na UZ", "#DIV/0!", Num(0), "počítá se s hodnotou 0"},
        {"the outdoor temperature", Header, 0, "Venkovní teplota", "#N/A", Num(0), "počítá se s hodnotou 0"},
        {"the building's number", Header, 0, "ChČ budovy", "#VALUE!", Num(0), "počítá se s hodnotou 0"},
        {"the building's type", Header, 0, "Typ budovy", "#NAME?", Num(0), "počítá se s hodnotou 0"},
        {"the temperature drop", Header, 0, "Teplotní spád", "#NUM!", Num(0), "počítá se s hodnotou 0"},
        // The settings file's base spread, whatever the project before had.
        {"the base spread", Header, 0, "ZakladSigma", "#DIV/0!", Text(""), "počítá se s hodnotou 5"},
        {"the job's name", Header, 0, "Název zakázky", "#N/A", Text(""), asEmpty},
        {"the temperature region", Header, 0, "Teplotní oblast", "#REF!", Text(""), asEmpty},
        {"the altitude", Header, 0, "NadmVýška", "#VALUE!", Text(""), asEmpty},
        {"a circuit's manifold", Results, 1, "Rozdělovač", "#DIV/0!", Text(""), "počítá se s hodnotou 0"},
        {"a circuit's throttling", Results, 1, "Škrcení", "#N/A", Text(""), "počítá se s hodnotou 0"},
        {"a circuit's element count", Results, 1, "PočetČl", "#VALUE!", Text(""), "počítá se s hodnotou 4"},
    };
    const StoredCells usual{101, 101, 1, 5000, -15, 1, 1, 4};
    for (const auto& c : cases)
    {
        const auto written = [&](const Cell& cell, const char* name) {
            return WrittenWithCell(usual, c.sheet, c.row, c.column, cell, name);
        };
        const auto figures = [&](const CString& path, std::string& boxes) {
            std::vector<CString> opening, computing;
            long te = 0;
            OpenAndCompute(path, opening, computing, te);
            for (const auto& shown : {opening, computing})
                for (const CString& box : shown)
                    boxes += box.str() + " | ";
            std::map<std::string, double> met = FiguresOfTheProject();
            met["Te"] = te;
            return met;
        };
        const int xlrdRow = c.sheet == Header ? 1 : 2 + c.row;
        const std::tuple<const char*, int, const char*> place{kSheetNames[c.sheet], xlrdRow, c.column};
        const std::string stored = std::string("error ") + c.error;
        const CString path = written(Error(c.error), "chyba.xls");
        ASSERT_EQ(TypedByXlrd(path, {place})[0], stored) << c.what;
        std::string boxes;
        const std::map<std::string, double> met = figures(path, boxes);
        const std::string named = std::string("list „") + kSheetNames[c.sheet] + "“, řádek " +
                                  std::to_string(xlrdRow + 1) + ", sloupec „" + c.column + "“: „" + c.error +
                                  "“ je chyba vzorce, " + c.instead;
        EXPECT_NE(boxes.find(named), std::string::npos) << c.what << ": " << boxes;
        // Opened again (the computation above gave the project its outdoor temperature) and saved.
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(TypedByXlrd(path, {place})[0], stored) << c.what << ", saved";
        if (c.sheet == Input)
        {
            // The input table shows the error as the spreadsheet does and stores it as it was.
            CString shown;
            ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
                const CGridCtrl& grid = static_cast<CDataGridDialog&>(dialog).m_Grid;
                for (int column = 1; column < grid.GetColumnCount(); ++column)
                    if (grid.GetItemText(0, column) == c.column)
                        shown = grid.GetItemText(2 + c.row, column);
                UiTest::Click(dialog.GetDlgItem(IDOK));
                return IDOK;
            });
            Command(ID_INPUT_DATA);
            EXPECT_EQ(shown.str(), c.error) << c.what << ", the input table";
            Command(ID_FILE_SAVE);
            EXPECT_EQ(TypedByXlrd(path, {place})[0], stored) << c.what << ", stored by the input table and saved";
        }
        std::string fallbackBoxes;
        const std::map<std::string, double> fallback = figures(written(c.named, "nahrada.xls"), fallbackBoxes);
        for (const auto& [name, value] : fallback)
            EXPECT_EQ(met.count(name) ? met.at(name) : NAN, value) << c.what << ": " << name;
        EXPECT_EQ(met.size(), fallback.size()) << c.what;
    }
}

// Two rooms, the second's number and name formulas' errors (xlrd's rows 5 to 7).
std::vector<Row> TwoRoomsTheSecondInErrors()
{
    std::vector<Row> rows = OneRoom();
    const std::vector<Row> second = OneRoom();
    rows.insert(rows.end(), second.begin(), second.end());
    rows[3][kNumberColumn] = Error("#DIV/0!");
    rows[3]["NázevM"] = Error("#N/A");
    return rows;
}

// The heat-loss figures of the project open, computed: the building's loss and each room's.
std::vector<double> HeatLossFigures()
{
    const ProjectModel& model = ProjectModel::Instance();
    std::vector<double> figures = {model.Totals.total};
    for (int room = 1; room < model.Rooms.count; ++room)
        figures.push_back(model.Results[room].total);
    return figures;
}

// A formula's error in a text column of the input sheet (a room's number, its name) shows in the
// input table as a spreadsheet shows it; the table's OK stores it back as that error cell unless
// the designer edited the row, whatever rows he added or deleted above it. The room stays a room,
// computed without a number and a name as before, and the error is named at each computation.
TEST_F(WholeNumberCellsTest, AnErrorInATextColumnIsKeptByTheInputTable)
{
    const CString path = WrittenRows(TwoRoomsTheSecondInErrors(), {}, {}, "texty.xls");
    std::vector<CString> opening, computing;
    long te = 0;
    OpenAndCompute(path, opening, computing, te);
    ASSERT_EQ(ProjectModel::Instance().Rooms.count, 3);
    EXPECT_EQ(ProjectModel::Instance().Rooms[2].number, "");
    EXPECT_EQ(ProjectModel::Instance().Rooms[2].name, "");
    const std::vector<double> asRead = HeatLossFigures();
    std::vector<Row> emptied = TwoRoomsTheSecondInErrors();
    emptied[3][kNumberColumn] = Text("");
    emptied[3]["NázevM"] = Text("");
    OpenAndCompute(WrittenRows(emptied, {}, {}, "prazdne.xls"), opening, computing, te);
    EXPECT_EQ(HeatLossFigures(), asRead) << "the errors are taken as empty texts";

    const struct
    {
        const char* what;
        std::function<void(CDataGridDialog&)> act;
        int roomRow; // xlrd's row of the second room after the table's OK
        int rooms;   // the model's room count after the act (one more than the rooms)
        bool edited;
        const char* number;
        const char* name;
    } cases[] = {
        {"OK alone", [](CDataGridDialog&) {}, 5, 3, false, "error #DIV/0!", "error #N/A"},
        {"a window added to the room above",
         [&](CDataGridDialog& table) {
             DialogHand::AtDialog(IDD_WINDOW, [](CDialog& d) {
                 DialogHand::Choose(d, IDC_WIN_KIND, 0, CBN_SELCHANGE);
                 DialogHand::Type(d, IDC_WIN_WIDTH, 1000);
                 DialogHand::Type(d, IDC_WIN_HEIGHT, 1000);
                 DialogHand::Type(d, IDC_WIN_U, "1.2");
                 DialogHand::Type(d, IDC_WIN_I, "1.4");
                 DialogHand::Type(d, IDC_WIN_JOINT, 0);
                 DialogHand::Type(d, IDC_WIN_COUNT, 1);
                 DialogHand::Press(d, IDC_WIN_OK);
             });
             DialogHand::ClickRow(table, 3, true); // the first room's wall
         },
         6, 3, false, "error #DIV/0!", "error #N/A"},
        {"the room above deleted",
         [](CDataGridDialog& table) {
             table.m_Grid.SetSelectedRange(2, 0, 2, 14);
             ScriptedAnswers::AnswerBox(IDYES);
             table.m_Grid.SetFocus();
             UiTest::PressKey(VK_DELETE);
             UiTest::ProcessEvents();
         },
         2, 2, false, "error #DIV/0!", "error #N/A"},
        {"the room edited",
         [&](CDataGridDialog& table) {
             DialogHand::AtDialog(IDD_ROOM, [](CDialog& d) {
                 DialogHand::Type(d, IDC_ROOM_NUMBER, "1.02");
                 DialogHand::Type(d, IDC_ROOM_NAME, "Kuchyň");
                 DialogHand::Press(d, IDC_ROOM_OK);
             });
             DialogHand::ClickRow(table, 5, false);
         },
         5, 3, true, "text 1.02", "text Kuchyň"},
    };
    for (const auto& c : cases)
    {
        WrittenRows(TwoRoomsTheSecondInErrors(), {}, {}, "texty.xls");
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        ScriptedAnswers::ForgetShown();
        CString number, name;
        int roomsAfter = 0;
        CString modelNumber("?");
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
            auto& table = static_cast<CDataGridDialog&>(dialog);
            number = table.m_Grid.GetItemText(5, 1);
            name = table.m_Grid.GetItemText(5, 2);
            c.act(table);
            roomsAfter = ProjectModel::Instance().Rooms.count;
            modelNumber = ProjectModel::Instance().Rooms[roomsAfter - 1].number;
            UiTest::Click(dialog.GetDlgItem(IDOK));
            return IDOK;
        });
        Command(ID_INPUT_DATA);
        EXPECT_EQ(number, "#DIV/0!") << c.what << ": the input table";
        EXPECT_EQ(name, "#N/A") << c.what << ": the input table";
        if (!c.edited)
        {
            EXPECT_EQ(modelNumber, "") << c.what << ": the model takes the error as an empty text";
        }
        EXPECT_EQ(roomsAfter, c.rooms) << c.what;
        Command(ID_FILE_SAVE);
        const std::vector<std::string> saved =
            TypedByXlrd(path, {{"SeznamV", c.roomRow, kNumberColumn}, {"SeznamV", c.roomRow, "NázevM"},
                               {"SeznamV", c.roomRow - 1, kNumberColumn}, {"SeznamV", c.roomRow - 1, "NázevM"}});
        ASSERT_EQ(saved.size(), 4u) << c.what;
        EXPECT_EQ(saved[0], c.number) << c.what;
        EXPECT_EQ(saved[1], c.name) << c.what;
        for (const int above : {2, 3})
            EXPECT_EQ(saved[size_t(above)].rfind("error", 0), std::string::npos) << c.what << ": the row above";
        if (c.roomRow != 5)
            continue;
        // Named again at the next computation, and computed as before.
        OpenAndCompute(path, opening, computing, te);
        std::string boxes;
        for (const auto& shown : {opening, computing})
            for (const CString& box : shown)
                boxes += box.str() + " | ";
        if (!c.edited)
        {
            for (const char* column : {kNumberColumn, "NázevM"})
                EXPECT_NE(boxes.find(std::string("list „SeznamV“, řádek 6, sloupec „") + column + "“"),
                          std::string::npos)
                    << c.what << ": " << boxes;
            EXPECT_EQ(HeatLossFigures(), asRead) << c.what;
        }
        else
            EXPECT_EQ(ProjectModel::Instance().Rooms[2].number, "1.02") << c.what;
    }
}

// The heating-type split rewrites the results sheet at its OK: a cell the designer did not touch
// is saved as the project stored it, in the number format it had (a formula's error stays that
// error, a refused text that text, a number that number, a Boolean that Boolean), a share he
// split anew as he split it.
TEST_F(WholeNumberCellsTest, TheSplitKeepsTheCellsTheDesignerDidNotTouch)
{
    const StoredCells usual{101, 101, 1, 5000, -15, 1, 1, 4};
    std::vector<Row> results = FloorCircuitRows(usual);
    results[0]["ZTRATA_STEN"] = Error("#N/A");
    results[0]["Pl_Využitá"] = Error("#VALUE!");
    results[0]["Skladba"] = Error("#REF!"); // a text column
    results[0]["Plocha"] = NumIn(20.25, "0.00");
    results[0]["R krytiny"] = NumIn(0.1, "0.000");
    results[0]["Pl_Dispon"] = Date(45366);
    results[0]["Pl_Realiz"] = Bool(true);
    results[0]["KOEF_AZ"] = Bool(false, "0.00");
    results[0]["RETEZ_PRIVODU"] = Bool(false); // a text column
    results[1]["Rozdělovač"] = Error("#DIV/0!");
    results[1]["Škrcení"] = Text("dvě");
    results[1]["Rozteč Trubek"] = NumIn(0.15, "0.0%");
    results[1]["Pl_Okrajová"] = NumIn(2.5, "#,##0.00");
    results[1]["TlakZtráta"] = NumIn(8500, "0.00E+00");
    results[1]["Q_PODL_SKUT"] = Bool(true);
    const std::vector<UntouchedCell> untouched = {
        {{"SeznamM", 2, "Pl_Využitá"}, "error #VALUE!", "General"},
        {{"SeznamM", 2, "Skladba"}, "error #REF!", "General"},
        {{"SeznamM", 3, "Rozdělovač"}, "error #DIV/0!", "General"},
        {{"SeznamM", 3, "Škrcení"}, "text dvě", "General"},
        // number cells in the template's text columns, in General and in formats of their own
        {{"SeznamM", 2, "TeplotaM"}, "number", "General"},
        {{"SeznamM", 2, "Plocha"}, "number", "0.00"},
        {{"SeznamM", 2, "R krytiny"}, "number", "0.000"},
        {{"SeznamM", 2, "Pl_Dispon"}, "date", "D.M.YYYY"},
        {{"SeznamM", 3, "Rozteč Trubek"}, "number", "0.0%"},
        {{"SeznamM", 3, "Pl_Okrajová"}, "number", "#,##0.00"},
        {{"SeznamM", 3, "TlakZtráta"}, "number", "0.00E+00"},
        {{"SeznamM", 3, "HustotaTepToku"}, "number", "General"},
        {{"SeznamM", 3, "PočetČl"}, "number", "General"},
        // Boolean cells, one in a text column, one in a format of its own
        {{"SeznamM", 2, "Pl_Realiz"}, "boolean 1", "General"},
        {{"SeznamM", 2, "KOEF_AZ"}, "boolean 0", "0.00"},
        {{"SeznamM", 2, "RETEZ_PRIVODU"}, "boolean 0", "General"},
        {{"SeznamM", 3, "Q_PODL_SKUT"}, "boolean 1", "General"},
    };
    const std::tuple<const char*, int, const char*> wallShare{"SeznamM", 2, "ZTRATA_STEN"};
    const struct
    {
        const char* what;
        bool splitAnew;         // the room split anew in the split dialog
        const char* wallShare;  // the room's wall share as saved
    } cases[] = {
        {"OK alone", false, "error #N/A"},
        // the split's share as it writes one into the template's text column
        {"the room split anew", true, "text 0.0"},
    };
    for (const auto& c : cases)
    {
        const CString path = WrittenRows(OneRoom(), {}, results, "deleni.xls");
        const std::vector<std::string> asWritten = UntouchedAsWritten(path, untouched, c.what);
        ASSERT_EQ(TypedByXlrd(path, {wallShare})[0], "error #N/A") << c.what;
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        EXPECT_EQ(SplitLosses(c.splitAnew), c.splitAnew) << c.what;
        Command(ID_FILE_SAVE);
        ExpectUntouchedAsWritten(path, untouched, asWritten, c.what);
        EXPECT_EQ(TypedByXlrd(path, {wallShare})[0], c.wallShare) << c.what;
    }
}

// The floor design's store and the wall design's OK rewrite the results sheet from the rooms they
// read: a value of a room the design did not change is saved as the project stored it (a number
// in the number format it had, a date that date, a Boolean that Boolean).
TEST_F(WholeNumberCellsTest, TheDesignsKeepTheRoomCellsTheyDidNotChange)
{
    const StoredCells usual{101, 101, 1, 5000, -15, 1, 1, 4};
    std::vector<Row> results = FloorCircuitRows(usual);
    results[0]["Plocha"] = NumIn(20.25, "0.00");
    results[0]["R krytiny"] = NumIn(0.1, "0.000");
    results[0]["R izolace"] = NumIn(0.75, "0.0%");
    results[0]["R stropu"] = NumIn(0.3, "#,##0.00");
    results[0]["Pl_Dispon"] = Date(45366);
    results[0]["Pl_Realiz"] = Bool(true);
    results[0]["KOEF_AZ"] = Bool(false, "0.00");
    const std::vector<UntouchedCell> untouched = {
        {{"SeznamM", 2, "TeplotaM"}, "number", "General"},
        {{"SeznamM", 2, "Plocha"}, "number", "0.00"},
        {{"SeznamM", 2, "R krytiny"}, "number", "0.000"},
        {{"SeznamM", 2, "R izolace"}, "number", "0.0%"},
        {{"SeznamM", 2, "R stropu"}, "number", "#,##0.00"},
        {{"SeznamM", 2, "Pl_Dispon"}, "date", "D.M.YYYY"},
        {{"SeznamM", 2, "Pl_Realiz"}, "boolean 1", "General"},
        {{"SeznamM", 2, "KOEF_AZ"}, "boolean 0", "0.00"},
    };
    const struct
    {
        const char* what;
        UINT command;
        UINT dialog;
        int store; // the button that stores the design
    } cases[] = {
        {"the floor design's store", ID_FLOOR_DESIGN, IDD_NAVRH_PODLAHOVKY, IDC_NP_SAVE},
        {"the wall design's OK", ID_WALL_DESIGN, IDD_NAVRH_STENOVKY, IDC_WALL_DESIGN_OK},
    };
    FloorProjectFixture::UseFloorSettings();
    for (const auto& c : cases)
    {
        const CString path = WrittenRows(OneRoom(), {}, results, "navrh.xls");
        const std::vector<std::string> asWritten = UntouchedAsWritten(path, untouched, c.what);
        StoredByTheDesign(path, c.command, c.dialog, c.store, false, c.what);
        ExpectUntouchedAsWritten(path, untouched, asWritten, c.what);
    }
}

// The floor design's store and the wall design's OK rewrite the circuit and radiator rows of the
// results sheet too: a value of a radiator or a circuit the design did not change is saved as the
// project stored it (a number in its number format, a date, a Boolean, a refused text and a
// formula's error as they were); a value the design computes anew is saved as the design writes it.
TEST_F(WholeNumberCellsTest, TheDesignsKeepTheCircuitAndRadiatorCellsTheyDidNotChange)
{
    // The floor-heated room 1.01 with its radiator and its floor circuit, and room 1.02 heated by
    // a radiator and a wall circuit, in the order the stores write them.
    const StoredCells usual{101, 101, 1, 5000, -15, 1, 1, 4};
    std::vector<Row> results = FloorCircuitRows(usual);
    results[0]["ZTRATA_PODL"] = Num(600);
    Row circuit = results[1];
    circuit["ZTRATA_PODL"] = Num(600);
    circuit["Pl_Okrajová"] = Num(0);
    circuit["Pl_Využitá"] = Num(10);
    circuit["Rozteč Trubek"] = NumIn(0.15, "0.00");
    circuit["Hmot_Průtok"] = NumIn(0.01, "0.000");
    circuit["TlakRezerva"] = Date(45366);
    circuit["Pl_Jen_Izolace"] = Bool(true);
    circuit["DUMMY_1"] = Text("abc");
    circuit["Tepl_Podlahy"] = Error("#DIV/0!");
    circuit["HustotaTepToku"] = NumIn(58.2, "0.00");
    circuit["HODNOTY_PRI"] = Error("#N/A");
    const Row radiator = {{"TYP_ZAZNAMU", Num(3)},
                          {kNumberColumn, Text("1.01")},
                          {"VětaT", Text("1101-0600")},
                          {"PočetT", Num(2)},
                          {"PočetČl", NumIn(10, "0.00")},
                          {"TeplotaM", NumIn(20, "0.0")},
                          {"ZtrátaM", NumIn(450.25, "0.00")},
                          {"Vytápění", NumIn(612.25, "#,##0.00")},
                          {"Q_TELE_SKUT", NumIn(612.25, "#,##0.00")},
                          {"R RoznášVrstvy", NumIn(1.0375, "0.000")},
                          {"R krytiny", Bool(true)},
                          {"R izolace", Date(45366)},
                          {"R stropu", Text("abc")},
                          {"R omítky", Error("#N/A")}};
    // Its output column, which the stores write from the output, holding another number.
    Row otherRadiator = radiator;
    otherRadiator[kNumberColumn] = Text("1.02");
    otherRadiator["Q_TELE_SKUT"] = NumIn(500, "0.00");
    const Row otherRoom = {{"TYP_ZAZNAMU", Num(2)}, {kNumberColumn, Text("1.02")}, {"NázevM", Text("Kuchyň")},
                           {"TeplotaM", Num(20)},   {"ZtrátaM", Num(900)},          {"ZTRATA_STEN", Num(300)},
                           {"ZTRATA_TELE", Num(600)}, {"Skladba", NumIn(3, "0.00")}};
    const Row wallCircuit = {{"TYP_ZAZNAMU", Num(5)},
                             {kNumberColumn, Text("1.02/A")},
                             {"Stěnové Vytápění", Text("9002-0001")},
                             {"ZTRATA_STEN", NumIn(300, "0.00")},
                             {"PočetČl", NumIn(4, "0.00")},
                             {"Rozteč Trubek", NumIn(0.1, "0.00")},
                             {"Q_STEN_SKUT", NumIn(300.5, "0.0")},
                             {"DUMMY_1", Bool(false)},
                             {"Pl_Jen_Izolace", Error("#N/A")},
                             {"HODNOTY_PRI", Bool(true)}};
    results = {results[0], radiator, circuit, otherRoom, otherRadiator, wallCircuit};
    const std::vector<ColumnKindFormat> radiatorCells = {
        {"PočetT", "number", "General"},
        {"PočetČl", "number", "0.00"},
        {"TeplotaM", "number", "0.0"},
        {"ZtrátaM", "number", "0.00"},
        {"Vytápění", "number", "#,##0.00"},
        {"Q_TELE_SKUT", "number", "#,##0.00"},
        {"R RoznášVrstvy", "number", "0.000"},
        {"R krytiny", "boolean 1", "General"},
        {"R izolace", "date", "D.M.YYYY"},
        {"R stropu", "text abc", "General"},
        {"R omítky", "error #N/A", "General"},
    };
    const std::vector<ColumnKindFormat> floorCircuitCells = {
        {"Rozteč Trubek", "number", "0.00"},
        {"Hmot_Průtok", "number", "0.000"},
        {"TlakRezerva", "date", "D.M.YYYY"},
        {"Pl_Jen_Izolace", "boolean 1", "General"},
        {"DUMMY_1", "text abc", "General"},
        {"Tepl_Podlahy", "error #DIV/0!", "General"},
        {"HustotaTepToku", "number", "0.00"},
        {"HODNOTY_PRI", "error #N/A", "General"},
    };
    const std::vector<ColumnKindFormat> wallCircuitCells = {
        {"ZTRATA_STEN", "number", "0.00"},
        {"PočetČl", "number", "0.00"},
        {"Rozteč Trubek", "number", "0.00"},
        {"Q_STEN_SKUT", "number", "0.0"},
        {"DUMMY_1", "boolean 0", "General"},
        {"Pl_Jen_Izolace", "error #N/A", "General"},
        {"HODNOTY_PRI", "boolean 1", "General"},
    };
    // The rooms' texts: a room number and a build-up's name typed as numbers.
    std::vector<UntouchedCell> untouched = {{{"SeznamM", 2, kNumberColumn}, "number", "General"},
                                            {{"SeznamM", 5, "Skladba"}, "number", "0.00"}};
    for (const auto& [row, cells] : {std::pair(3, &radiatorCells), std::pair(4, &floorCircuitCells),
                                      std::pair(6, &radiatorCells), std::pair(7, &wallCircuitCells)})
        for (const auto& [column, kind, format] : *cells)
            untouched.push_back({{"SeznamM", row, column}, kind, format});
    using Place = std::tuple<const char*, int, const char*>;
    const struct
    {
        const char* what;
        UINT command;
        UINT dialog;
        bool design;                // the floor design pressed first
        int store;                  // the button that stores the design
        std::vector<Place> changed; // the values the store writes anew
    } cases[] = {
        {"the floor design's store", ID_FLOOR_DESIGN, IDD_NAVRH_PODLAHOVKY, false, IDC_NP_SAVE,
         {{"SeznamM", 6, "Q_TELE_SKUT"}}},
        {"the floor design's store of a design where the circuit stays",
         ID_FLOOR_DESIGN,
         IDD_NAVRH_PODLAHOVKY,
         true,
         IDC_NP_SAVE,
         {{"SeznamM", 6, "Q_TELE_SKUT"},
          {"SeznamM", 4, "Rozteč Trubek"},
          {"SeznamM", 4, "Hmot_Průtok"},
          {"SeznamM", 4, "TlakRezerva"},
          {"SeznamM", 4, "HustotaTepToku"}}},
        {"the wall design's OK", ID_WALL_DESIGN, IDD_NAVRH_STENOVKY, false, IDC_WALL_DESIGN_OK,
         {{"SeznamM", 6, "Q_TELE_SKUT"}, {"SeznamM", 7, "Q_STEN_SKUT"}}},
    };
    FloorProjectFixture::UseFloorSettings();
    for (const auto& c : cases)
    {
        std::vector<UntouchedCell> kept;
        std::copy_if(untouched.begin(), untouched.end(), std::back_inserter(kept), [&c](const UntouchedCell& cell) {
            return std::find(c.changed.begin(), c.changed.end(), cell.place) == c.changed.end();
        });
        const CString path = WrittenRows(OneRoom(), {}, results, "okruhy.xls");
        const std::vector<std::string> asWritten = UntouchedAsWritten(path, kept, c.what);
        const std::vector<std::string> changedAsWritten = FormattedByXlrd(path, c.changed);
        StoredByTheDesign(path, c.command, c.dialog, c.store, c.design, c.what);
        ExpectUntouchedAsWritten(path, kept, asWritten, c.what);
        // A value the design computed is saved as the design writes it, in no format of the cell.
        const std::vector<std::string> changed = FormattedByXlrd(path, c.changed);
        ASSERT_EQ(changed.size(), c.changed.size()) << c.what;
        for (size_t cell = 0; cell < changed.size(); ++cell)
        {
            EXPECT_NE(changed[cell], changedAsWritten[cell]) << c.what << ": " << std::get<2>(c.changed[cell]);
            EXPECT_TRUE(changed[cell].ends_with(" in General")) << c.what << ": " << changed[cell];
        }
    }
}

// The input table's OK rewrites the input sheet, and File › Save the header: a cell the designer
// did not touch is saved as the project stored it, in the number format it had (a number that
// number, a Boolean that Boolean, a formula's error in a text column that error).
TEST_F(WholeNumberCellsTest, TheInputTableAndTheHeaderKeepTheCellsTheDesignerDidNotTouch)
{
    std::vector<Row> rows = OneRoom();
    rows[RoomRow][kNumberColumn] = NumIn(1.1, "0.00");
    rows[RoomRow]["NázevM"] = Bool(true); // a text column
    rows[RoomRow]["TeplotaM"] = NumIn(20, "0.0");
    rows[RoomRow]["Délka"] = NumIn(5000, "#,##0");
    rows[WallRow]["souč_K"] = NumIn(0.3, "0.000");
    rows[WallRow][kNumberColumn] = Error("#N/A"); // a text column, read as empty
    rows[WindowRow]["souč_I"] = NumIn(1.4, "0.00");
    rows[WindowRow]["délka spáry"] = NumIn(6000, "0.0E+00");
    const Row header = {{"Přirážka na UZ", NumIn(0.1, "0.0%")}, {"NadmVýška", NumIn(250, "0.00")},
                        {"Poznámka", Bool(false)}, {"ZakladSigma", NumIn(6, "0.0")}};
    const std::vector<UntouchedCell> untouched = {
        {{"SeznamV", 2, kNumberColumn}, "number", "0.00"},
        {{"SeznamV", 2, "NázevM"}, "boolean 1", "General"},
        {{"SeznamV", 2, "TeplotaM"}, "number", "0.0"},
        {{"SeznamV", 2, "Délka"}, "number", "#,##0"},
        {{"SeznamV", 2, "Šířka"}, "number", "General"},
        {{"SeznamV", 3, "souč_K"}, "number", "0.000"},
        {{"SeznamV", 3, kNumberColumn}, "error #N/A", "General"},
        {{"SeznamV", 4, "souč_I"}, "number", "0.00"},
        {{"SeznamV", 4, "délka spáry"}, "number", "0.0E+00"},
        {{"DataAkce", 1, "Přirážka na UZ"}, "number", "0.0%"},
        {{"DataAkce", 1, "NadmVýška"}, "number", "0.00"},
        {{"DataAkce", 1, "Poznámka"}, "boolean 0", "General"},
        {{"DataAkce", 1, "ZakladSigma"}, "number", "0.0"},
    };
    const struct
    {
        const char* what;
        bool inputTable; // the input table confirmed by OK before the save
    } cases[] = {{"File › Save", false}, {"the input table's OK, then File › Save", true}};
    for (const auto& c : cases)
    {
        const CString path = WrittenRows(rows, header, {}, "netknute.xls");
        const std::vector<std::string> asWritten = UntouchedAsWritten(path, untouched, c.what);
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        bool confirmed = false;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
            UiTest::Click(dialog.GetDlgItem(c.inputTable ? IDOK : IDCANCEL));
            confirmed = c.inputTable;
            return c.inputTable ? IDOK : IDCANCEL;
        });
        Command(ID_INPUT_DATA);
        EXPECT_EQ(confirmed, c.inputTable) << c.what;
        Command(ID_FILE_SAVE);
        ExpectUntouchedAsWritten(path, untouched, asWritten, c.what);
    }
}

// The header's values the floor and wall designs keep are read by the rule of every stored
// number: a formula's error there is named when the project or the design opens, and Save leaves
// it as stored.
TEST_F(WholeNumberCellsTest, AnErrorInAValueTheDesignsKeepIsNamed)
{
    const struct
    {
        const char* what;
        const char* column;
        const char* error;
        UINT command;
        UINT dialog;
        const char* instead;
    } cases[] = {
        {"the floor design's spread", "dThetaVDes", "#DIV/0!", ID_FLOOR_DESIGN, IDD_NAVRH_PODLAHOVKY,
         "počítá se s hodnotou 0"},
        {"the floor design's temperatures", "SIGMA_PODLAHY", "#N/A", ID_FLOOR_DESIGN, IDD_NAVRH_PODLAHOVKY,
         "platí výchozí teploty"},
        {"the wall design's temperatures", "SIGMA_STENOVKY", "#VALUE!", ID_WALL_DESIGN, IDD_NAVRH_STENOVKY,
         "platí výchozí teploty"},
    };
    const StoredCells usual{101, 101, 1, 5000, -15, 1, 1, 4};
    for (const auto& c : cases)
    {
        const CString path = WrittenRows(OneRoom(), {{c.column, Error(c.error)}}, FloorCircuitRows(usual), "navrh.xls");
        const std::tuple<const char*, int, const char*> place{"DataAkce", 1, c.column};
        const std::string stored = std::string("error ") + c.error;
        ASSERT_EQ(TypedByXlrd(path, {place})[0], stored) << c.what;
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::ForgetShown();
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        ScriptedAnswers::OnDialog(c.dialog, [](CDialog&) { return IDCANCEL; });
        Command(c.command);
        std::string boxes;
        for (const auto& box : ScriptedAnswers::ShownBoxes())
            boxes += box.text.str() + " | ";
        const std::string named = std::string("list „DataAkce“, řádek 2, sloupec „") + c.column + "“: „" + c.error +
                                  "“ je chyba vzorce, " + c.instead;
        EXPECT_NE(boxes.find(named), std::string::npos) << c.what << ": " << boxes;
        Command(ID_FILE_SAVE);
        EXPECT_EQ(TypedByXlrd(path, {place})[0], stored) << c.what << ", saved";
    }
}

// A text cell that holds exactly what a spreadsheet shows for a formula's error ("#N/A" typed as
// text, or written as a string by python3-xlwt) is a text like any other: a number field names it
// "není číslo" (the input sheet's heat-loss command refuses it as it refuses "12 kW"; elsewhere it
// counts as a blank cell), a text field takes it as it stands. A real error cell beside it is
// named "je chyba vzorce" and taken as empty.
TEST_F(WholeNumberCellsTest, ATextThatReadsAsAFormulasErrorIsNamedAsAText)
{
    const char* const asEmpty = "bere se jako prázdná buňka";
    const struct
    {
        const char* what;
        ProjectSheet sheet;
        int row; // of the input sheet: the element; of the results: 0 the room, 1 its circuit
        const char* column;
        const char* shown;      // the text, and the error a spreadsheet shows as that text
        const char* textNamed;  // how the text is named; null: a text field takes it as it stands
        const char* errorInstead;
        std::function<CString()> taken; // a text field's value in the model
    } cases[] = {
        {"a room's length", Input, RoomRow, "Délka", "#DIV/0!", "= #DIV/0! není číslo", asEmpty, nullptr},
        {"a wall's U", Input, WallRow, "souč_K", "#N/A", "= #N/A není číslo", asEmpty, nullptr},
        {"a room's name", Input, RoomRow, "NázevM", "#N/A", nullptr, asEmpty,
         [] { return ProjectModel::Instance().Rooms[1].name; }},
        {"the allowance", Header, 0, "Přirážka na UZ", "#DIV/0!",
         "sloupec „Přirážka na UZ“: „#DIV/0!“ není číslo, počítá se s hodnotou 0", "počítá se s hodnotou 0", nullptr},
        {"the outdoor temperature", Header, 0, "Venkovní teplota", "#N/A",
         "sloupec „Venkovní teplota“: „#N/A“ není číslo, počítá se s hodnotou 0", "počítá se s hodnotou 0", nullptr},
        {"the base spread", Header, 0, "ZakladSigma", "#VALUE!",
         "sloupec „ZakladSigma“: „#VALUE!“ není číslo, počítá se s hodnotou 5", "počítá se s hodnotou 5", nullptr},
        {"the altitude", Header, 0, "NadmVýška", "#N/A", nullptr, asEmpty,
         [] { return ProjectModel::Instance().Header.altitude; }},
        {"the temperature region", Header, 0, "Teplotní oblast", "#REF!", nullptr, asEmpty,
         [] { return ProjectModel::Instance().Header.temperatureRegion; }},
        {"a circuit's manifold", Results, 1, "Rozdělovač", "#DIV/0!",
         "sloupec „Rozdělovač“: „#DIV/0!“ není číslo, počítá se s hodnotou 0", "počítá se s hodnotou 0", nullptr},
        {"a circuit's element count", Results, 1, "PočetČl", "#N/A",
         "sloupec „PočetČl“: „#N/A“ není číslo, počítá se s hodnotou 4", "počítá se s hodnotou 4", nullptr},
    };
    const StoredCells usual{101, 101, 1, 5000, -15, 1, 1, 4};
    for (const auto& c : cases)
    {
        const int xlrdRow = c.sheet == Header ? 1 : 2 + c.row;
        const std::tuple<const char*, int, const char*> place{kSheetNames[c.sheet], xlrdRow, c.column};
        const std::string at = std::string("list „") + kSheetNames[c.sheet] + "“, řádek " + std::to_string(xlrdRow + 1) +
                               ", sloupec „" + c.column + "“: „" + c.shown + "“ ";
        for (const bool asText : {true, false})
        {
            const std::string what = std::string(c.what) + (asText ? ", a text" : ", an error");
            const CString path = WrittenWithCell(usual, c.sheet, c.row, c.column,
                                                 asText ? Text(c.shown) : Error(c.shown), "chyba.xls");
            ASSERT_EQ(TypedByXlrd(path, {place})[0], std::string(asText ? "text " : "error ") + c.shown) << what;
            std::vector<CString> opening, computing;
            long te = 0;
            OpenAndCompute(path, opening, computing, te);
            FiguresOfTheProject(); // the floor design reads the circuits
            std::string boxes;
            for (const auto& shown : {opening, computing})
                for (const CString& box : shown)
                    boxes += box.str() + " | ";
            for (const auto& box : ScriptedAnswers::ShownBoxes())
                boxes += box.text.str() + " | ";
            if (!asText)
            {
                EXPECT_NE(boxes.find(at + "je chyba vzorce, " + c.errorInstead), std::string::npos) << what << ": " << boxes;
                if (c.taken)
                    EXPECT_EQ(c.taken().str(), "") << what;
                continue;
            }
            EXPECT_EQ(boxes.find("je chyba vzorce"), std::string::npos) << what << ": " << boxes;
            if (c.textNamed)
                EXPECT_NE(boxes.find(c.textNamed), std::string::npos) << what << ": " << boxes;
            else
            {
                EXPECT_EQ(boxes.find(c.column), std::string::npos) << what << ": " << boxes;
                EXPECT_EQ(c.taken().str(), c.shown) << what;
            }
        }
    }
}

// The same texts and errors side by side, kept through the input table's OK after the first room
// was edited (its name kept, or typed anew as an error's text), the heating-type split's OK with
// the room split anew and File › Save: xlrd reads each text as that text and each error as that
// error; the split names the texts "není číslo". An error in the input sheet's "Format" column is
// kept as the other text columns keep theirs.
TEST_F(WholeNumberCellsTest, ATextThatReadsAsAFormulasErrorIsSavedAsAText)
{
    std::vector<Row> rows = OneRoom();
    rows[RoomRow]["NázevM"] = Text("#N/A");
    // A second room, untouched, its wall at xlrd's row 6 and its window at 7.
    std::vector<Row> second = OneRoom();
    second[WallRow]["souč_K"] = Text("#N/A");
    second[WallRow]["délka spáry"] = Error("#N/A");
    second[WallRow][kNumberColumn] = Text("#REF!");
    second[WallRow]["Format"] = Error("#N/A");
    second[WindowRow]["délka spáry"] = Text("#DIV/0!");
    second[WindowRow]["Format"] = Text("#DIV/0!");
    rows.insert(rows.end(), second.begin(), second.end());
    const Row header = {{"NadmVýška", Text("#N/A")},
                        {"Přirážka na UZ", Text("#DIV/0!")},
                        {"Teplotní oblast", Error("#N/A")},
                        {"ZakladSigma", Error("#DIV/0!")}};
    const StoredCells usual{101, 101, 1, 5000, -15, 1, 1, 4};
    std::vector<Row> results = FloorCircuitRows(usual);
    results[0]["Skladba"] = Text("#N/A");
    results[0]["Pl_Využitá"] = Text("#DIV/0!");
    results[0]["Pl_Dispon"] = Error("#DIV/0!");
    results[1]["Škrcení"] = Text("#N/A");
    results[1]["Rozdělovač"] = Error("#N/A");
    const std::vector<std::pair<std::tuple<const char*, int, const char*>, const char*>> kept = {
        {{"SeznamV", 6, "souč_K"}, "text #N/A"},
        {{"SeznamV", 6, "délka spáry"}, "error #N/A"},
        {{"SeznamV", 6, kNumberColumn}, "text #REF!"},
        {{"SeznamV", 6, "Format"}, "error #N/A"},
        {{"SeznamV", 7, "délka spáry"}, "text #DIV/0!"},
        {{"SeznamV", 7, "Format"}, "text #DIV/0!"},
        {{"DataAkce", 1, "NadmVýška"}, "text #N/A"},
        {{"DataAkce", 1, "Přirážka na UZ"}, "text #DIV/0!"},
        {{"DataAkce", 1, "Teplotní oblast"}, "error #N/A"},
        {{"DataAkce", 1, "ZakladSigma"}, "error #DIV/0!"},
        {{"SeznamM", 2, "Skladba"}, "text #N/A"},
        {{"SeznamM", 2, "Pl_Využitá"}, "text #DIV/0!"},
        {{"SeznamM", 2, "Pl_Dispon"}, "error #DIV/0!"},
        {{"SeznamM", 3, "Škrcení"}, "text #N/A"},
        {{"SeznamM", 3, "Rozdělovač"}, "error #N/A"},
    };
    std::vector<std::tuple<const char*, int, const char*>> places;
    for (const auto& [cell, typed] : kept)
        places.push_back(cell);
    const struct
    {
        const char* what;
        const char* typedName; // the room's name typed in its dialog; null: the room not edited
        bool splitAnew;
    } cases[] = {
        {"the tables' OK alone", nullptr, false},
        {"the room edited, its name kept", "#N/A", true},
        {"the room's name typed anew", "#VALUE!", true},
    };
    for (const auto& c : cases)
    {
        const CString path = WrittenRows(rows, header, results, "texty.xls");
        const std::vector<std::string> written = TypedByXlrd(path, places);
        ASSERT_EQ(written.size(), kept.size()) << c.what;
        for (size_t cell = 0; cell < kept.size(); ++cell)
            ASSERT_EQ(written[cell], kept[cell].second) << c.what << ": as written";
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::ForgetShown();
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        std::vector<std::string> formatsShown;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
            auto& table = static_cast<CDataGridDialog&>(dialog);
            for (int column = 1; column < table.m_Grid.GetColumnCount(); ++column)
                if (table.m_Grid.GetItemText(0, column) == "Format")
                    for (const int row : {6, 7}) // the second room's wall and window
                        formatsShown.push_back(table.m_Grid.GetItemText(row, column).str());
            if (c.typedName)
            {
                DialogHand::AtDialog(IDD_ROOM, [&](CDialog& d) {
                    DialogHand::Type(d, IDC_ROOM_NUMBER, "1.02");
                    DialogHand::Type(d, IDC_ROOM_NAME, c.typedName);
                    DialogHand::Press(d, IDC_ROOM_OK);
                });
                DialogHand::ClickRow(table, 2, false);
            }
            UiTest::Click(dialog.GetDlgItem(IDOK));
            return IDOK;
        });
        Command(ID_INPUT_DATA);
        EXPECT_EQ(formatsShown, (std::vector<std::string>{"#N/A", "#DIV/0!"})) << c.what << ": the input table";
        EXPECT_EQ(SplitLosses(c.splitAnew), c.splitAnew) << c.what;
        // Named in the box of refused values at the opening, by the header's and the split's reading.
        std::string boxes;
        for (const auto& box : ScriptedAnswers::ShownBoxes())
            boxes += box.text.str() + " | ";
        for (const char* named : {"„DataAkce“, řádek 2, sloupec „Přirážka na UZ“: „#DIV/0!“ není číslo",
                                  "„DataAkce“, řádek 2, sloupec „ZakladSigma“: „#DIV/0!“ je chyba vzorce",
                                  "„DataAkce“, řádek 2, sloupec „Teplotní oblast“: „#N/A“ je chyba vzorce",
                                  "„SeznamM“, řádek 3, sloupec „Pl_Využitá“: „#DIV/0!“ není číslo",
                                  "„SeznamM“, řádek 3, sloupec „Pl_Dispon“: „#DIV/0!“ je chyba vzorce",
                                  "„SeznamM“, řádek 4, sloupec „Škrcení“: „#N/A“ není číslo",
                                  "„SeznamM“, řádek 4, sloupec „Rozdělovač“: „#N/A“ je chyba vzorce"})
            EXPECT_NE(boxes.find(named), std::string::npos) << c.what << ": " << named << " in " << boxes;
        EXPECT_EQ(boxes.find("NadmVýška"), std::string::npos) << c.what << ": a text field takes the text: " << boxes;
        Command(ID_FILE_SAVE);
        const std::vector<std::string> saved = TypedByXlrd(path, places);
        ASSERT_EQ(saved.size(), kept.size()) << c.what;
        for (size_t cell = 0; cell < kept.size(); ++cell)
            EXPECT_EQ(saved[cell], kept[cell].second)
                << c.what << ": " << std::get<0>(kept[cell].first) << "/" << std::get<2>(kept[cell].first);
        const std::vector<std::string> name = TypedByXlrd(path, {{"SeznamV", 2, "NázevM"}});
        EXPECT_EQ(name[0], std::string("text ") + (c.typedName ? c.typedName : "#N/A")) << c.what;
    }
}

// The room's dialog rewrites the room's row and its walls' rows from the model: a value the edit
// did not change keeps its cell as the project stored it (a number written as a text in the
// designer's notation, a formula's error), the one edited is stored as typed.
TEST_F(WholeNumberCellsTest, AnEditedRoomLeavesTheCellsItDidNotChangeAsStored)
{
    std::vector<Row> rows = OneRoom();
    rows[RoomRow]["Výměna vzduchu"] = Text("15,0");
    rows[WallRow]["souč_K"] = Text("0,30");
    rows[WallRow]["Rozdíl teplot"] = Error("#N/A");
    rows[WallRow]["Format"] = Text("ff0000|ffffe0||1");
    rows[WindowRow]["souč_I"] = Text("1,40");
    // The wall's "délka spáry" is its place among the room's walls, 1, as the program writes it.
    const std::vector<std::tuple<const char*, int, const char*>> places = {
        {"SeznamV", 2, "Výměna vzduchu"}, {"SeznamV", 3, "souč_K"}, {"SeznamV", 3, "Format"},
        {"SeznamV", 3, "délka spáry"},    {"SeznamV", 4, "souč_I"}};
    const struct
    {
        const char* what;
        int row; // double-clicked: the room 2, its wall 3, its window 4
        UINT dialog;
        std::function<void(CDialog&)> edit;
        const char* name; // the room's name saved
        // The wall's temperature difference saved: the error kept, also by the wall's dialog
        // confirmed as it came.
        const char* difference = "error #N/A";
    } cases[] = {
        {"the room's name typed", 2, IDD_ROOM,
         [](CDialog& d) {
             DialogHand::Type(d, IDC_ROOM_NAME, "Obývák");
             DialogHand::Press(d, IDC_ROOM_OK);
         },
         "Obývák"},
        {"the room's dialog confirmed as it came", 2, IDD_ROOM, [](CDialog& d) { DialogHand::Press(d, IDC_ROOM_OK); },
         "Pokoj"},
        {"the wall's dialog confirmed as it came", 3, IDD_WALL, [](CDialog& d) { DialogHand::Press(d, IDC_WALL_OK); },
         "Pokoj"},
        {"the window's dialog confirmed as it came", 4, IDD_WINDOW, [](CDialog& d) { DialogHand::Press(d, IDC_WIN_OK); },
         "Pokoj"},
    };
    for (const auto& c : cases)
    {
        const CString path =
            WrittenRows(rows, {}, FloorCircuitRows({101, 101, 1, 5000, -15, 1, 1, 4}), "upravy.xls");
        const std::vector<std::string> written = TypedByXlrd(path, places);
        ASSERT_EQ(written.size(), places.size()) << c.what;
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
            DialogHand::AtDialog(c.dialog, c.edit);
            DialogHand::ClickRow(static_cast<CDataGridDialog&>(dialog), c.row, false);
            UiTest::Click(dialog.GetDlgItem(IDOK));
            return IDOK;
        });
        Command(ID_INPUT_DATA);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(TypedByXlrd(path, places), written) << c.what;
        const std::vector<std::string> edited =
            TypedByXlrd(path, {{"SeznamV", 2, "NázevM"}, {"SeznamV", 3, "Rozdíl teplot"}});
        EXPECT_EQ(edited, (std::vector<std::string>{std::string("text ") + c.name, c.difference})) << c.what;
    }
}

std::string Compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

class DesignerFormulasTest : public WholeNumberCellsTest
{
protected:
    QJsonObject Formulas(const CString& path) const
    {
        return FormulasByLibreOffice(path, FolderPath("libreoffice-formulas"))["sheets"].toObject();
    }

    // The project's formulas in the sheets named, as LibreOffice reads them.
    QJsonObject FormulasIn(const CString& path, const std::vector<const char*>& sheets) const
    {
        const QJsonObject all = Formulas(path);
        QJsonObject some;
        for (const char* sheet : sheets)
            some[sheet] = all[sheet];
        return some;
    }

    void Open(const CString& path)
    {
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        ScriptedAnswers::ForgetShown();
    }

    void StoreTheHeatLossResults()
    {
        ScriptedAnswers::OnDialog(IDD_VYSLEDKY, [](CDialog& d) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULTS_SAVE, BN_CLICKED), 0);
            return IDOK;
        });
        Command(ID_HEAT_LOSS);
    }

    // The design's dialog stored by its button.
    void StoreTheDesign(UINT command, UINT dialog, int store)
    {
        ScriptedAnswers::OnDialog(dialog, [store](CDialog& shown) {
            shown.SendMessage(WM_COMMAND, MAKEWPARAM(store, BN_CLICKED), 0);
            return IDCANCEL;
        });
        Command(command);
    }

    // The input table confirmed, the row double-clicked first edited in its dialog when given.
    void ConfirmTheInputTable(int row = 0, UINT dialog = 0, std::function<void(CDialog&)> edit = nullptr)
    {
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& table) {
            if (edit)
            {
                DialogHand::AtDialog(dialog, edit);
                DialogHand::ClickRow(static_cast<CDataGridDialog&>(table), row, false);
            }
            UiTest::Click(table.GetDlgItem(IDOK));
            return IDOK;
        });
        Command(ID_INPUT_DATA);
    }
};

// A project a designer filled in LibreOffice Calc with formulas: a U as =1/(0.13+0.2+0.04), a
// length as =4.03*1000, a room temperature from the header's outdoor temperature on another
// sheet, heights filled down a column (a shared formula) and formulas among the results. Every
// store of the program, Save and a reopening keep each formula he did not change, with its
// result, as LibreOffice reads it from the saved file; a value he changes in the program replaces
// its formula.
TEST_F(DesignerFormulasTest, EveryFormulaTheDesignerDidNotChangeStaysAFormula)
{
    if (!Recalculated::Installed(Recalculated::Program::LibreOffice))
        GTEST_SKIP() << "LibreOffice is not installed";
    std::vector<Row> rows = OneRoom();
    rows[RoomRow]["Délka"] = Formula("4.03*1000");
    rows[RoomRow]["TeplotaM"] = Formula("35+DataAkce!P2"); // P: "Venkovní teplota"
    rows[WallRow]["souč_K"] = Formula("1/(0.13+0.2+0.04)");
    rows[WallRow]["Výška"] = Formula("F3"); // the room's height, filled down
    rows[WindowRow]["Výška"] = Formula("F4");
    std::vector<Row> results = FloorCircuitRows({101, 101, 1, 5000, -15, 1, 1, 4});
    results[0]["Plocha"] = Formula("4*5");
    results[1]["Délka vlastní"] = Formula("13/2");
    const Row header = {{"Venkovní teplota", Num(-15)}};
    const std::vector<const char*> written = {"DataAkce", "SeznamV", "SeznamM"};
    FloorProjectFixture::UseFloorSettings();

    const struct
    {
        const char* what;
        bool withResults; // the results sheet holds the room and its floor circuit
        std::function<void()> act;
        std::vector<std::pair<const char*, const char*>> changed; // sheet, "row,column" of no formula now
    } cases[] = {
        {"the heat-loss results stored", false, [this] { StoreTheHeatLossResults(); }, {}},
        {"the input table confirmed", true, [this] { ConfirmTheInputTable(); }, {}},
        {"the split confirmed", true, [this] { SplitLosses(false); }, {}},
        {"the floor design stored", true,
         [this] { StoreTheDesign(ID_FLOOR_DESIGN, IDD_NAVRH_PODLAHOVKY, IDC_NP_SAVE); }, {}},
        {"the wall design confirmed", true,
         [this] { StoreTheDesign(ID_WALL_DESIGN, IDD_NAVRH_STENOVKY, IDC_WALL_DESIGN_OK); }, {}},
        {"the room's length changed in the input table", true,
         [this] {
             ConfirmTheInputTable(2, IDD_ROOM, [](CDialog& d) {
                 DialogHand::Type(d, IDC_ROOM_LENGTH, 4500);
                 DialogHand::Press(d, IDC_ROOM_OK);
             });
         },
         {{"SeznamV", "2,3"}}},
    };
    for (const auto& c : cases)
    {
        const CString typed = WrittenRows(rows, header, c.withResults ? results : std::vector<Row>(), "vzorce.xls");
        const CString path = Recalculated::By(Recalculated::Program::LibreOffice, {typed})[0];
        const QJsonObject fixture = FormulasByLibreOffice(path, FolderPath("libreoffice-formulas"));
        ASSERT_GT(fixture["shared formulas"].toInt(), 0) << c.what << ": the heights filled down";
        QJsonObject expected = FormulasIn(path, written);
        ASSERT_EQ(expected["SeznamV"].toObject().size(), 5) << c.what << ": " << Compact(expected);
        ASSERT_EQ(expected["SeznamM"].toObject().size(), c.withResults ? 2 : 0) << c.what << ": " << Compact(expected);
        for (const auto& [sheet, place] : c.changed)
        {
            QJsonObject cells = expected[sheet].toObject();
            cells.remove(place);
            expected[sheet] = cells;
        }
        Open(path);
        c.act();
        Command(ID_FILE_SAVE);
        EXPECT_EQ(Compact(FormulasIn(path, written)), Compact(expected)) << c.what << ", saved";
        // Reopened, stored by the input table and saved again.
        Open(path);
        ConfirmTheInputTable();
        Command(ID_FILE_SAVE);
        EXPECT_EQ(Compact(FormulasIn(path, written)), Compact(expected)) << c.what << ", reopened and saved";
        if (!c.changed.empty())
        {
            EXPECT_EQ(TypedByXlrd(path, {{"SeznamV", 2, "Délka"}}), std::vector<std::string>{"text 4500"})
                << c.what << ": the length typed, as the input table writes it";
        }
    }
}

// The texts of numbers the program writes into the sheets of a project, as python3-xlrd reads
// them, each with its significant digits (trailing zeros after the decimal point not counted):
// "sheet row column text digits".
std::vector<std::string> NumberTextsByXlrd(const CString& path)
{
    const char* const script = R"py(
import json, re, sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
number = re.compile(r"^[-+]?(\d+)(?:[.,](\d*))?(?:[eE][-+]?\d+)?$")
out = []
for sheet in book.sheets():
    for r in range(sheet.nrows):
        for c in range(sheet.row_len(r)):
            v = sheet.cell_value(r, c)
            m = number.match(v) if sheet.cell_type(r, c) == xlrd.XL_CELL_TEXT else None
            if m:
                digits = (m.group(1) + (m.group(2) or "").rstrip("0")).lstrip("0")
                out.append("%s %d %d %s %d" % (sheet.name, r, c, v, len(digits)))
print(json.dumps(out))
)py";
    QProcess python;
    python.start(DebianPython(), {"-c", script, QString::fromStdString(path.str())});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<std::string> texts;
    for (const QJsonValue& each : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        texts.push_back(each.toString().toStdString());
    return texts;
}

// The figures the designs compute and store are written as a spreadsheet keeps figures: no text
// of a number in any sheet has more than 15 significant digits (a binary float's noise, as in
// "854.8999999999999", is no part of a figure).
TEST_F(WholeNumberCellsTest, TheDesignsStoreTheirFiguresWithoutABinaryFloatsNoise)
{
    const struct
    {
        const char* what;
        UINT command;
        UINT dialog;
        int store;
        bool designFirst; // the floor designed before the store
    } cases[] = {
        {"the floor design's store", ID_FLOOR_DESIGN, IDD_NAVRH_PODLAHOVKY, IDC_NP_SAVE, true},
        {"the wall design's OK", ID_WALL_DESIGN, IDD_NAVRH_STENOVKY, IDC_WALL_DESIGN_OK, false},
    };
    FloorProjectFixture::UseFloorSettings();
    for (const auto& c : cases)
    {
        std::vector<Row> rows = OneRoom();
        rows[RoomRow]["Délka"] = Num(4030);
        rows[RoomRow]["Šířka"] = Num(3330);
        const CString path =
            WrittenRows(rows, {}, FloorCircuitRows({101, 101, 1, 4030, -15, 1, 1, 4}), "figury.xls");
        StoredByTheDesign(path, c.command, c.dialog, c.store, c.designFirst, c.what);
        const std::vector<std::string> texts = NumberTextsByXlrd(path);
        EXPECT_FALSE(texts.empty()) << c.what;
        for (const std::string& text : texts)
            EXPECT_LE(std::stoi(text.substr(text.rfind(' ') + 1)), 15) << c.what << ": " << text;
    }
}


// An edit of the designer's in a dialog of the input table or of the pipe sizing: the element's
// row (the input table's or the sizing grid's), its dialog, and what he does there.
struct DialogEdit
{
    const char* what;
    int row;
    UINT dialog;
    std::function<void(CDialog&)> edit;
};

// A cell of a sheet (row counted from the heading row's 0) and the cell it holds after an edit,
// as the same project written with it holds it.
struct EditedCell
{
    std::tuple<const char*, int, const char*> place;
    Cell cell;
};

// The edited cell at the place, by the names of its sheet and column; null when none is.
const EditedCell* EditedAt(const std::vector<EditedCell>& edited, const std::tuple<const char*, int, const char*>& place)
{
    for (const EditedCell& cell : edited)
        if (std::string(std::get<0>(cell.place)) == std::get<0>(place) && std::get<1>(cell.place) == std::get<1>(place) &&
            std::string(std::get<2>(cell.place)) == std::get<2>(place))
            return &cell;
    return nullptr;
}

// The number of a cell as xlrd reads it: a number cell's value, a text's number in either notation.
double NumberOfCell(const CellRead& cell)
{
    return cell.number ? cell.value : DecimalOfText(cell.text);
}

// The wall's and the window's dialogs confirmed keep every digit the designer stored in a field
// he did not change (U "1,2345" and i 1.4567, which the dialogs show as 1,234 and 1,457): the
// model computes with his values, as with the same project written with what the dialog left, and
// the saved project holds each such cell as written (kind, value, number format); a field he
// changed takes what he typed.
TEST_F(WholeNumberCellsTest, AConfirmedDialogKeepsEveryDigitOfTheFieldsNotChanged)
{
    std::vector<Row> rows = OneRoom();
    rows[WallRow]["souč_K"] = NumIn(0.2345, "0.0000");
    rows[WindowRow]["souč_K"] = Text("1,2345");
    rows[WindowRow]["souč_I"] = NumIn(1.4567, "0.0000");
    const std::vector<std::tuple<const char*, int, const char*>> places = {
        {"SeznamV", 3, "souč_K"}, {"SeznamV", 3, "Šířka"}, {"SeznamV", 4, "souč_K"}, {"SeznamV", 4, "souč_I"},
        {"SeznamV", 4, "Šířka"}};
    const auto press = [](int ok) { return [ok](CDialog& d) { DialogHand::Press(d, ok); }; };
    const struct
    {
        DialogEdit edit;
        std::vector<EditedCell> edited; // the cells the edit changes, as a project written with them holds them
    } cases[] = {
        {{"the wall's dialog confirmed as it came", 3, IDD_WALL, press(IDC_WALL_OK)}, {}},
        {{"the wall's width alone changed", 3, IDD_WALL,
          [](CDialog& d) {
              static_cast<CComboBox*>(d.GetDlgItem(IDC_WALL_WIDTH))->SetCurSel(1); // the room's width, 4000
              DialogHand::Press(d, IDC_WALL_OK);
          }},
         {{{"SeznamV", 3, "Šířka"}, Num(4000)}}},
        {{"the wall's U typed", 3, IDD_WALL,
          [](CDialog& d) {
              DialogHand::Type(d, IDC_WALL_U, "0,25");
              DialogHand::Press(d, IDC_WALL_OK);
          }},
         {{{"SeznamV", 3, "souč_K"}, Num(0.25)}}},
        {{"the window's dialog confirmed as it came", 4, IDD_WINDOW, press(IDC_WIN_OK)}, {}},
        {{"the window's width alone changed", 4, IDD_WINDOW,
          [](CDialog& d) {
              DialogHand::Type(d, IDC_WIN_WIDTH, "1200");
              DialogHand::Press(d, IDC_WIN_OK);
          }},
         {{{"SeznamV", 4, "Šířka"}, Num(1200)}}},
        {{"the window's i typed", 4, IDD_WINDOW,
          [](CDialog& d) {
              DialogHand::Type(d, IDC_WIN_I, "1,45678");
              DialogHand::Press(d, IDC_WIN_OK);
          }},
         {{{"SeznamV", 4, "souč_I"}, Num(1.45678)}}},
    };
    for (const auto& c : cases)
    {
        const std::string what = c.edit.what;
        // What the model computes from: the project written with the cells the edit leaves.
        std::vector<Row> expected = rows;
        for (const EditedCell& edited : c.edited)
            expected[size_t(std::get<1>(edited.place) - 2)][std::get<2>(edited.place)] = edited.cell;
        ASSERT_TRUE(BoxesOfTheComputation(WrittenRows(expected, {}, {}, "ocekavany.xls")).empty()) << what;
        const ProjectModel& model = ProjectModel::Instance();
        const std::vector<double> figures = {WallU(model), WindowU(model), WindowI(model), model.Results[1].total};

        const CString path = WrittenRows(rows, {}, {}, "upravy.xls");
        const std::vector<std::string> written = FormattedByXlrd(path, places);
        ASSERT_TRUE(BoxesOfTheComputation(path).empty()) << what;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
            DialogHand::AtDialog(c.edit.dialog, c.edit.edit);
            DialogHand::ClickRow(static_cast<CDataGridDialog&>(dialog), c.edit.row, false);
            UiTest::Click(dialog.GetDlgItem(IDOK));
            return IDOK;
        });
        Command(ID_INPUT_DATA);
        ScriptedAnswers::ForgetShown();
        Command(ID_HEAT_LOSS);
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << what;
        EXPECT_EQ((std::vector<double>{WallU(model), WindowU(model), WindowI(model), model.Results[1].total}), figures)
            << what;
        Command(ID_FILE_SAVE);
        const std::vector<std::string> saved = FormattedByXlrd(path, places);
        const std::vector<CellRead> read = CellsReadByXlrd(path, places);
        ASSERT_EQ(saved.size(), places.size()) << what;
        for (size_t i = 0; i < places.size(); ++i)
        {
            const EditedCell* edited = EditedAt(c.edited, places[i]);
            if (!edited)
            {
                EXPECT_EQ(saved[i], written[i]) << what << ": " << std::get<2>(places[i]) << " untouched";
            }
            else
            {
                EXPECT_EQ(NumberOfCell(read[i]), edited->cell.number) << what << ": " << saved[i] << " as typed";
            }
        }
    }
}

// The wall's dialog opens with the wall as stored: a wall shorter than the room's side and lower
// than the room, a floor of part of the room, a difference other than Ti − Te (20 °C inside,
// -15 °C outside). Confirmed as it came, the model keeps the stored dimensions and difference and
// the saved project each such cell as written (kind, value, number format); a field the designer
// changed takes what he typed, the others stay.
TEST_F(WholeNumberCellsTest, TheWallsDialogConfirmedKeepsTheStoredDimensionsAndDifference)
{
    const std::vector<std::tuple<const char*, int, const char*>> places = {
        {"SeznamV", 3, "Šířka"}, {"SeznamV", 3, "Výška"}, {"SeznamV", 3, "Rozdíl teplot"}, {"SeznamV", 3, "souč_K"}};
    const auto press = [](CDialog& d) { DialogHand::Press(d, IDC_WALL_OK); };
    const struct
    {
        const char* what;
        const char* kind;
        Cell width, height, difference;
        std::function<void(CDialog&)> edit;
        std::vector<EditedCell> edited; // the cells the edit changes, as typed
    } cases[] = {
        {"an outer wall of part of a side, lower than the room, at 15 K", "SO ", NumIn(3000, "0"), Num(2400), Num(15),
         press, {}},
        {"an outer wall whose width and height are texts", "SO ", Text("3 200"), Text("2450"), Text("30"), press, {}},
        {"a floor of part of the room at 12 K", "Pdl", Num(3500), NumIn(4200, "0.00"), Num(12), press, {}},
        {"an inner wall at Ti − Te", "SN ", Num(3000), Num(2400), Num(35), press, {}},
        {"the outer wall's U typed, the rest as stored", "SO ", NumIn(3000, "0"), Num(2400), Num(15),
         [](CDialog& d) {
             DialogHand::Type(d, IDC_WALL_U, "0,25");
             DialogHand::Press(d, IDC_WALL_OK);
         },
         {{{"SeznamV", 3, "souč_K"}, Num(0.25)}}},
        {"the outer wall's difference typed", "SO ", NumIn(3000, "0"), Num(2400), Num(15),
         [](CDialog& d) {
             DialogHand::Type(d, IDC_WALL_OUTER_DIFF, "33");
             DialogHand::Press(d, IDC_WALL_OK);
         },
         {{{"SeznamV", 3, "Rozdíl teplot"}, Num(33)}}},
    };
    for (const auto& c : cases)
    {
        std::vector<Row> rows = OneRoom();
        rows[WallRow]["NázevM"] = Text(c.kind);
        rows[WallRow]["Šířka"] = c.width;
        rows[WallRow]["Výška"] = c.height;
        rows[WallRow]["Rozdíl teplot"] = c.difference;
        const CString path = WrittenRows(rows, {}, {}, "stena.xls");
        const std::vector<std::string> written = FormattedByXlrd(path, places);
        ASSERT_TRUE(BoxesOfTheComputation(path).empty()) << c.what;
        const WallTable::Entry stored = ProjectModel::Instance().Walls.At(1, 1);
        ScriptedAnswers::ForgetShown();
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
            DialogHand::AtDialog(IDD_WALL, c.edit);
            DialogHand::ClickRow(static_cast<CDataGridDialog&>(dialog), 3, false);
            UiTest::Click(dialog.GetDlgItem(IDOK));
            return IDOK;
        });
        Command(ID_INPUT_DATA);
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << c.what << ": the dialog closes without a word";
        const WallTable::Entry& confirmed = ProjectModel::Instance().Walls.At(1, 1);
        EXPECT_EQ(confirmed.length, stored.length) << c.what;
        EXPECT_EQ(confirmed.height, stored.height) << c.what;
        if (!EditedAt(c.edited, places[2]))
        {
            EXPECT_EQ(confirmed.temperatureDifference, stored.temperatureDifference) << c.what;
        }
        Command(ID_FILE_SAVE);
        const std::vector<std::string> saved = FormattedByXlrd(path, places);
        const std::vector<CellRead> read = CellsReadByXlrd(path, places);
        ASSERT_EQ(saved.size(), places.size()) << c.what;
        for (size_t i = 0; i < places.size(); ++i)
        {
            if (const EditedCell* edited = EditedAt(c.edited, places[i]))
                EXPECT_EQ(NumberOfCell(read[i]), edited->cell.number) << c.what << ": " << saved[i] << " as typed";
            else
                EXPECT_EQ(saved[i], written[i]) << c.what << ": " << std::get<2>(places[i]) << " untouched";
        }
    }
}

// The pipe sizing opened and confirmed, or a section edited in it, stores every section cell
// nobody changed as it was (its kind, value and number format: a length of 3.25 m, "3,45", a flow
// of 47.0004, 1.5 in "0.000", a loss of 820.5 in "0.00", a level 3 in "00"); the grid shows a
// length with the decimals it has; a value the designer changed is stored with every digit he
// typed.
TEST_F(WholeNumberCellsTest, TheSizingKeepsTheSectionCellsNobodyChanged)
{
    // Three sections, one below the other, all of the same flow: a sum of the flows below a
    // section leaves it as it is.
    const std::vector<Row> sections = {
        {{"Pořadí", Num(1)}, {"Hladina", Num(1)}, {"Označení", Text("kotelna")}, {"Hmot_Průtok", Num(47.0004)},
         {"Délka trubky", Num(3.25)}, {"Vřazené odpory", NumIn(1.5, "0.000")}, {"TlakZtráta", NumIn(820.5, "0.00")}},
        {{"Pořadí", Text("2")}, {"Hladina", Text("2")}, {"Označení", NumIn(7, "000")}, {"Hmot_Průtok", Text("47,0004")},
         {"Délka trubky", Text("3,45")}, {"Vřazené odpory", Num(2.25)}},
        {{"Pořadí", Num(3)}, {"Hladina", NumIn(3, "00")}, {"Označení", Text("byt 1")},
         {"Hmot_Průtok", NumIn(47.0004, "0.0000")}, {"Délka trubky", NumIn(12.125, "0.000")}}};
    std::vector<std::tuple<const char*, int, const char*>> places;
    for (int row = 1; row <= int(sections.size()); ++row)
        for (const auto& [column, cell] : sections[size_t(row - 1)])
            places.emplace_back("DimenzSegm", row, column.c_str());
    // The lengths as they stand in the file.
    const std::vector<double> lengths = {3.25, 3.45, 12.125};
    const auto edit = [](int field, const char* text) {
        return [field, text](CDialog& d) {
            DialogHand::Type(d, field, text);
            DialogHand::Press(d, IDC_SEGMENT_OK);
        };
    };
    const struct
    {
        DialogEdit edit; // none: the sizing confirmed as it came
        std::vector<EditedCell> edited;
        // An edit computes the losses anew: the loss of a section without a pipe is 0.
        bool recomputed = true;
    } cases[] = {
        {{"confirmed as it came", 0, 0, nullptr}, {}, false},
        {{"a designation edited", 2, IDD_SEGMENT, edit(IDC_SEGMENT_DESIGNATION, "stoupačka")},
         {{{"DimenzSegm", 2, "Označení"}, Text("stoupačka")}}},
        {{"a length edited", 1, IDD_SEGMENT, edit(IDC_SEGMENT_LENGTH, "3,125")},
         {{{"DimenzSegm", 1, "Délka trubky"}, Num(3.125)}}},
    };
    for (const auto& c : cases)
    {
        const std::string what = c.edit.what;
        const CString path = WrittenRows(OneRoom(), {}, {}, "rozvody.xls", {{"DimenzSegm", sections}});
        const std::vector<std::string> written = FormattedByXlrd(path, places);
        ASSERT_EQ(written.size(), places.size()) << what;
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        std::vector<double> shownLengths;
        ScriptedAnswers::OnDialog(IDD_DIMENZ_ROZVODU, [&](CDialog& dialog) {
            CGridCtrl& grid = static_cast<CDimenzRozvodu&>(dialog).m_grid;
            for (int row = 1; row < grid.GetRowCount(); ++row)
                shownLengths.push_back(NumberText::ReadTyped(grid.GetItemText(row, 6).str()).value_or(-1.0));
            if (c.edit.edit)
            {
                DialogHand::AtDialog(c.edit.dialog, c.edit.edit);
                NotifyGrid(dialog, grid, IDC_SIZING_GRID, GVN_DBLCLK, c.edit.row, 1);
            }
            UiTest::Click(dialog.GetDlgItem(IDOK));
            return IDOK;
        });
        Command(ID_DISTRIBUTION_SIZING);
        EXPECT_EQ(shownLengths, lengths) << what << ": the grid shows the lengths";
        Command(ID_FILE_SAVE);
        const std::vector<std::string> saved = FormattedByXlrd(path, places);
        const std::vector<CellRead> read = CellsReadByXlrd(path, places);
        ASSERT_EQ(saved.size(), places.size()) << what;
        for (size_t i = 0; i < places.size(); ++i)
        {
            const std::string column = std::get<2>(places[i]);
            const EditedCell* edited = EditedAt(c.edited, places[i]);
            if (edited && std::string(edited->cell.kind) == "text")
            {
                EXPECT_EQ(read[i].text, edited->cell.text) << what;
            }
            else if (edited)
            {
                EXPECT_EQ(NumberOfCell(read[i]), edited->cell.number) << what << ": " << saved[i] << " as typed";
            }
            else if (!(c.recomputed && column == "TlakZtráta"))
            {
                EXPECT_EQ(saved[i], written[i]) << what << ": row " << std::get<1>(places[i]) << " " << column;
            }
        }
    }
}

// A decimal of n significant digits (4 to 17) between 0.1 and 20, drawn, as its decimal text.
std::string DrawnDecimal(std::mt19937& random, int n)
{
    const auto digit = [&random](int low) { return char('0' + std::uniform_int_distribution<int>(low, 9)(random)); };
    const int whole = std::uniform_int_distribution<int>(0, 19)(random);
    std::string text = std::to_string(whole) + ".";
    const int decimals = n - (whole == 0 ? 0 : whole < 10 ? 1 : 2);
    for (int d = 0; d < decimals; ++d)
        text += digit(whole == 0 && d == 0 ? 1 : 0);
    if (text.back() == '0')
        text.back() = digit(1); // the last digit counts: n significant digits
    return text;
}

// A cell of such a decimal: a number cell in one of the formats "000", "0.0#", "0.00" and
// General, or a text in either notation.
Cell DrawnCell(std::mt19937& random)
{
    const std::string decimal = DrawnDecimal(random, std::uniform_int_distribution<int>(4, 17)(random));
    static const char* const formats[] = {"000", "0.0#", "0.00", ""};
    const int kind = std::uniform_int_distribution<int>(0, 5)(random);
    if (kind < 4)
        return *formats[kind] ? NumIn(std::strtod(decimal.c_str(), nullptr), formats[kind])
                              : Num(std::strtod(decimal.c_str(), nullptr));
    std::string text = decimal;
    if (kind == 4)
        std::replace(text.begin(), text.end(), '.', ',');
    return Text(text);
}

// The stored-cell property of the dialogs: the cells that the input table's dialogs and the pipe
// sizing show with fewer digits (a wall's U, a window's U and i, a section's flow, length,
// inserted resistances and loss), drawn with 4 to 17 significant digits as number cells in the
// formats "000", "0.0#", "0.00" and General or as texts in either notation. The room's, the
// wall's and the window's dialogs and the sizing confirmed as they came, and the project saved:
// xlrd reads every drawn cell as it read it from the project as written. Fixed seed; a failing
// draw prints its cells.
TEST_F(WholeNumberCellsTest, EveryDialogConfirmedAsItCameKeepsTheDrawnCells)
{
    std::mt19937 random(20261214);
    for (int project = 0; project < 8; ++project)
    {
        std::vector<Row> rows = OneRoom();
        std::vector<Row> sections = {{{"Pořadí", Num(1)}, {"Hladina", Num(1)}, {"Označení", Text("kotelna")}},
                                     {{"Pořadí", Num(2)}, {"Hladina", Num(2)}, {"Označení", Text("byt")}}};
        std::vector<std::tuple<const char*, int, const char*>> places;
        std::string what = "project " + std::to_string(project) + ":";
        const auto draw = [&](Row& row, const char* sheet, int sheetRow, const char* column) {
            const Cell cell = DrawnCell(random);
            row[column] = cell;
            places.emplace_back(sheet, sheetRow, column);
            char value[64];
            std::snprintf(value, sizeof value, "%.17g", cell.number);
            what += std::string(" ") + sheet + "/" + std::to_string(sheetRow) + "/" + column + "=" + cell.kind + " " +
                    (std::string(cell.kind) == "text" ? cell.text : std::string(value) + " in '" + cell.format + "'") +
                    ";";
        };
        draw(rows[WallRow], "SeznamV", 3, "souč_K");
        draw(rows[WindowRow], "SeznamV", 4, "souč_K");
        draw(rows[WindowRow], "SeznamV", 4, "souč_I");
        for (int section = 0; section < 2; ++section)
            for (const char* column : {"Hmot_Průtok", "Délka trubky", "Vřazené odpory", "TlakZtráta"})
                draw(sections[size_t(section)], "DimenzSegm", section + 1, column);
        const CString path = WrittenRows(rows, {}, {}, "nahodny.xls", {{"DimenzSegm", sections}});
        const std::vector<std::string> written = FormattedByXlrd(path, places);
        ASSERT_EQ(written.size(), places.size()) << what;
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        int confirmed = 0; // the dialogs shown and confirmed
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
            const std::pair<int, UINT> dialogs[] = {{2, IDD_ROOM}, {3, IDD_WALL}, {4, IDD_WINDOW}};
            const int ok[] = {IDC_ROOM_OK, IDC_WALL_OK, IDC_WIN_OK};
            for (std::size_t d = 0; d < std::size(dialogs); ++d)
            {
                const int button = ok[d];
                DialogHand::AtDialog(dialogs[d].second, [button, &confirmed](CDialog& shown) {
                    DialogHand::Press(shown, button);
                    ++confirmed;
                });
                DialogHand::ClickRow(static_cast<CDataGridDialog&>(dialog), dialogs[d].first, false);
            }
            UiTest::Click(dialog.GetDlgItem(IDOK));
            return IDOK;
        });
        Command(ID_INPUT_DATA);
        ScriptedAnswers::OnDialog(IDD_DIMENZ_ROZVODU, [&confirmed](CDialog& dialog) {
            UiTest::Click(dialog.GetDlgItem(IDOK));
            ++confirmed;
            return IDOK;
        });
        Command(ID_DISTRIBUTION_SIZING);
        ASSERT_EQ(confirmed, 4) << what;
        Command(ID_FILE_SAVE);
        const std::vector<std::string> saved = FormattedByXlrd(path, places);
        ASSERT_EQ(saved.size(), places.size()) << what;
        for (std::size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(saved[i], written[i]) << what << "\n" << std::get<0>(places[i]) << "/" << std::get<1>(places[i])
                                            << "/" << std::get<2>(places[i]);
    }
}

} // namespace
