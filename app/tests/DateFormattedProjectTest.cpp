// A project touched in a spreadsheet program: its header's numbers and its room's numbers are
// stored as numbers with a date display format. Opened and computed, it gives what the same
// project without the formats gives; its date stays a date. An input sheet of number cells, texts
// and numbers shown as dates gives every value as written.
#include "MekrFixture.h"

#include "app/MekrIds.h"
#include "app/PrintIds.h"
#include "common/AppSettings.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/dialogs/CDataGridDialog.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "heatloss/dialogs/InputDialogIds.h"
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

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
    const char* kind; // "number", "date", "text" or "formula"
    double number = 0.0;
    std::string text; // may hold a NUL
};

Cell Num(double value) { return {"number", value, ""}; }
Cell Date(double value) { return {"date", value, ""}; }
Cell Text(std::string text) { return {"text", 0.0, std::move(text)}; }
Cell Formula(const char* formula) { return {"formula", 0.0, formula}; }

using Row = std::map<std::string, Cell>;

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
        cells[QString::fromStdString(column)] =
            QJsonArray{cell.kind, kind == "text" || kind == "formula"
                                      ? QString::fromUtf8(cell.text.data(), qsizetype(cell.text.size()))
                                      : Hex(cell.number)};
    }
    return cells;
}

class InputSheetCellsTest : public DateFormattedProjectTest
{
protected:
    // The project's input sheet holds the rows; the header's cells named in header replace its
    // usual ones.
    CString WrittenRows(const std::vector<Row>& rows, const Row& header = {}) const
    {
        QJsonArray described;
        for (const Row& row : rows)
            described.append(Described(row));
        const QString description = QString::fromStdString(FolderPath("popis.json"));
        QFile file(description);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(described).toJson());
        file.close();
        const std::string path = FolderPath("projekt.xls");
        QFile::remove(QString::fromStdString(path));
        QProcess python;
        python.start(DebianPython(), {QString(KALVENROD_SOURCE_DIR) + "/app/tests/make_input_sheet.py",
                                      QString::fromStdString(path), QString(KALVENROD_SOURCE_DIR) + "/data/MekrOrig",
                                      description,
                                      QString::fromUtf8(QJsonDocument(Described(header)).toJson())});
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return CString(path);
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
CString Recalculated(const CString& path)
{
    const QString ssconvert = QStandardPaths::findExecutable("ssconvert");
    if (ssconvert.isEmpty())
        return CString();
    const QString from = QString::fromStdString(path.str());
    const QString to = from.left(from.lastIndexOf('.')) + "-gnumeric.xls";
    QFile::remove(to);
    QProcess process;
    process.start(ssconvert, {"--recalc", "--export-type=Gnumeric_Excel:excel_biff8", from, to});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return CString(to.toStdString());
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
            path = Recalculated(path);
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
    std::vector<CString> projects = {Recalculated(WrittenRows(rows))};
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
            const std::string pdf = FolderPath(("sestava" + std::to_string(report) + ".pdf").c_str());
            QFile::remove(QString::fromStdString(pdf));
            ScriptedAnswers::OnDialog(IDD_REPORT_CHOICE, [report](CDialog& dialog) {
                UiTest::Click(dialog.GetDlgItem(report == 0 ? IDC_REPORT_0 : IDC_REPORT_1));
                UiTest::Click(dialog.GetDlgItem(IDC_REPORT_OK));
                return IDCANCEL;
            });
            Gdi::SetNextPrintFile(QString::fromStdString(pdf));
            Command(ID_FILE_PRINT);
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty())
                << path.str() << ", report " << report << ": " << ScriptedAnswers::ShownBoxes()[0].text.str();
            EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf))) << path.str() << ", report " << report;
        }
        EXPECT_EQ(ProjectModel::Instance().Rooms[1].length, 4030) << path.str();
        EXPECT_EQ(ProjectModel::Instance().Openings.At(1, 1, 1).count, 1) << path.str();
    }
}

// A cell of a workbook as python3-xlrd reads it: its type and its value.
struct CellRead
{
    bool number = false; // a number cell; else a text or an empty cell
    double value = 0.0;
    std::string text;
};

