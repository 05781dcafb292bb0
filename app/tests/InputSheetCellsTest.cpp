// A project whose input sheet a spreadsheet program wrote: its numbers as number cells, as texts
// and as numbers shown as dates. Opened and computed with the heat-loss command, every value
// reaches the model as written, or the one message says what is wrong with it.
#include "MekrFixture.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "heatloss/ProjectModel.h"
#include "platform/dao/tests/DebianPython.h"
#include "testing/ScriptedAnswers.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

// A cell as the spreadsheet wrote it.
struct Cell
{
    // Written copies kind into the description unchanged, and only "text" makes it send the text
    // instead of the number.
    const char* kind; // "number", "date" or "text"
    double number = 0.0;
    const char* text = "";
};

// Num and Date differ only in kind: the script receives the same exact number for both, so a date
// case checks how a date-formatted cell is read back.
Cell Num(double value) { return {"number", value}; }
Cell Date(double value) { return {"date", value}; }
Cell Text(const char* text) { return {"text", 0.0, text}; }

using Row = std::map<std::string, Cell>;

// The values 0, 1 and 2 index the rows of OneRoom, so that function must keep the room, wall,
// window order.
enum Element
{
    RoomRow,
    WallRow,
    WindowRow
};

// One room of one wall with one window, every number a number cell.
std::vector<Row> OneRoom()
{
    // Each row holds only the columns it fills; a case replaces one cell or adds it when the
    // column is absent.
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

// "%a" writes the exact binary value as a hexadecimal float, so 0.125 reaches the script as 0x1p-3
// with no decimal rounding, and an exact model comparison can hold.
QString Hex(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return QString::fromLatin1(text);
}

// Each reader returns the one model field a case compares, taken from index 1 of the collection it
// reads.
double RoomAir(const ProjectModel& m) { return m.Rooms[1].airExchange; }
double WallU(const ProjectModel& m) { return m.Walls.At(1, 1).U; }
double WindowU(const ProjectModel& m) { return m.Openings.At(1, 1, 1).U; }
double WindowI(const ProjectModel& m) { return m.Openings.At(1, 1, 1).i; }
double RoomLength(const ProjectModel& m) { return m.Rooms[1].length; }

class InputSheetCellsTest : public MekrFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        // ASSERT_TRUE in SetUp ends the test when the program does not start, before any command
        // is sent to a missing frame.
        ASSERT_TRUE(Start());
    }

    void TearDown() override
    {
        // Stop reports a failure when the program stays open at a question about a changed
        // project, so the flags are cleared first.
        AppSettings::Get().Modified.fill(0);
        MekrFixture::TearDown();
    }

    // Each cell goes into popis.json as a pair [kind, value], then make_input_sheet.py builds
    // projekt.xls from the template folder and that description, and the path is returned.
    CString Written(const std::vector<Row>& rows) const
    {
        QJsonArray described;
        for (const Row& row : rows)
        {
            QJsonObject cells;
            for (const auto& [column, cell] : row)
                cells[QString::fromStdString(column)] =
                    QJsonArray{cell.kind, std::string(cell.kind) == "text" ? QString::fromUtf8(cell.text) : Hex(cell.number)};
            described.append(cells);
        }
        const QString description = QString::fromStdString(FolderPath("popis.json"));
        QFile file(description);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(described).toJson());
        file.close();
        const std::string path = FolderPath("projekt.xls");
        // Removing the previous workbook keeps a failed script from leaving the last case's sheet
        // to be opened.
        QFile::remove(QString::fromStdString(path));
        QProcess python;
        python.start(DebianPython(), {QString(KALVENROD_SOURCE_DIR) + "/app/tests/make_input_sheet.py",
                                      QString::fromStdString(path), QString(KALVENROD_SOURCE_DIR) + "/data/MekrOrig",
                                      description});
        // EXPECT and not ASSERT: the case goes on, and a script failure shows up through its error
        // output.
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return CString(path);
    }

    // The project opened and its heat losses computed: the boxes the command showed.
    std::vector<CString> OpenedAndComputed(const CString& path)
    {
        // The modified flags are cleared before each open, so the previous case's project does not
        // stand as changed when the next one opens.
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
        // Boxes shown while opening are dropped, so only those shown by the heat-loss command are
        // returned.
        ScriptedAnswers::ForgetShown();
        // The count is set to 1 before the command, while the checks after it expect 2, so only a
        // count that the command itself leaves passes.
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
    // For example "air 12 500,5 as a text" must end as 12501 with one box naming "12 500,5 →
    // 12501", while "i 0.00001" has no reader, shows a range message and leaves the losses
    // uncomputed.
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
        // The element picks the row, and assignment replaces the column's cell or adds it.
        rows[size_t(c.element)][c.column] = c.cell;
        const std::vector<CString> boxes = OpenedAndComputed(Written(rows));
        const ProjectModel& model = ProjectModel::Instance();
        // A case with a message needs exactly one box containing that fragment; a case without one
        // needs no box at all.
        if (c.told)
        {
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_NE(boxes[0].Find(c.told), -1) << c.what << ": " << boxes[0].str();
        }
        else
            EXPECT_TRUE(boxes.empty()) << c.what << ": " << (boxes.empty() ? "" : boxes[0].str());
        if (c.read)
        {
            // ASSERT stops at a wrong count before the reader indexes the model.
            ASSERT_EQ(model.Rooms.count, 2) << c.what;
            EXPECT_EQ(c.read(model), c.expected) << c.what;
        }
        // "Computed" means room 1 has a positive total and the model holds two rooms; both must
        // fail together for the error cases.
        EXPECT_EQ(model.Results[1].total > 0.0 && model.Rooms.count == 2, c.computed) << c.what;
    }
}

} // namespace
