// Numbers that a spreadsheet program or a hand left in a project and in the settings are read
// whole, as the user meant them: "1 200" is 1200 wherever it lies. A cell or a setting that is
// not wholly one number is never taken by its first digits: it counts as empty, or keeps its
// default, and one box names it (sheet, row and column, or the setting) when it is loaded.
#include "DesignerRoad.h"
#include "MekrFixture.h"
#include "Recalculated.h"
#include "ReportPdf.h"

#include "app/MekrIds.h"
#include "app/ReportAvailability.h"
#include "common/AppSettings.h"
#include "heatloss/ProjectModel.h"
#include "hydraulics/dialogs/CTelesa.h"
#include "hydraulics/dialogs/HydraulicsResource.h"
#include "hydraulics/ui/CDimenzRozvodu.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/core/NumberText.h"
#include "platform/dao/tests/DebianPython.h"
#include "testing/ScriptedAnswers.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <optional>
#include <string>
#include <vector>

namespace
{
// The boxes shown since the test last forgot them that name stored values as no numbers, one
// after the other.
std::string ShownBox()
{
    std::string shown;
    for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
        if (box.text.Find("uložené hodnoty program nebere") >= 0)
            shown += (shown.empty() ? "" : " | ") + box.text.str();
    return shown;
}

// A case's expectation of the box: none, or one that holds the text named.
void ExpectBox(const std::string& shown, const char* named, const std::string& where)
{
    if (!named)
        EXPECT_EQ(shown, "") << where;
    else
        EXPECT_NE(shown.find(named), std::string::npos) << where << ": " << shown;
}

class StoredNumbersTest : public MekrFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        QDir(m_folder.path()).mkpath("akce");
    }

    void TearDown() override
    {
        if (m_app)
            AppSettings::Get().Modified.fill(0);
        MekrFixture::TearDown();
    }

    // A project of the template's sheets with the cells written by python3-xlwt; cells is a JSON
    // list of [sheet, row, column, value], a JSON string a text cell and a JSON number a number cell.
    CString Written(const std::string& cells, const std::string& name = "Projekt.xls") const
    {
        const std::string path = FolderPath("akce") + "/" + name;
        QFile::remove(QString::fromStdString(path));
        QProcess python;
        python.start(DebianPython(), {QString(KALVENROD_SOURCE_DIR) + "/app/tests/make_stored_cells_project.py",
                                      QString::fromStdString(path), QString(KALVENROD_SOURCE_DIR) + "/data/MekrOrig",
                                      QString::fromStdString(cells)});
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString() << cells;
        return CString(path);
    }

    void Open(const CString& path)
    {
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
    }

    // The flow that the sizing grid shows in its first section row, as the user reads it, and the
    // box shown when the dialog opened.
    std::optional<double> ShownFlow(std::string& box)
    {
        std::optional<double> flow;
        ScriptedAnswers::OnDialog(IDD_DIMENZ_ROZVODU, [&](CDialog& dialog) {
            box = ShownBox();
            const CGridCtrl& grid = static_cast<CDimenzRozvodu&>(dialog).m_grid;
            if (grid.GetRowCount() > 1)
                flow = NumberText::ReadTyped(grid.GetItemText(1, 5).str());
            return IDCANCEL;
        });
        Command(ID_DISTRIBUTION_SIZING);
        return flow;
    }
};