// The cells of the workbook named by sheet and column heading, row counted from the heading
// row's 0, as python3-xlrd reads them.
std::vector<CellRead> CellsReadByXlrd(const CString& path, const std::vector<std::tuple<const char*, int, const char*>>& cells)
{
    QStringList arguments = {"-c",
                             "import json, sys, xlrd\n"
                             "book = xlrd.open_workbook(sys.argv[1])\n"
                             "out = []\n"
                             "for sheet, row, column in zip(*[iter(sys.argv[2:])] * 3):\n"
                             "    s = book.sheet_by_name(sheet)\n"
                             "    c = s.row_values(0).index(column)\n"
                             "    r = int(row)\n"
                             "    t = s.cell_type(r, c) if r < s.nrows and c < s.row_len(r) else xlrd.XL_CELL_EMPTY\n"
                             "    v = s.cell_value(r, c) if t != xlrd.XL_CELL_EMPTY else ''\n"
                             "    out.append([t == xlrd.XL_CELL_NUMBER, v.hex() if t == xlrd.XL_CELL_NUMBER else v])\n"
                             "print(json.dumps(out))\n",
                             QString::fromStdString(path.str())};
    for (const auto& [sheet, row, column] : cells)
        arguments << QString::fromUtf8(sheet) << QString::number(row) << QString::fromUtf8(column);
    QProcess python;
    python.start(DebianPython(), arguments);
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<CellRead> read;
    for (const QJsonValue& each : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
    {
        const QJsonArray pair = each.toArray();
        CellRead cell;
        cell.number = pair.at(0).toBool();
        const QByteArray text = pair.at(1).toString().toUtf8();
        if (cell.number)
            cell.value = std::strtod(text.constData(), nullptr);
        else
            cell.text.assign(text.constData(), std::size_t(text.size()));
        read.push_back(cell);
    }
    return read;
}

// What a user means by a double in a column of whole numbers, by the test's own counting of the
// doubles between it and the nearest whole number: that whole number when it lies within two
// units in the last place of it (what a spreadsheet's sums and products of decimals leave); a
// fraction when a thousand or more doubles lie between; open in between.
enum class Meant
{
    Whole,
    Fraction,
    Open
};

Meant MeantBy(double value, double& whole)
{
    whole = std::round(value);
    double step = value;
    for (int units = 0; units <= 1000; ++units)
    {
        if (step == whole)
            return units <= 2 ? Meant::Whole : Meant::Open;
        step = std::nextafter(step, whole);
    }
    return Meant::Fraction;
}

// The doubles a spreadsheet leaves in a column of whole numbers: whole numbers; products, sums
// and quotients of decimals that a sheet shows as whole (=4.03*1000, =0.1*3*10000,
// =(0.1+0.2)/0.3*6000); whole numbers a unit or two in the last place off either way; real
// fractions, near a whole number and far from it. Whole parts from low to high, within [low, high].
class SpreadsheetDoubles
{
public:
    SpreadsheetDoubles(unsigned seed, int low, int high) : m_random(seed), m_low(low), m_high(high) {}

    double Next()
    {
        const double w = Whole(m_low, m_high);
        const double sign = w < 0 ? -1.0 : 1.0;
        switch (Whole(0, 7))
        {
        case 0: return w;
        case 1: // the whole number as a decimal of k places (4.03) times 10^k (=4.03*1000)
        {
            const double power = std::pow(10.0, Whole(1, 3));
            return (w / power) * power;
        }
        case 2: return (w / 1000.0 * 0.1) * 10000.0;
        case 3: return (0.1 + 0.2) / 0.3 * w;
        case 4: return w * 1.1 * 1.1 / 1.21;
        case 5: // a unit or two in the last place off
        {
            double v = w;
            const double toward = Whole(0, 1) ? HUGE_VAL : -HUGE_VAL;
            for (int steps = Whole(1, 2); steps > 0; --steps)
                v = std::nextafter(v, toward);
            return v;
        }
        case 6: // a fraction near the whole number
            return w + sign * std::vector<double>{0.5, 0.01, 0.001, 1e-6, 1e-9}[std::size_t(Whole(0, 4))];
        default: // a fraction of any size below one
            return w + sign * Whole(1, 999) / 1000.0;
        }
    }

private:
    int Whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::mt19937 m_random;
    int m_low;
    int m_high;
};

// The box that names the stored values the program did not take.
std::string StoredValuesBox(const std::vector<CString>& boxes)
{
    for (const CString& box : boxes)
        if (box.Find("uložené hodnoty program nebere") >= 0)
            return box.str();
    return std::string();
}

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

    // The room's length and the header's Te of a project that holds them as written, checked
    // against what xlrd reads from the workbook and what the user means by it.
    void ExpectTakenAsMeant(const Cell& length, const Cell& te, const std::string& what)
    {
        std::vector<Row> rows = OneRoom();
        rows[RoomRow]["Délka"] = length;
        const CString path = WrittenRows(rows, {{"Venkovní teplota", te}});
        const std::vector<CellRead> stored =
            CellsReadByXlrd(path, {{"SeznamV", 2, "Délka"}, {"DataAkce", 1, "Venkovní teplota"}});
        ASSERT_EQ(stored.size(), 2u) << what;
        std::vector<CString> opening, computing;
        long te = 0;
        OpenAndCompute(path, opening, computing, te);
        ExpectLength(stored[0], computing, what);
        ExpectTe(stored[1], te, StoredValuesBox(opening), what);
    }

    static void ExpectLength(const CellRead& cell, const std::vector<CString>& boxes, const std::string& what)
    {
        ASSERT_TRUE(cell.number) << what << ": xlrd reads a number cell";
        double whole = 0.0;
        const Meant meant = MeantBy(cell.value, whole);
        const ProjectModel& model = ProjectModel::Instance();
        if (meant == Meant::Whole)
        {
            EXPECT_TRUE(boxes.empty()) << what << ": " << (boxes.empty() ? "" : boxes[0].str());
            ASSERT_EQ(model.Rooms.count, 2) << what;
            EXPECT_EQ(model.Rooms[1].length, whole) << what;
            return;
        }
        ASSERT_EQ(boxes.size(), 1u) << what;
        const std::string box = boxes[0].str();
        const std::string head = "Místnost <1>: Délka místnosti [mm] = ";
        const std::size_t end = box.find(" není celé číslo");
        ASSERT_EQ(box.rfind(head, 0), 0u) << what << ": " << box;
        ASSERT_NE(end, std::string::npos) << what << ": " << box;
        // The box gives the stored number with every digit: the user finds the cell by it.
        double told = 0.0;
        ASSERT_TRUE(NumberText::Parse(box.substr(head.size(), end - head.size()), told)) << what << ": " << box;
        EXPECT_EQ(told, cell.value) << what << ": " << box;
        EXPECT_EQ(model.Rooms.count, 1) << what;
    }

    static void ExpectTe(const CellRead& cell, long Te, const std::string& box, const std::string& what)
    {
        if (!cell.number)
        {
            ADD_FAILURE() << what << ": xlrd reads no number cell for Te";
            return;
        }
        double whole = 0.0;
        if (MeantBy(cell.value, whole) == Meant::Whole)
        {
            EXPECT_EQ(box, "") << what;
            EXPECT_EQ(Te, whole) << what;
            return;
        }
        EXPECT_EQ(Te, 0) << what << ": a fraction is taken for no Te";
        EXPECT_NE(box.find("list „DataAkce“, řádek 2, sloupec „Venkovní teplota“: „"), std::string::npos)
            << what << ": " << box;
        EXPECT_NE(box.find("“ není celé číslo, počítá se s hodnotou 0"), std::string::npos) << what << ": " << box;
    }
};

