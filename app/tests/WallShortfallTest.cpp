// What the wall heating leaves missing of a room's wall load is named wherever the wall's output
// shows: each row of the table is a project taken through the program's commands off screen
// (opened, the wall designed and stored, saved, closed and opened again, reports 7 and 10
// printed), checked in the design grid, in the workbook as python3-xlrd reads it and in the
// printed reports read back from PDF files, against the wall registers' characteristic
// reckoned here.

#include "DesignerRoad.h"
#include "FloorDesignChecks.h"
#include "FloorProjectFixture.h"
#include "ReportPdf.h"
#include "XlrdSheet.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "floorwall/dialogs/CNavrhStenovky.h"
#include "floorwall/dialogs/WallDesignIds.h"
#include "hydraulics/NumberReading.h"
#include "platform/frame/FrameIds.h"
#include "testing/ScriptedAnswers.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct WallCircuit
{
    const char* label;
    double area; // m²
    int manifold;
};

struct WallRoom
{
    const char* number;
    const char* name;
    double temperature; // °C
    double load;        // W, the room's wall share
    std::vector<WallCircuit> circuits;
};

struct ShortfallCase
{
    const char* name;
    const char* gradient;        // the system's
    double supply, ret;          // what the wall design takes, °C
    std::vector<WallRoom> rooms;
};

void PrintTo(const ShortfallCase& c, std::ostream* os)
{
    *os << c.name;
}

// The wall registers' linear characteristic, W/m², at the mean water excess over the room.
double WallFlux(double supply, double ret, double room)
{
    const double excess = (supply + ret) / 2.0 - room;
    return excess < 0.1 ? 0.0 : 189.0 * (excess - 0.1) / (30.5 - 0.1);
}

std::string Whole(double watts)
{
    std::ostringstream text;
    text << std::lround(watts);
    return text.str();
}

std::string Tenths(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The rows of "SeznamM$" of the rooms as an earlier wall design stored them.
std::vector<RowCells> Rows(const std::vector<WallRoom>& rooms)
{
    std::vector<RowCells> rows;
    for (const WallRoom& room : rooms)
    {
        const CString load = WriteNumber("%.1f", room.load);
        rows.push_back({{kRoomNumberColumn, room.number},
                        {"TYP_ZAZNAMU", "2"},
                        {"NázevM", room.name},
                        {"TeplotaM", WriteNumber("%.1f", room.temperature)},
                        {"ZtrátaM", load},
                        {"ZTRATA_STEN", load}});
        for (const WallCircuit& c : room.circuits)
            rows.push_back({{kRoomNumberColumn, c.label},
                            {"TYP_ZAZNAMU", "5"},
                            {"Pl_Okrajová", WriteNumber("%.1f", c.area)},
                            {"Pl_Využitá", WriteNumber("%.1f", c.area / 4.0)},
                            {"PočetČl", "4"},
                            {"Délka Topení", WriteNumber("%.1f", c.area * 6.0)},
                            {"Délka vlastní", "5.0"},
                            {"Rozdělovač", WriteNumber("%.0f", c.manifold)},
                            {"VětaT", "9001-0102"}});
    }
    return rows;
}

// What the wall gives a room at the case's water, W: its circuits' areas at the room's flux.
double Output(const ShortfallCase& c, const WallRoom& room)
{
    double area = 0.0;
    for (const WallCircuit& circuit : room.circuits)
        area += circuit.area;
    return area * WallFlux(c.supply, c.ret, room.temperature);
}

// The words of the line of the text whose second word is this one.
std::vector<std::string> LineOf(const std::string& text, const std::string& second)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        if (words.size() > 1 && words[1] == second)
            return words;
    }
    ADD_FAILURE() << "no line of " << second;
    return {};
}

class WallShortfall : public FloorProjectFixture, public ::testing::WithParamInterface<ShortfallCase>
{
protected:
    // The project as the designer's own file, opened.
    CString OpenAsProjectFile(const char* name)
    {
        EXPECT_TRUE(QDir(m_folder.path()).mkpath("akce"));
        const CString project = CString(FolderPath("akce") + "/" + name + ".kzn");
        EXPECT_TRUE(QFile::copy(QString(m_project.GetString()), QString::fromStdString(project.str())));
        ScriptedAnswers::AnswerCommonDialog(IDOK, project);
        Command(ID_FILE_OPEN);
        EXPECT_EQ(AppSettings::Get().CurrentProjectPath(), CString(FolderPath("akce") + "/" + name + ".XLS"));
        m_project = AppSettings::Get().CurrentProjectPath(); // the rows stored are read from it
        return project;
    }

    // The wall design opened and its circuits computed again ("Přepočítat"), its room grid's
    // "Chybí" by room number, stored with its OK.
    std::map<std::string, std::string> DesignWall()
    {
        std::map<std::string, std::string> missing;
        bool opened = false;
        ScriptedAnswers::OnDialog(IDD_NAVRH_STENOVKY,
                                  [&](CDialog& dialog)
                                  {
                                      opened = true;
                                      auto& wall = static_cast<CNavrhStenovky&>(dialog);
                                      Press(wall, IDC_WALL_RECALCULATE);
                                      for (int row = 1; row < wall.m_roomGrid.GetRowCount(); ++row)
                                          missing[wall.m_roomGrid.GetItemText(row, 1).str()] =
                                              wall.m_roomGrid.GetItemText(row, 10).str();
                                      Press(wall, IDC_WALL_DESIGN_OK);
                                      return IDCANCEL;
                                  });
        Command(ID_WALL_DESIGN);
        EXPECT_TRUE(opened);
        return missing;
    }