TEST_F(StoredNumbersTest, TheSizingDialogShowsAStoredFlowAsTheUserMeantIt)
{
    ASSERT_TRUE(Start());
    const struct
    {
        const char* name;
        const char* flowCell; // the JSON of the cell "Hmot_Průtok"
        double shown;
        const char* named; // what the box names; null when there is none
    } cases[] = {
        {"a text grouped by a blank", R"("1 200")", 1200.0, nullptr},
        {"a grouped text with a decimal comma", R"("1 200,5")", 1200.5, nullptr},
        {"a text grouped by a no-break space", R"("1\u00a0200")", 1200.0, nullptr},
        {"a text with a decimal point", R"("1200.25")", 1200.25, nullptr},
        {"a number cell", "1200", 1200.0, nullptr},
        {"a tiny number cell", "1e-8", 1e-8, nullptr},
        {"a number with its unit", R"("12 kW")", 0.0, "list „DimenzSegm“, řádek 2, sloupec „Hmot_Průtok“: „12 kW“"},
        {"two numbers", R"("1 2")", 0.0, "list „DimenzSegm“, řádek 2, sloupec „Hmot_Průtok“: „1 2“"},
        {"grouping by points", R"("1.200,5")", 0.0, "sloupec „Hmot_Průtok“: „1.200,5“"},
    };
    for (const auto& c : cases)
    {
        const std::string cells = std::string(R"([["DimenzSegm", 1, "Pořadí", "1"], ["DimenzSegm", 1, "Hladina", "1"],)") +
                                  R"( ["DimenzSegm", 1, "Označení", "kotelna"], ["DimenzSegm", 1, "Hmot_Průtok", )" +
                                  c.flowCell + "]]";
        Open(Written(cells));
        ScriptedAnswers::ForgetShown();
        std::string box;
        const std::optional<double> flow = ShownFlow(box);
        ASSERT_TRUE(flow.has_value()) << c.name << ": the grid shows a number";
        EXPECT_EQ(*flow, c.shown) << c.name;
        ExpectBox(box, c.named, c.name);
        // The box came with the dialog; closing it names nothing again.
        EXPECT_EQ(ShownBox(), box) << c.name;
    }
}

double Allowance(const ProjectHeader& h) { return h.p2; }
double Outdoor(const ProjectHeader& h) { return h.Te; }
double BuildingNumber(const ProjectHeader& h) { return h.B; }
double BuildingType(const ProjectHeader& h) { return h.buildingType; }

TEST_F(StoredNumbersTest, TheHeaderReadsItsNumbersWhole)
{
    ASSERT_TRUE(Start());
    const struct
    {
        const char* name;
        const char* column; // of "DataAkce"
        const char* cell;   // its JSON
        double (*field)(const ProjectHeader&);
        double value;
        const char* named;
    } cases[] = {
        {"the allowance as a grouped text", "Přirážka na UZ", R"("1 000,5")", Allowance, 1000.5, nullptr},
        {"the allowance with a decimal comma", "Přirážka na UZ", R"("0,1")", Allowance, 0.1, nullptr},
        {"the allowance with a unit", "Přirážka na UZ", R"("10 %")", Allowance, 0.0,
         "list „DataAkce“, řádek 2, sloupec „Přirážka na UZ“: „10 %“"},
        {"the outdoor temperature", "Venkovní teplota", R"("-15")", Outdoor, -15, nullptr},
        {"the outdoor temperature with its unit", "Venkovní teplota", R"("-15 °C")", Outdoor, 0,
         "sloupec „Venkovní teplota“: „-15 °C“"},
        {"the building's number as a number cell", "ChČ budovy", "8", BuildingNumber, 8, nullptr},
        {"the building's number in words", "ChČ budovy", R"("8 Pa")", BuildingNumber, 0,
         "sloupec „ChČ budovy“: „8 Pa“"},
        {"the building type with blanks around", "Typ budovy", R"(" 2 ")", BuildingType, 2, nullptr},
    };
    for (const auto& c : cases)
    {
        const CString path = Written(std::string(R"([["DataAkce", 1, ")") + c.column + "\", " + c.cell + "]]");
        ScriptedAnswers::ForgetShown();
        Open(path);
        EXPECT_EQ(c.field(ProjectModel::Instance().Header), c.value) << c.name;
        ExpectBox(ShownBox(), c.named, c.name);
    }
}