// Every double a spreadsheet can leave in a column of whole numbers (the room's length in the
// input sheet, the outdoor temperature in the header), written by python3-xlwt: a whole number
// with a spreadsheet's noise is that number, a real fraction is refused as one and named with
// every digit; the expectation comes from what xlrd reads back, never from the program's text.
TEST_F(WholeNumberCellsTest, EveryDoubleOfAWholeNumberColumnIsTakenAsMeantOrRefusedAsAFraction)
{
    // The doubles users met first, then generated ones (a fixed seed: every run the same).
    std::vector<std::pair<double, double>> values = {
        {4.03 * 1000, -15.000000000000002}, {0.1 * 3 * 10000, (0.1 + 0.2) / 0.3 * -15},
        {6000.000000000001, -14.999999999999998}, {5999.999999999999, -15.0},
        {4030.5, -15.5}, {4030.01, -12.01}, {4.03 * 1000 + 0.001, -15.000001}};
    SpreadsheetDoubles lengths(68, 1, 99999);
    SpreadsheetDoubles temperatures(1264, -30, -1);
    int wholes = 0, fractions = 0;
    while (values.size() < 40)
    {
        const std::pair<double, double> next{lengths.Next(), temperatures.Next()};
        double whole = 0.0;
        if (MeantBy(next.first, whole) == Meant::Open || MeantBy(next.second, whole) == Meant::Open)
            continue; // the rule leaves these open: no expectation
        values.push_back(next);
    }
    for (const auto& [length, te] : values)
    {
        char what[96];
        std::snprintf(what, sizeof what, "length %.17g, Te %.17g", length, te);
        double whole = 0.0;
        (MeantBy(length, whole) == Meant::Whole ? wholes : fractions) += 1;
        ExpectTakenAsMeant(Num(length), Num(te), what);
    }
    // The generator reached both kinds.
    EXPECT_GE(wholes, 10);
    EXPECT_GE(fractions, 5);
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

} // namespace