    std::string Printed(int report, const char* name)
    {
        const std::string pdf = FolderPath(name);
        EXPECT_TRUE(DesignerRoad::PrintReport(*m_frame, report, pdf)) << "report " << report << " is offered";
        return ReportPdf::Squeezed(ReportPdf::Text(pdf));
    }
};

TEST_P(WallShortfall, TheWallReportsNameWhatTheWallLeavesMissingOfEachRoom)
{
    const ShortfallCase& c = GetParam();
    StartOnProject(Rows(c.rooms));
    SetSystemGradient(m_project, c.gradient);
    WriteHeaderCell(m_project, "SIGMA_STENOVKY", "50.0#42.0"); // an earlier wall design's water
    const CString project = OpenAsProjectFile(c.name);
    const std::map<std::string, std::string> grid = DesignWall();
    Command(ID_FILE_SAVE);
    Restart({project});
    UseFloorSettings();
    ASSERT_EQ(AppSettings::Get().CurrentProjectPath(), m_project);
    const std::string results = Printed(7, "stena-vysledky.pdf");
    const std::string manifolds = Printed(10, "stena-rozdelovace.pdf");
    EXPECT_TRUE(ScriptedAnswers::UnansweredDialogs().empty());

    // The wall is designed within the system's water, and report 7 says so.
    EXPECT_NE(results.find("Teplota přívodu [°C] " + Tenths(c.supply) + " "), std::string::npos) << results;
    EXPECT_NE(results.find("Teplota zpátečky [°C] " + Tenths(c.ret) + "\n"), std::string::npos) << results;

    double power = 0.0;
    for (const WallRoom& room : c.rooms)
    {
        SCOPED_TRACE(room.number);
        const double q = WallFlux(c.supply, c.ret, room.temperature);
        const double output = Output(c, room);
        const double missing = room.load - output;
        power += output;
        // The grid, the workbook and both reports show the same figure.
        EXPECT_EQ(grid.count(room.number) ? grid.at(room.number) : "", Whole(missing));
        EXPECT_NEAR(StoredNumber(StoredRow(room.number, "2"), "Q_STEN_DIFF"), missing, 0.051);
        // Report 10 names every room the wall leaves short, with its load.
        const std::string named = "Chybí " + Whole(missing) + " W z potřebných " + Whole(room.load) +
                                  " W: místnost " + room.number + " " + room.name + "\n";
        EXPECT_EQ(ReportPdf::Count(manifolds, named), missing >= 0.5 ? 1u : 0u) << manifolds;
        EXPECT_EQ(ReportPdf::Count(manifolds, std::string("místnost ") + room.number + " "), missing >= 0.5 ? 1u : 0u);
        const char* firstLine = room.circuits.empty() ? room.number : room.circuits.front().label;
        const std::vector<std::string> line = LineOf(results, firstLine);
        ASSERT_EQ(line.size(), 13u) << "a line of every column, what is missing last";
        EXPECT_EQ(line[3], Tenths(q));
        EXPECT_EQ(line[12], std::fabs(missing) < 0.5 ? "---" : Whole(missing));
        for (size_t i = 0; i < room.circuits.size(); ++i)
        {
            const WallCircuit& circuit = room.circuits[i];
            const std::vector<std::string> words = LineOf(results, circuit.label);
            ASSERT_EQ(words.size(), i == 0 ? 13u : 12u) << circuit.label << ": the room's figure stands once";
            EXPECT_EQ(words[4], Tenths(q * circuit.area)) << circuit.label;
            EXPECT_EQ(words[5], Tenths(circuit.area)) << circuit.label;
            EXPECT_EQ(words[11], std::to_string(circuit.manifold)) << circuit.label;
        }
    }
    // What the manifolds give is what the circuits give.
    EXPECT_NE(manifolds.find("Celkový výkon vytápění [W]: " + Whole(power) + "\n"), std::string::npos) << manifolds;
}

const ShortfallCase kCases[] = {
    // The kindergarten's washroom at 24 °C: the wall designed within the system's 40 °C gives
    // 74.0 W/m² on its 7 m², 518 W of its 1,432 W.
    {"TheWashroomOfAKindergartenOnAHeatPump", "40#30", 40.0, 32.0,
     {{"1.01", "Umývárna", 24.0, 1432.0, {{"1.01/1", 7.0, 1}}}}},
    // A house on its own water: a living room of two circuits on two manifolds short of its
    // load, a room its wall more than covers (a surplus, named nowhere as missing), a bathroom
    // whose wall has no circuit yet (its whole load missing).
    {"AHouseWithARoomOfTwoManifoldsACoveredRoomAndARoomWithoutCircuits", "55#45", 50.0, 42.0,
     {{"2.01", "Obývací pokoj", 20.0, 2400.0, {{"2.01/1", 6.0, 1}, {"2.01/2", 4.0, 2}}},
      {"2.02", "Pokoj", 20.0, 500.0, {{"2.02/1", 4.0, 1}}},
      {"2.03", "Koupelna", 24.0, 600.0, {}}}},
};

INSTANTIATE_TEST_SUITE_P(Projects, WallShortfall, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ShortfallCase>& info) { return info.param.name; });
} // namespace