TEST_F(StoredNumbersTest, TheSplitNamesAShareThatIsNoNumberWhenItOpens)
{
    ASSERT_TRUE(Start());
    const struct
    {
        const char* name;
        const char* share; // the JSON of the room's floor share "ZTRATA_PODL"
        bool floorOn;      // the room's floor heating box as the split shows it
        const char* named;
    } cases[] = {
        {"a share grouped by a blank", R"("1 200")", true, nullptr},
        {"a share with its unit", R"("12 kW")", false, "list „SeznamM“, řádek 3, sloupec „ZTRATA_PODL“: „12 kW“"},
        {"a tiny share as a number cell", "1e-8", true, nullptr},
    };
    for (const auto& c : cases)
    {
        const std::string cells = std::string(R"([["SeznamM", 2, "Číslo                Místnosti", "1.01"],)") +
                                  R"( ["SeznamM", 2, "NázevM", "Pokoj"], ["SeznamM", 2, "TYP_ZAZNAMU", "2"],)" +
                                  R"( ["SeznamM", 2, "ZtrátaM", "1 500"], ["SeznamM", 2, "ZTRATA_PODL", )" + c.share +
                                  "]]";
        Open(Written(cells));
        ScriptedAnswers::ForgetShown();
        std::string box;
        std::optional<bool> floorOn;
        ScriptedAnswers::OnDialog(IDD_TELESA, [&](CDialog& dialog) {
            box = ShownBox();
            const HeatingTypeSplit& split = static_cast<CTelesa&>(dialog).m_split;
            for (int row = 0; row < int(split.Rows().size()); ++row)
                if (split.Rows()[row].level == HeatingTypeSplit::Room)
                    floorOn = split.NumberIn(row, "ZTRATA_PODL") > 0.0;
            return IDCANCEL;
        });
        Command(ID_SPLIT_LOSSES);
        ASSERT_TRUE(floorOn.has_value()) << c.name << ": the room is in the split";
        EXPECT_EQ(*floorOn, c.floorOn) << c.name;
        ExpectBox(box, c.named, c.name);
    }
}

TEST_F(StoredNumbersTest, ASettingIsReadWholeOrKeepsItsDefault)
{
    ASSERT_TRUE(Start());
    const struct
    {
        const char* name;
        const char* setting;
        const char* text; // as a hand left it in the settings file
        double AppSettings::*field;
        double value;
        const char* named;
    } cases[] = {
        {"a pressure grouped by a blank", "MaxTlakZtrata", "25 000", &AppSettings::MaxTlakZtrata, 25000.0, nullptr},
        {"a pressure with a decimal comma", "MaxTlakZtrata", "25 000,5", &AppSettings::MaxTlakZtrata, 25000.5, nullptr},
        {"a ratio with its unit", "KritPomerCizi", "0,9 x", &AppSettings::KritPomerCizi, 0.95,
         "nastavení „KritPomerCizi“: „0,9 x“"},
        {"a wall margin grouped by a blank", "StenovDoVysky", "2 500", &AppSettings::StenovDoVysky, 2500.0, nullptr},
        {"a wall margin in words", "StenovDoVysky", "2 m", &AppSettings::StenovDoVysky, 2200.0,
         "nastavení „StenovDoVysky“: „2 m“"},
        {"a sill height below 0", "StenovParapet", "-100", &AppSettings::StenovParapet, 900.0,
         "nastavení „StenovParapet“: „-100“ je mimo rozsah 0 až 100000 mm, platí výchozí hodnota 900"},
        {"a wall margin at the end of its range", "StenovDoVysky", "100 000", &AppSettings::StenovDoVysky, 100000.0,
         nullptr},
        {"a return margin with the minus of office documents", "MinDifVratOdTi", "\u22122",
         &AppSettings::MinDifVratOdTi, 0.1,
         "nastavení „MinDifVratOdTi“: „\u22122“ je mimo rozsah 0 až 25 K, platí výchozí hodnota 0,1"},
        {"a return margin of 0", "MinDifVratOdTi", "0", &AppSettings::MinDifVratOdTi, 0.0, nullptr},
        {"the least spread of the wall heating beyond the largest spread", "MinimSigmaSten", "30",
         &AppSettings::MinimSigmaSten, 3.0, "„30“ je mimo rozsah 1 až 25 K"},
        {"a ratio above 1", "KritPomerCizi", "1,5", &AppSettings::KritPomerCizi, 0.95, "„1,5“ je mimo rozsah 0 až 1,"},
        {"a pressure loss grouped by a blank", "MaxTlakZtrata", "30 000", &AppSettings::MaxTlakZtrata, 30000.0,
         nullptr},
        {"a pressure loss beyond its range", "MaxTlakZtrata", "5000000", &AppSettings::MaxTlakZtrata, 0.0,
         "„5000000“ je mimo rozsah 0 až 1000000 Pa"},
        {"a circuit length below its range", "MaxDelkaOkruhu", "0,5", &AppSettings::MaxDelkaOkruhu, 160.0,
         "„0,5“ je mimo rozsah 1 až 1000 m"},
        {"a base spread beyond its range", "ZakladSigma", "30", &AppSettings::ZakladSigma, 5.0,
         "„30“ je mimo rozsah 1 až 25 K"},
        {"a least spread difference below its range", "MinDifSigma", "-1", &AppSettings::MinDifSigma, 3.0,
         "„-1“ je mimo rozsah 0 až 25 K"},
    };
    for (const auto& c : cases)
    {
        // The program writes its settings as it ends: the hand edits them after that.
        Stop();
        Store(c.setting, c.text);
        ScriptedAnswers::ForgetShown();
        Restart({});
        EXPECT_EQ(AppSettings::Get().*c.field, c.value) << c.name;
        ExpectBox(ShownBox(), c.named, c.name);
    }
}

// The least pipe spacing, kept in the settings file as a text, is taken only within its range, as
// from a project's header.
TEST_F(StoredNumbersTest, TheLeastSpacingOfTheSettingsFileIsTakenWithinItsRange)
{
    ASSERT_TRUE(Start());
    const struct
    {
        const char* text; // as a hand left it in the settings file
        double taken;
        const char* named;
    } cases[] = {
        {"0", 0.075, "nastavení „MinimRoztec“: „0“ je mimo rozsah 0,01 až 0,5 m, platí výchozí hodnota 0,075"},
        {"-0,05", 0.075, "nastavení „MinimRoztec“: „-0,05“ je mimo rozsah 0,01 až 0,5 m"},
        {"0,6", 0.075, "nastavení „MinimRoztec“: „0,6“ je mimo rozsah 0,01 až 0,5 m"},
        {"5 cm", 0.075, "nastavení „MinimRoztec“: „5 cm“ není číslo"},
        {"0,05", 0.05, nullptr},
        {"0.01", 0.01, nullptr},
        {"0.5", 0.5, nullptr},
    };
    for (const auto& c : cases)
    {
        Stop();
        Store("MinimRoztec", c.text);
        ScriptedAnswers::ForgetShown();
        Restart({});
        EXPECT_EQ(AppSettings::Get().MinimumSpacing(), c.taken) << c.text;
        ExpectBox(ShownBox(), c.named, c.text);
    }
}

// The rows of a room with one floor circuit in the results sheet ("SeznamM", row 2 and 3): the
// JSON of the room's floor share, and further cells given as JSON.
std::string FloorCircuitCells(const std::string& share, const std::string& cells)
{
    return std::string(R"([["SeznamM", 2, "TYP_ZAZNAMU", 2], ["SeznamM", 2, "Číslo                Místnosti", "101"],)") +
           R"( ["SeznamM", 2, "NázevM", "Pokoj"], ["SeznamM", 2, "TeplotaM", 20], ["SeznamM", 2, "ZtrátaM", 1000],)" +
           R"( ["SeznamM", 2, "ZTRATA_PODL", )" + share + R"(], ["SeznamM", 2, "Plocha", 20],)" +
           R"( ["SeznamM", 3, "TYP_ZAZNAMU", 4], ["SeznamM", 3, "Číslo                Místnosti", "101/A"],)" +
           R"( ["SeznamM", 3, "ZTRATA_PODL", 1000], ["SeznamM", 3, "Pl_Okrajová", 2.5], ["SeznamM", 3, "Pl_Využitá", 12],)" +
           R"( ["SeznamM", 3, "Přívodní teplota", 45], ["SeznamM", 3, "Vratná teplota", 40],)" +
           R"( ["SeznamM", 3, "SIGMA_OKR", 5], ["SeznamM", 3, "Rozteč Trubek", 0.15],)" +
           R"( ["SeznamM", 3, "Hmot_Průtok", 0.01], ["SeznamM", 3, "TlakZtráta", 8500],)" +
           R"( ["SeznamM", 3, "Délka Topení", 64], ["SeznamM", 3, "Délka vlastní", 6.5],)" +
           R"( ["SeznamM", 3, "HustotaTepToku", 58.2], ["SeznamM", 3, "VětaT", "9001-0004"])" +
           (cells.empty() ? "" : ", " + cells) + "]";
}

// A circuit's manifold and throttling as the floor design shows them: whole numbers as the
// sheet shows them, a spreadsheet's noise taken; a fraction is named once as the project opens
// and the circuit stays off the manifolds. Written by python3-xlwt, and recalculated by
// gnumeric and by LibreOffice from formulas.
TEST_F(StoredNumbersTest, TheFloorDesignPutsACircuitOnTheManifoldItsCellShows)
{
    ASSERT_TRUE(Start());
    using Recalculated::Program;
    struct Case
    {
        const char* name;
        std::optional<Program> by; // the spreadsheet program that recalculated the formulas
        const char* manifold;      // the JSON of the cell "Rozdělovač"
        const char* throttling;    // of "Škrcení"
        const char* shownManifold;
        const char* shownThrottling;
        const char* named; // what the box at opening names; null when there is none
    };
    const Case cases[] = {
        {"whole numbers", std::nullopt, "3", "2", "3", "2", nullptr},
        {"whole numbers as texts", std::nullopt, R"("3")", R"("2")", "3", "2", nullptr},
        {"=0.3/0.1 and =0.1*3*10/1.5 by gnumeric", Program::Gnumeric, R"({"formula": "0.3/0.1"})",
         R"({"formula": "0.1*3*10/1.5"})", "3", "2", nullptr},
        {"=0.3/0.1 and =0.1*3*10/1.5 by LibreOffice", Program::LibreOffice, R"({"formula": "0.3/0.1"})",
         R"({"formula": "0.1*3*10/1.5"})", "3", "2", nullptr},
        {"a stored 2.9999999999999996", std::nullopt, "2.9999999999999996", "2", "3", "2", nullptr},
        {"a real fraction", std::nullopt, "2.5", "1.5", "0", "0",
         "list „SeznamM“, řádek 4, sloupec „Rozdělovač“: „2.5“ není celé číslo, počítá se s hodnotou 0"},
        {"a fraction as a text", std::nullopt, R"("2,5")", "2", "0", "2",
         "list „SeznamM“, řádek 4, sloupec „Rozdělovač“: „2,5“ není celé číslo"},
    };
    std::vector<CString> paths;
    for (const Case& c : cases)
        paths.push_back(Written(FloorCircuitCells("1000", std::string(R"(["SeznamM", 3, "Rozdělovač", )") + c.manifold +
                                                  R"(], ["SeznamM", 3, "Škrcení", )" + c.throttling + "]"),
                                std::string("Projekt-") + std::to_string(paths.size()) + ".xls"));
    for (const Program program : {Program::Gnumeric, Program::LibreOffice})
    {
        std::vector<CString> formulas;
        for (std::size_t i = 0; i < std::size(cases); ++i)
            if (cases[i].by == program)
                formulas.push_back(paths[i]);
        const std::vector<CString> recalculated = Recalculated::By(program, formulas);
        for (std::size_t i = 0, next = 0; i < std::size(cases); ++i)
            if (cases[i].by == program)
                paths[i] = next < recalculated.size() ? recalculated[next++] : CString();
    }
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        if (paths[i].IsEmpty())
        {
            ADD_FAILURE() << c.name << ": " << Recalculated::NameOf(*c.by) << " is not installed";
            continue;
        }
        ScriptedAnswers::ForgetShown();
        Open(paths[i]);
        ExpectBox(ShownBox(), c.named, c.name);
        const DesignerRoad::Grid grid = DesignerRoad::ShownFloorDesign(*m_frame);
        ASSERT_EQ(grid.size(), 2u) << c.name << ": the heading and the circuit";
        EXPECT_EQ(grid[1][0], "101/A") << c.name;
        EXPECT_EQ(grid[1][30], c.shownManifold) << c.name << ": the manifold";
        EXPECT_EQ(grid[1][29], c.shownThrottling) << c.name << ": the throttling";
    }
}

// A project holding values the program does not take, in the results and in the sizing sheet: one
// box names them all as it opens; the printed reports name nothing again; the split and the sizing
// dialog, where the user puts them right, name their own sheet's once more the first time they
// open; opening the project again names them all again.
TEST_F(StoredNumbersTest, ARefusalIsNamedAsTheProjectOpensAndWhereItIsPutRight)
{
    ASSERT_TRUE(Start());
    const CString path = Written(
        FloorCircuitCells(R"("1850 W")", R"(["SeznamM", 3, "Rozdělovač", 1],)"
                          R"( ["DimenzSegm", 1, "Pořadí", 1], ["DimenzSegm", 1, "Hladina", 1],)"
                          R"( ["DimenzSegm", 1, "Označení", "kotelna"], ["DimenzSegm", 1, "Hmot_Průtok", "820,5 kg/h"])"));
    const char* const results = "list „SeznamM“, řádek 3, sloupec „ZTRATA_PODL“: „1850 W“ není číslo";
    const char* const sizing = "list „DimenzSegm“, řádek 2, sloupec „Hmot_Průtok“: „820,5 kg/h“ není číslo";
    for (int opening = 0; opening < 2; ++opening)
    {
        ScriptedAnswers::ForgetShown();
        Open(path);
        const std::string opened = ShownBox();
        EXPECT_NE(opened.find(results), std::string::npos) << opened;
        EXPECT_NE(opened.find(sizing), std::string::npos) << opened;
        EXPECT_EQ(opened.find(" | "), std::string::npos) << "one box: " << opened;

        ScriptedAnswers::ForgetShown();
        int printed = 0;
        for (const int report : {2, 3, 5, 6, 7, 8, 9, 10})
            if (ReportAvailability::Instance().Printable()[size_t(report)])
            {
                const std::string pdf = FolderPath(("sestava-" + std::to_string(report) + ".pdf").c_str());
                EXPECT_TRUE(DesignerRoad::PrintReport(*m_frame, report, pdf)) << report;
                EXPECT_GT(ReportPdf::Text(pdf).size(), 0u) << report;
                ++printed;
            }
        EXPECT_GE(printed, 3) << "the floor reports, the manifold bill and the sizing";
        EXPECT_EQ(ShownBox(), "") << "the reports";

        for (int run = 0; run < 2; ++run)
        {
            ScriptedAnswers::ForgetShown();
            ScriptedAnswers::OnDialog(IDD_TELESA, [](CDialog&) { return IDCANCEL; });
            Command(ID_SPLIT_LOSSES);
            const std::string split = ShownBox();
            EXPECT_EQ(split.find(sizing), std::string::npos) << split;
            if (run == 0)
                EXPECT_NE(split.find(results), std::string::npos) << "the split: " << split;
            else
                EXPECT_EQ(split, "") << "the split once more";

            std::string box;
            ScriptedAnswers::ForgetShown();
            ShownFlow(box);
            EXPECT_EQ(box.find(results), std::string::npos) << box;
            if (run == 0)
                EXPECT_NE(box.find(sizing), std::string::npos) << "the sizing: " << box;
            else
                EXPECT_EQ(box, "") << "the sizing once more";
        }
        AppSettings::Get().Modified.fill(0);
    }
}
} // namespace
