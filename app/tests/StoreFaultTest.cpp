// Every store that replaces a sheet of the project, run through the program's commands on an
// opened project, with the faults a designer's machine meets: a disk that refuses the write (a
// file-size limit), a value longer than a workbook cell, and the program killed half-way. The
// working copy then holds the old sheet or the new one, never an empty one; a failure is shown
// and its dialog stays open. Workbooks are read back with python3-xlrd.

#include "MekrFixture.h"

#include "../../hydraulics/tests/HydraulicsFixtures.h"
#include "app/CMekrDoc.h"
#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "common/ProjectFiles.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/dialogs/CBilanceMatPodlah.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/CNavrhStenovky.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "floorwall/dialogs/WallDesignIds.h"
#include "heatloss/dialogs/CDataGridDialog.h"
#include "heatloss/dialogs/CVysledky.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "hydraulics/CDimenzUsek.h"
#include "hydraulics/dialogs/CTelesa.h"
#include "hydraulics/dialogs/HydraulicsResource.h"
#include "hydraulics/ui/CDimenzRozvodu.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/core/FileOps.h"
#include "platform/dao/tests/DebianPython.h"
#include "platform/ui/CListCtrl.h"
#include "testing/AnotherUser.h"
#include "testing/FileSizeLimit.h"
#include "testing/KilledSave.h"
#include "testing/PlantedFiles.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kInputGridDialog = 249; // the heat-loss input table
const char* const kNumber = "Číslo                Místnosti";

// A text longer than a workbook cell holds (32,767 characters).
CString TooLongText()
{
    return CString(std::string(40000, 'x'));
}

// What the store's dialog meets when its store button is pressed.
enum class Fault
{
    None,
    FullAtFirstWrite,
    FullAtLastWrite,
    TooLongValue
};

class StoreFaultTest;

// One store as the user reaches it: the command, the dialog that stores, the press that
// stores, and where a value too long for a cell would come from.
struct StoreCase
{
    const char* name;
    // Runs the command; at the dialog that stores calls atDialog, then closes what is open.
    void (*run)(StoreFaultTest& test, const std::function<void(CDialog&)>& atDialog);
    void (*press)(CDialog& dialog);
    void (*poison)(CDialog& dialog);
    // The dialog ends when its store succeeded (the floor design's "Uložení dat" does not).
    bool closesWhenStored;
};

class StoreFaultTest : public MekrFixture
{
public:
    void SendCommand(UINT id) { Command(id); }
    CMekrDoc& Document() const { return *dynamic_cast<CMekrDoc*>(m_frame->GetActiveDocument()); }
    // The store pressed in its dialog after limit(); true when it was refused and the dialog stayed open.
    bool StoreUnder(const StoreCase& c, const std::function<void()>& limit)
    {
        bool open = false;
        c.run(*this, [&](CDialog& d) {
            limit();
            c.press(d);
            open = d.GetModalResult() == -1;
        });
        return open;
    }
    // The error boxes shown since the test last forgot what was shown.
    static std::vector<CString> Errors()
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            if (box.caption == "kalvenrod - chyba")
                texts.push_back(box.text);
        return texts;
    }

protected:
    CString m_project;    // the project file
    CString m_working;    // its working copy
    QTemporaryDir m_keep; // states of the working copy kept by the test

    void SetUp() override
    {
        MekrFixture::SetUp();
        QDir(m_folder.path()).mkpath("akce");
        ASSERT_TRUE(Start());
        UseTestSettings();
        MakeProject();
        OpenProject();
        ASSERT_EQ(AppSettings::Get().CurrentProjectPath(), m_working);
        ScriptedAnswers::Reset();
    }
    // The catalogues beside the test program and the settings of a designer at work.
    static void UseTestSettings()
    {
        AppSettings& settings = AppSettings::Get();
        settings.PathList = KALVENROD_BIN_DIR;
        settings.PathData = KALVENROD_BIN_DIR;
        settings.MinimRoztec = "0.075";
        settings.KodTopTrub = "9001-0004";
        settings.StartFloorWithSettings = 0;
    }
    void TearDown() override
    {
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::Reset();
        MekrFixture::TearDown();
    }

    // The project as the earlier steps left it: the header, rooms with walls and windows, the
    // heating design with radiators and floor and wall circuits, a distribution of three
    // sections and both bills.
    void MakeProject()
    {
        m_project = CString(FolderPath("akce") + "/Dům.kzn");
        m_working = CString(FolderPath("akce") + "/Dům.XLS");
        ASSERT_TRUE(QFile::copy(KALVENROD_BIN_DIR "/MekrOrig.xls", QString::fromStdString(m_project.str())));
        QFile::setPermissions(QString::fromStdString(m_project.str()), QFile::ReadOwner | QFile::WriteOwner);
        const std::pair<const char*, const char*> header[] = {
            {"Název zakázky", "Rodinný dům Novák"}, {"Zakázkové číslo", "Z-17"},  {"Venkovní teplota", "-15"},
            {"ChČ budovy", "6"},                    {"Typ budovy", "1"},         {"Teplotní spád", "45.0#40.0"},
            {"SIGMA_STENOVKY", "50.0#42.0"}};
        for (const auto& [column, value] : header)
            WriteHeaderCell(m_project, column, value);
        AppendRows(m_project, "SeznamV$",
                   {{{kNumber, "1.01"}, {"NázevM", "Obývací pokoj"}, {"TeplotaM", "20"}, {"Délka", "5000"},
                     {"Šířka", "4000"}, {"Výška", "2600"}, {"Počet Otvorů", "1"}, {"Výměna vzduchu", "5"},
                     {"Světová strana", "J"}},
                    {{"NázevM", "SO "}, {"Šířka", "5000"}, {"Výška", "2600"}, {"Rozdíl teplot", "35"},
                     {"souč_K", "0.3"}, {"délka spáry", "1"}},
                    {{"NázevM", "OJ "}, {"Šířka", "1500"}, {"Výška", "1500"}, {"Počet Otvorů", "2"},
                     {"souč_K", "1.2"}, {"souč_I", "1.4"}, {"délka spáry", "6000"}},
                    {{kNumber, "1.02"}, {"NázevM", "Koupelna"}, {"TeplotaM", "24"}, {"Délka", "3000"},
                     {"Šířka", "2000"}, {"Výška", "2600"}, {"Počet Otvorů", "1"}, {"Výměna vzduchu", "10"},
                     {"Světová strana", "S"}},
                    {{"NázevM", "SO "}, {"Šířka", "3000"}, {"Výška", "2600"}, {"Rozdíl teplot", "39"},
                     {"souč_K", "0.3"}, {"délka spáry", "1"}}});
        std::vector<RowCells> design = ProjectRows();
        design.pop_back(); // the row without a kind
        design[3].push_back({"TlakZtráta", "8500"});
        for (int circuit : {3, 4, 5, 7})
            design[circuit].push_back({"Rozdělovač", "1"});
        AppendRows(m_project, "SeznamM$", design);
        AppendRows(m_project, "DimenzSegm$",
                   {{{"Pořadí", "1"}, {"Hladina", "1"}, {"Označení", "kotel"}, {"Hmot_Průtok", "300.000"},
                     {"Délka trubky", "4.0"}},
                    {{"Pořadí", "2"}, {"Hladina", "2"}, {"Označení", "přízemí"}, {"Hmot_Průtok", "180.000"},
                     {"Délka trubky", "12.5"}},
                    {{"Pořadí", "3"}, {"Hladina", "2"}, {"Označení", "patro"}, {"Hmot_Průtok", "120.000"},
                     {"Délka trubky", "9.0"}}});
        for (const char* bill : {"MateriPodlah$", "MateriStenov$"})
            AppendRows(m_project, bill,
                       {{{"Pořadí", "001"}, {"Kód položky", "9001-0004"}, {"Název", "trubka"}, {"Množství", "120"},
                         {"Mj", "m"}},
                        {{"Pořadí", "002"}, {"Kód položky", "9001-0101"}, {"Název", "rozdělovač"},
                         {"Množství", "1"}, {"Mj", "ks"}}});
    }

    void OpenProject()
    {
        ScriptedAnswers::AnswerCommonDialog(IDOK, m_project);
        Command(ID_FILE_OPEN);
    }

    // Every sheet of a workbook as xlrd reads it, one line a row; "?" when it does not read.
    static std::vector<std::string> Dumps(const std::vector<CString>& workbooks)
    {
        QStringList paths;
        for (const CString& workbook : workbooks)
            paths << QString::fromStdString(workbook.str());
        const std::string out = RunPython(R"(
import sys, xlrd
for path in sys.argv[1:]:
    try:
        book = xlrd.open_workbook(path)
        for sheet in book.sheets():
            print("[" + sheet.name + "]")
            for r in range(sheet.nrows):
                print("\t".join(repr(v) for v in sheet.row_values(r)))
    except Exception as e:
        print("?", e)
    print("=====")
)",
                                          paths);
        std::vector<std::string> dumps;
        std::string::size_type start = 0;
        for (auto end = out.find("=====\n"); end != std::string::npos; end = out.find("=====\n", start))
        {
            dumps.push_back(out.substr(start, end - start));
            start = end + 6;
        }
        return dumps;
    }
    static std::string Dump(const CString& workbook) { return Dumps({workbook}).at(0); }
    // The rows of one sheet in a dump.
    static std::string SheetOf(const std::string& dump, const char* sheet)
    {
        const std::string head = std::string("[") + sheet + "]\n";
        const auto start = dump.find(head);
        if (start == std::string::npos)
            return "<no sheet>";
        const auto end = dump.find("\n[", start + head.size());
        return dump.substr(start + head.size(), end == std::string::npos ? std::string::npos : end + 1 - start - head.size());
    }

    CString Scratch() const { return CString(FolderPath("akce") + "/Dům$.xls"); }
    CString Kept(const char* name) const { return CString(m_keep.filePath(name).toStdString()); }
    static void CopyOver(const CString& from, const CString& to)
    {
        QFile::remove(QString::fromStdString(to.str()));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(from.str()), QString::fromStdString(to.str())));
    }
    static qint64 SizeOf(const CString& path) { return QFileInfo(QString::fromStdString(path.str())).size(); }
    static QByteArray Bytes(const CString& path)
    {
        QFile file(QString::fromStdString(path.str()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The working copy as the test kept it, nothing beside it.
    void RestoreWorkingCopy(const char* kept)
    {
        CopyOver(Kept(kept), m_working);
        QFile::remove(QString::fromStdString(Scratch().str()));
        AppSettings::Get().Modified.fill(0);
    }

    // The store pressed in its dialog with the fault; true when the dialog was still open after.
    bool Store(const StoreCase& c, Fault fault, rlim_t lastWriteLimit = 0)
    {
        bool reached = false, open = false;
        c.run(*this, [&](CDialog& d) {
            reached = true;
            if (fault == Fault::TooLongValue)
                c.poison(d);
            if (fault == Fault::FullAtFirstWrite || fault == Fault::FullAtLastWrite)
            {
                FileSizeLimit limit(fault == Fault::FullAtFirstWrite ? 1024 : lastWriteLimit);
                c.press(d);
            }
            else
                c.press(d);
            open = d.GetModalResult() == -1;
        });
        EXPECT_TRUE(reached) << c.name;
        return open;
    }

    // The store pressed in a child process that is killed after the delay (never when the
    // delay is negative); the time the child ran. The dialog itself stays as it was.
    static std::chrono::microseconds StoreInAChild(const StoreCase& c, CDialog& d, std::chrono::microseconds delay)
    {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0)
        {
            c.press(d);
            ::_exit(0);
        }
        EXPECT_GT(child, 0);
        // A store left to end gets a minute.
        const auto deadline = start + (delay.count() >= 0 ? delay : std::chrono::microseconds(60'000'000));
        int status = 0;
        while (child > 0 && ::waitpid(child, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() >= deadline)
            {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                EXPECT_GE(delay.count(), 0) << "the store did not end";
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }
};

// ---- the stores, as the user reaches them ------------------------------------------------

// A dialog of the command: atDialog at its start, then it ends as the test leaves it.
void AtDialog(UINT dialog, const std::function<void(CDialog&)>& atDialog)
{
    ScriptedAnswers::OnDialog(dialog, [atDialog](CDialog& d) {
        atDialog(d);
        return IDCANCEL;
    });
}

void Click(CDialog& d, int id)
{
    UiTest::Click(d.GetDlgItem(id));
}

void PressOk(CDialog& d)
{
    Click(d, IDOK);
}

const StoreCase kInput = {
    "vstupní data (SeznamV)",
    [](StoreFaultTest& t, const std::function<void(CDialog&)>& atDialog) {
        AtDialog(kInputGridDialog, atDialog);
        t.SendCommand(ID_INPUT_DATA);
    },
    PressOk,
    [](CDialog& d) { static_cast<CDataGridDialog&>(d).m_Grid.SetItemText(2, 2, TooLongText()); },
    true};

const StoreCase kResults = {
    "výsledky, Uložit (SeznamM)",
    [](StoreFaultTest& t, const std::function<void(CDialog&)>& atDialog) {
        AtDialog(IDD_VYSLEDKY, atDialog);
        t.SendCommand(ID_HEAT_LOSS);
    },
    [](CDialog& d) {
        ScriptedAnswers::AnswerBox(IDYES); // the sheet holds a design: overwrite it
        Click(d, IDC_RESULTS_SAVE);
    },
    [](CDialog& d) { static_cast<CVysledky&>(d).List().SetItemText(0, 2, TooLongText()); },
    true};

const StoreCase kSplit = {
    "dělení ztrát (SeznamM, Teplotní spád)",
    [](StoreFaultTest& t, const std::function<void(CDialog&)>& atDialog) {
        AtDialog(IDD_TELESA, atDialog);
        t.SendCommand(ID_SPLIT_LOSSES);
    },
    PressOk,
    [](CDialog& d) { static_cast<CTelesa&>(d).m_split.SetText(1, "NázevM", TooLongText()); },
    true};

const StoreCase kFloor = {
    "podlahové vytápění, Uložení dat (SeznamM)",
    [](StoreFaultTest& t, const std::function<void(CDialog&)>& atDialog) {
        AtDialog(IDD_NAVRH_PODLAHOVKY, atDialog);
        t.SendCommand(ID_FLOOR_DESIGN);
    },
    [](CDialog& d) { Click(d, IDC_NP_SAVE); },
    [](CDialog& d) { static_cast<CNavrhPodlahovky&>(d).m_design.m_rooms.at(0)->m_strName = TooLongText(); },
    false};

const StoreCase kWall = {
    "stěnové vytápění (SeznamM, SIGMA_STENOVKY)",
    [](StoreFaultTest& t, const std::function<void(CDialog&)>& atDialog) {
        AtDialog(IDD_NAVRH_STENOVKY, atDialog);
        t.SendCommand(ID_WALL_DESIGN);
    },
    [](CDialog& d) { Click(d, IDC_WALL_DESIGN_OK); },
    [](CDialog& d) { static_cast<CNavrhStenovky&>(d).m_rooms.at(0)->m_strName = TooLongText(); },
    true};

// The bill of a design: its "Materiál" pressed in the design dialog.
void RunBill(StoreFaultTest& t, UINT command, UINT design, int materials, const std::function<void(CDialog&)>& atDialog)
{
    ScriptedAnswers::OnDialog(design, [materials, atDialog](CDialog& d) {
        // The floor bill asks for the manifold equipment first.
        ScriptedAnswers::OnDialog(IDD_DOTAZ_VYBAVENI, [](CDialog& equipment) {
            Click(equipment, IDC_DV_OK);
            return IDCANCEL;
        });
        AtDialog(IDD_BILANCE_MAT, atDialog);
        Click(d, materials);
        return IDCANCEL;
    });
    t.SendCommand(command);
}

void PoisonBill(CDialog& d)
{
    static_cast<CBilanceMatPodlah&>(d).m_grid.SetItemText(1, CBilanceMatPodlah::ColNazev, TooLongText());
}

const StoreCase kWallBill = {
    "bilance stěnového vytápění (MateriStenov)",
    [](StoreFaultTest& t, const std::function<void(CDialog&)>& atDialog) {
        RunBill(t, ID_WALL_DESIGN, IDD_NAVRH_STENOVKY, IDC_WALL_MATERIAL, atDialog);
    },
    PressOk, PoisonBill, true};

const StoreCase kFloorBill = {
    "bilance podlahového vytápění (MateriPodlah)",
    [](StoreFaultTest& t, const std::function<void(CDialog&)>& atDialog) {
        RunBill(t, ID_FLOOR_DESIGN, IDD_NAVRH_PODLAHOVKY, IDC_NP_MATERIALS, atDialog);
    },
    PressOk, PoisonBill, true};

const StoreCase kSizing = {
    "dimenzování rozvodů (DimenzSegm)",
    [](StoreFaultTest& t, const std::function<void(CDialog&)>& atDialog) {
        AtDialog(IDD_DIMENZ_ROZVODU, atDialog);
        t.SendCommand(ID_DISTRIBUTION_SIZING);
    },
    PressOk,
    [](CDialog& d) { static_cast<CDimenzRozvodu&>(d).FirstRoot()->m_strDesignation = TooLongText(); },
    true};

const StoreCase* const kStores[] = {&kInput, &kResults, &kSplit, &kFloor, &kFloorBill, &kWall, &kWallBill, &kSizing};

// ---- the faults ---------------------------------------------------------------------------

// A store that fails on the way (the disk refuses its first or its last write, or a value is
// longer than a cell) shows its failure, keeps its dialog open and leaves the working copy
// exactly as it was; the same store without the fault puts the new sheet in place.
TEST_F(StoreFaultTest, AFailedStoreKeepsTheOldSheetAndTheDialogOpen)
{
    CopyOver(m_working, Kept("old.xls"));
    const std::string old = Dump(m_working);
    const struct
    {
        Fault fault;
        const char* name;
    } faults[] = {{Fault::FullAtFirstWrite, "disk full at the first write"},
                  {Fault::FullAtLastWrite, "disk full at the last write"},
                  {Fault::TooLongValue, "a value longer than a cell"}};
    for (const StoreCase* store : kStores)
    {
        SCOPED_TRACE(store->name);
        RestoreWorkingCopy("old.xls");
        ScriptedAnswers::ForgetShown();
        const bool openAfterStore = Store(*store, Fault::None);
        EXPECT_EQ(openAfterStore, !store->closesWhenStored);
        EXPECT_EQ(Errors(), std::vector<CString>{});
        // The store changed the project: closing asks about it.
        EXPECT_TRUE(Document().IsModified());
        const rlim_t lastWrite = rlim_t(SizeOf(m_working) - 1);
        EXPECT_FALSE(FileOps::Exists(Scratch().str().c_str()));
        for (const auto& f : faults)
        {
            SCOPED_TRACE(f.name);
            RestoreWorkingCopy("old.xls");
            const QByteArray before = Bytes(m_working);
            ScriptedAnswers::ForgetShown();
            EXPECT_TRUE(Store(*store, f.fault, lastWrite));
            const std::vector<CString> errors = Errors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_GT(errors[0].Find(" se nepodařilo uložit do souboru " + m_working + ". Projekt zůstává takový"), 0)
                << errors[0].Left(300).GetString();
            EXPECT_TRUE(Bytes(m_working) == before);
            EXPECT_EQ(Dump(m_working), old);
            EXPECT_FALSE(FileOps::Exists(Scratch().str().c_str()));
        }
    }
}

// A store killed at many points on its way leaves the working copy with the old sheet or the
// new one, never an empty one. The next run opens the project again: "No" to the question
// about the working copy left behind keeps it aside (it too holds the old sheet or the new) and
// works in a fresh copy of the project file, and the scratch workbook the killed store left
// goes at the next store without a question.
TEST_F(StoreFaultTest, AStoreKilledHalfWayLeavesTheOldSheetOrTheNew)
{
    constexpr int kKills = 12;
    CopyOver(m_working, Kept("old.xls"));
    const CString keptAside = CString(FolderPath("akce") + "/Dům (1).XLS");
    for (const StoreCase* store : kStores)
    {
        SCOPED_TRACE(store->name);
        // One store left to end, then one killed at each point of its way, every one from the
        // old working copy.
        std::vector<CString> states = {Kept("old.xls"), Kept("new.xls")};
        bool scratchLeft = false;
        std::chrono::microseconds whole{};
        store->run(*this, [&](CDialog& d) {
            RestoreWorkingCopy("old.xls");
            whole = StoreInAChild(*store, d, std::chrono::microseconds(-1));
            CopyOver(m_working, Kept("new.xls"));
            for (int k = 0; k < kKills; ++k)
            {
                RestoreWorkingCopy("old.xls");
                StoreInAChild(*store, d, whole * (2 * k + 1) / (2 * kKills));
                states.push_back(Kept(("zabito-" + std::to_string(k) + ".xls").c_str()));
                CopyOver(m_working, states.back());
                if (!scratchLeft && FileOps::Exists(Scratch().str().c_str()))
                {
                    scratchLeft = true;
                    CopyOver(m_working, Kept("pad.xls"));
                    CopyOver(Scratch(), Kept("pad$.xls"));
                }
            }
            RestoreWorkingCopy("old.xls");
        });
        const std::vector<std::string> dumps = Dumps(states);
        ASSERT_EQ(dumps.size(), states.size());
        EXPECT_NE(SheetOf(dumps[1], "DataAkce"), "<no sheet>");
        for (size_t i = 2; i < dumps.size(); ++i)
            EXPECT_TRUE(dumps[i] == dumps[0] || dumps[i] == dumps[1]) << "killed at " << (i - 2) << " of " << kKills
                                                                      << ":\n" << dumps[i];

        // The next run, after a crash that left the scratch workbook (else the last kill's).
        if (scratchLeft)
        {
            CopyOver(Kept("pad.xls"), m_working);
            CopyOver(Kept("pad$.xls"), Scratch());
        }
        const std::string crashed = Dump(m_working);
        ProjectFiles::Forget(m_working);
        AppSettings::Get().Modified.fill(0);
        ScriptedAnswers::Reset();
        ScriptedAnswers::AnswerBox(IDNO);
        OpenProject();
        const std::vector<MessageBoxRequest>& boxes = ScriptedAnswers::ShownBoxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0].text, "Soubor " + m_working + " už existuje (může obsahovat neuloženou práci). Přepsat?");
        EXPECT_EQ(Dump(keptAside), crashed);
        EXPECT_TRUE(crashed == dumps[0] || crashed == dumps[1]);
        EXPECT_TRUE(Bytes(m_working) == Bytes(m_project));
        EXPECT_EQ(AppSettings::Get().CurrentProjectPath(), m_working);
        ScriptedAnswers::ForgetShown();
        Store(*store, Fault::None);
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            EXPECT_EQ(box.text.Find("Přepsat?"), -1) << box.text.GetString();
        EXPECT_EQ(Errors(), std::vector<CString>{});
        EXPECT_FALSE(FileOps::Exists(Scratch().str().c_str()));
        QFile::remove(QString::fromStdString(keptAside.str()));
    }
}

// Under a file-size limit (the process's own, not one the test makes harmless) a store, Save and
// Save As fail like on a full disk: the program goes on, says why, keeps the store's dialog open
// and the project unsaved. Each runs in a child process that the limit's signal would end.
TEST_F(StoreFaultTest, AFileSizeLimitEndsNeitherAStoreNorASave)
{
    const CString copy = CString(FolderPath("akce") + "/Kopie.kzn");
    const struct
    {
        const char* name;
        // Runs under the limit; whether the program reported the failure and kept the work.
        std::function<bool(StoreFaultTest& t, const std::function<void()>& limit)> run;
    } cases[] = {
        {kResults.name, [](StoreFaultTest& t, const std::function<void()>& limit) { return t.StoreUnder(kResults, limit); }},
        {kFloor.name, [](StoreFaultTest& t, const std::function<void()>& limit) { return t.StoreUnder(kFloor, limit); }},
        {"Uložit",
         [](StoreFaultTest& t, const std::function<void()>& limit)
         {
             limit();
             t.SendCommand(ID_FILE_SAVE);
             return t.Document().IsModified();
         }},
        {"Uložit jako",
         [&copy](StoreFaultTest& t, const std::function<void()>& limit)
         {
             limit();
             ScriptedAnswers::AnswerCommonDialog(IDOK, copy);
             t.SendCommand(ID_FILE_SAVE_AS);
             return t.Document().IsModified() && !FileOps::Exists(copy);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AppSettings::Get().Modified[AppSettings::General] = 1;
        const QByteArray project = Bytes(m_project), working = Bytes(m_working);
        const pid_t child = ::fork();
        if (child == 0)
        {
            ScriptedAnswers::ForgetShown();
            const auto limit = []
            {
                rlimit small{};
                ::getrlimit(RLIMIT_FSIZE, &small);
                small.rlim_cur = 1024;
                ::setrlimit(RLIMIT_FSIZE, &small);
            };
            const bool kept = c.run(*this, limit);
            const std::vector<CString> errors = Errors();
            const bool told = errors.size() == 1 && errors[0].Find("disk je plný") != -1;
            if (!kept || !told)
                std::fprintf(stderr, "kept %d, messages %zu: %s\n", kept, errors.size(),
                             errors.empty() ? "" : errors[0].GetString());
            ::_exit(kept && told ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(Bytes(m_project) == project);
        EXPECT_TRUE(Bytes(m_working) == working);
    }
}

// Stores and Save remove only the temporary files they made: the user's hidden files beside
// the project and its working copy, named like temporaries, stay.
TEST_F(StoreFaultTest, StoresAndSaveLeaveTheUsersHiddenFilesBesideTheProject)
{
    const CString hidden[] = {CString(FolderPath("akce") + "/.Dům.kzn.zaloha"),
                              CString(FolderPath("akce") + "/.Dům.XLS.backup")};
    for (const CString& path : hidden)
    {
        QFile file(QString::fromStdString(path.str()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("uživatelův soubor");
    }
    for (const StoreCase* store : {&kResults, &kFloor})
        Store(*store, Fault::None);
    SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(Errors(), std::vector<CString>{});
    EXPECT_FALSE(Document().IsModified());
    for (const CString& path : hidden)
        EXPECT_EQ(Bytes(path), QByteArray("uživatelův soubor")) << path.str();
}

// The names in a folder that begin with prefix.
std::vector<std::string> NamesIn(const QString& folder, const char* prefix)
{
    std::vector<std::string> names;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.startsWith(QString::fromUtf8(prefix)))
            names.push_back(name.toStdString());
    return names;
}

// A store killed while it wrote its scratch workbook leaves the workbook's temporary in the
// program's private scratch folder, where no later store looks (each store makes a new one).
// The program's next start removes it, with its folder and the record's entry of it; the
// working copy is as the killed store found it.
TEST_F(StoreFaultTest, WhatAKilledStoreLeftInItsScratchFolderGoesAtTheNextStart)
{
    QTemporaryDir runtime, state;
    const ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData());
    const ScopedEnvironment stateVariable("XDG_STATE_HOME", state.path().toUtf8().constData());
    const CString record = CString(state.path().toStdString() + "/kalvenrod/temporaries");
    const std::string scratchFolders = runtime.path().toStdString() + "/scratch-";
    const QByteArray before = Bytes(m_working);
    std::string left;
    kSplit.run(*this, [&](CDialog& d) {
        left = KilledSave::StoppedAt(
            FileOps::SaveStep::Written, [&] { kSplit.press(d); }, nullptr,
            [&](const char* temporary) { return std::string(temporary).rfind(scratchFolders, 0) == 0; });
    });
    ASSERT_FALSE(left.empty()) << "the store did not write its scratch workbook";
    EXPECT_TRUE(FileOps::Exists(left.c_str()));
    EXPECT_EQ(NamesIn(runtime.path(), "scratch-").size(), 1u);
    EXPECT_TRUE(Bytes(record).contains(QByteArray::fromStdString(left)));
    EXPECT_TRUE(Bytes(m_working) == before);

    AppSettings::Get().Modified.fill(0);
    Restart({});
    EXPECT_FALSE(FileOps::Exists(left.c_str()));
    EXPECT_EQ(NamesIn(runtime.path(), "scratch-"), std::vector<std::string>{});
    EXPECT_FALSE(Bytes(record).contains(QByteArray::fromStdString(left)));
}

// The gradient set in the heating-type split is the project's from then on: its OK writes it
// into the project header, and the floor design opened next starts from its flow with the
// floor's own spread.
TEST_F(StoreFaultTest, TheSplitsGradientHoldsForTheFloorDesign)
{
    const auto leave = [](CDialog& d, int field, const char* text, int next) {
        d.GetDlgItem(field)->SetFocus();
        d.SetDlgItemText(field, text);
        d.GetDlgItem(next)->SetFocus();
    };
    ScriptedAnswers::OnDialog(IDD_TELESA, [&](CDialog& d) {
        ScriptedAnswers::OnDialog(IDD_TOPNE_MEDIUM, [&](CDialog& medium) {
            leave(medium, IDC_INLET, "60", IDC_OUTLET);
            leave(medium, IDC_OUTLET, "48", IDC_INLET);
            Click(medium, IDOK);
            return IDCANCEL;
        });
        Click(d, IDC_GRADIENT);
        Click(d, IDOK);
        return IDCANCEL;
    });
    SendCommand(ID_SPLIT_LOSSES);
    EXPECT_EQ(Errors(), std::vector<CString>{});
    EXPECT_EQ(HeaderCell(m_working, "Teplotní spád"), "60.0#48.0");
    EXPECT_TRUE(AppSettings::Get().Modified[AppSettings::General]);

    double flow = 0.0, ret = 0.0;
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [&](CDialog&) {
        flow = AppSettings::Get().DesignFlowTemperature;
        ret = AppSettings::Get().DesignReturnTemperature;
        return IDCANCEL;
    });
    SendCommand(ID_FLOOR_DESIGN);
    EXPECT_EQ(flow, 60.0);
    EXPECT_EQ(ret, 60.0 - AppSettings::Get().ZakladSigma);
}
} // namespace

// ---- another user beside the project ----------------------------------------------------

namespace
{
struct stat StatOf(const std::string& path)
{
    struct stat st{};
    ::lstat(path.c_str(), &st);
    return st;
}

class SharedProjectFolderTest : public StoreFaultTest
{
protected:
    void SetUp() override
    {
        StoreFaultTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user needs root";
        // The project lies in a folder that another user may write too.
        ASSERT_EQ(::chmod(m_folder.path().toUtf8().constData(), 0755), 0);
        ASSERT_EQ(::chmod(FolderPath("akce").c_str(), 0777), 0);
        QDir(m_folder.path()).mkpath("jinde");
        m_elsewhere = FolderPath("jinde") + "/Jiný.XLS";
        CopyOver(m_working, CString(m_elsewhere));
        ASSERT_EQ(::chmod(m_elsewhere.c_str(), 0600), 0);
        m_elsewhereBytes = PlantedFiles::Bytes(m_elsewhere);
    }
    // The designer's file elsewhere is as it was: content and mode.
    void ExpectElsewhereUntouched() const
    {
        EXPECT_TRUE(PlantedFiles::Bytes(m_elsewhere) == m_elsewhereBytes);
        EXPECT_EQ(StatOf(m_elsewhere).st_mode & 07777, 0600u);
    }
    std::string m_elsewhere;      // another project's working copy, private to the designer
    std::string m_elsewhereBytes;
};
} // namespace

// A store builds its scratch workbook in the program's private folder: whatever lies at the name
// "Dům$.xls" beside the project (the user's own file, folder or copy of the project, another
// user's file, another user's link to the designer's other project) stays as it was, nobody is
// asked, the other project is not written, and the store puts its sheet into the working copy.
TEST_F(SharedProjectFolderTest, AStoreTouchesNothingAtTheScratchNameBesideTheProject)
{
    const std::string scratch = Scratch().str();
    std::vector<std::tuple<std::string, const StoreCase*, std::function<bool()>>> cases;
    for (const PlantedFiles::Case& c : PlantedFiles::kCases)
        cases.emplace_back(c.what, &kInput, [&, c] { return PlantedFiles::Plant(c, scratch, m_elsewhere); });
    cases.emplace_back("the user's own copy of the project", &kInput,
                       [&] { return QFile::copy(QString::fromStdString(m_working.str()), QString::fromStdString(scratch)); });
    const PlantedFiles::Case link = PlantedFiles::kCases[3];
    for (const StoreCase* store : kStores)
        cases.emplace_back(link.what, store, [&, link] { return PlantedFiles::Plant(link, scratch, m_elsewhere); });
    CopyOver(m_working, Kept("start.xls"));
    for (const auto& [what, store, plant] : cases)
    {
        SCOPED_TRACE(what + ", " + store->name);
        RestoreWorkingCopy("start.xls");
        std::filesystem::remove_all(scratch);
        ASSERT_TRUE(plant());
        const std::string before = PlantedFiles::At(scratch);
        const ino_t working = StatOf(m_working.str()).st_ino;
        ScriptedAnswers::ForgetShown();
        EXPECT_EQ(Store(*store, Fault::None), !store->closesWhenStored);
        EXPECT_EQ(Errors(), std::vector<CString>{});
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            EXPECT_EQ(box.text.Find("Přepsat?"), -1) << box.text.GetString();
        EXPECT_EQ(PlantedFiles::At(scratch), before);
        ExpectElsewhereUntouched();
        EXPECT_FALSE(FileOps::IdentityOfName(m_working).link);
        EXPECT_NE(StatOf(m_working.str()).st_ino, working); // the store put its sheet
        AppSettings::Get().Modified.fill(0);
    }
}

// Every store, Save and Save As give the workbook they write the mode and owner of the one they
// replace: the working copy, the project file and the file saved over, each readable by its
// owner (another user) alone.
TEST_F(SharedProjectFolderTest, StoresSaveAndSaveAsKeepTheModeAndOwner)
{
    const CString copy = CString(FolderPath("akce") + "/Kopie.kzn");
    CopyOver(m_project, copy);
    const auto give = [](const CString& path, mode_t mode)
    {
        ASSERT_EQ(::chown(path.GetString(), AnotherUser::kUser, AnotherUser::kGroup), 0);
        ASSERT_EQ(::chmod(path.GetString(), mode), 0);
    };
    std::vector<std::tuple<std::string, CString, std::function<void()>>> cases;
    for (const StoreCase* store : kStores)
        cases.emplace_back(store->name, m_working, [this, store] { Store(*store, Fault::None); });
    cases.emplace_back("Uložit", m_project, [this] { SendCommand(ID_FILE_SAVE); });
    cases.emplace_back("Uložit jako, over another file", copy,
                       [this, copy]
                       {
                           ScriptedAnswers::AnswerCommonDialog(IDOK, copy);
                           SendCommand(ID_FILE_SAVE_AS);
                       });
    CopyOver(m_working, Kept("start.xls"));
    for (const auto& [what, file, act] : cases)
    {
        SCOPED_TRACE(what);
        RestoreWorkingCopy("start.xls");
        give(file, 0640);
        const struct stat before = StatOf(file.str());
        ScriptedAnswers::ForgetShown();
        act();
        EXPECT_EQ(Errors(), std::vector<CString>{});
        const struct stat after = StatOf(file.str());
        EXPECT_NE(after.st_ino, before.st_ino); // written anew
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(after.st_uid, AnotherUser::kUser);
        EXPECT_EQ(after.st_gid, AnotherUser::kGroup);
        AppSettings::Get().Modified.fill(0);
    }
}

// Another user renames the project file or its working copy away and puts a link to the
// designer's private file (or a file of their own) in its place: Save, and a store followed by
// Save, write nothing there and say that the file is no longer the one opened.
TEST_F(SharedProjectFolderTest, SaveAndStoresRefuseANameThatIsNoLongerTheFileOpened)
{
    const std::string theirs = FolderPath("akce") + "/cizí.kzn";
    const struct
    {
        const char* what;
        CString name;   // swapped
        bool link;      // for a link to the designer's file, else for the other user's file
        bool storeFirst;
    } cases[] = {
        {"Save, the project file a link", m_project, true, false},
        {"Save, the project file another user's file", m_project, false, false},
        {"a store and Save, the project file a link", m_project, true, true},
        {"a store and Save, the working copy a link", m_working, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string name = c.name.str();
        ASSERT_TRUE(AnotherUser::Run(
            [&]
            {
                if (!c.link && !(std::ofstream(theirs) << "cizí"))
                    return false;
                return ::rename(name.c_str(), (name + ".pryč").c_str()) == 0 &&
                       (c.link ? ::symlink(m_elsewhere.c_str(), name.c_str()) == 0
                               : ::rename(theirs.c_str(), name.c_str()) == 0);
            }));
        const std::string swapped = PlantedFiles::At(name);
        const CString refusal = "Soubor " + c.name +
                                " už není ten, který program otevřel: mezitím ho nahradil jiný soubor nebo odkaz. "
                                "Nic se do něj neuložilo; uložte projekt pod jiným jménem.";
        ScriptedAnswers::ForgetShown();
        if (c.storeFirst)
        {
            // Refused, naming the working copy, when it would read or write it through the link:
            // its dialog then stays open.
            const bool refused = c.name == m_working;
            EXPECT_EQ(Store(kInput, Fault::None), refused);
            const std::vector<CString> errors = Errors();
            EXPECT_EQ(errors.size(), refused ? 1u : 0u);
            if (refused && !errors.empty())
            {
                EXPECT_NE(errors[0].Find(c.name), -1) << errors[0].str();
            }
            ScriptedAnswers::ForgetShown();
        }
        SendCommand(ID_FILE_SAVE);
        EXPECT_EQ(Errors(), std::vector<CString>{refusal});
        EXPECT_EQ(PlantedFiles::At(name), swapped);
        ExpectElsewhereUntouched();
        ASSERT_EQ(::unlink(name.c_str()), 0);
        ASSERT_EQ(::rename((name + ".pryč").c_str(), name.c_str()), 0);
        AppSettings::Get().Modified.fill(0);
    }
}

// ---- links another user plants --------------------------------------------------------------

namespace
{
// What lies at a file the designer never named to the program: its bytes, mode, owner, inode
// and change time.
std::string StateOf(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    return PlantedFiles::Bytes(path) + " mode " + std::to_string(st.st_mode) + " owner " + std::to_string(st.st_uid) +
           ":" + std::to_string(st.st_gid) + " inode " + std::to_string(st.st_ino) + " changed " +
           std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
}

// Who owns the folder a link is planted in.
enum class FolderOwner
{
    AnotherUser,
    Saver
};

// Where the link lies.
enum class Planted
{
    AtWorkingCopy, // "Dům.XLS" beside the project opened
    AtNewProject,  // "Nový.XLS" of File › New
    AtStart,       // "Nový.XLS" that the program makes at its start, no command given
    AtSaveAsCopy,  // the working copy "Kopie.XLS" of Save As "Kopie.kzn"
    AtProject,     // the project file "Cizí.kzn" opened
    MiddleFolder,  // "mezi" in the path ".../mezi/Jiný.XLS" opened
    BehindOwnLink, // the designer's link "Můj.kzn" leads to another user's link "x.kzn"
    RootsLinkIntoAnotherUsersFolder, // the designer's (root's) link "Můj.kzn" to a project of another user's folder
};

struct LinkRow
{
    const char* what;
    FolderOwner owner;
    mode_t mode;
    Planted planted;
    int answer; // to the question about the name, where one is asked
};

class PlantedLinkTest : public SharedProjectFolderTest
{
protected:
    // A folder of the owner with its mode, holding a copy of the project "Dům.kzn".
    std::string Folder(const LinkRow& row, int index)
    {
        const std::string folder = FolderPath("akce") + "/pole" + std::to_string(index);
        EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0);
        CopyOver(m_project, CString(folder + "/Dům.kzn"));
        if (row.owner == FolderOwner::AnotherUser)
            EXPECT_EQ(::chown(folder.c_str(), AnotherUser::kUser, AnotherUser::kGroup), 0);
        EXPECT_EQ(::chmod(folder.c_str(), row.mode), 0);
        return folder;
    }
    static bool PlantLink(const std::string& target, const std::string& name)
    {
        return AnotherUser::Run([&] { return ::symlink(target.c_str(), name.c_str()) == 0; });
    }
    void Open(const std::string& path)
    {
        ScriptedAnswers::AnswerCommonDialog(IDOK, path.c_str());
        SendCommand(ID_FILE_OPEN);
    }
    // The boxes shown that hold text.
    static bool Shown(const std::string& text)
    {
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            if (box.text.str().find(text) != std::string::npos)
                return true;
        return false;
    }
    static std::string AllShown()
    {
        std::string all;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            all += box.text.str() + "\n";
        return all;
    }
};

const LinkRow kLinkRows[] = {
    {"another user's link at the working copy, his folder 0755, replaced", FolderOwner::AnotherUser, 0755,
     Planted::AtWorkingCopy, IDYES},
    {"another user's link at the working copy, his folder 0777, set aside", FolderOwner::AnotherUser, 0777,
     Planted::AtWorkingCopy, IDNO},
    {"another user's link at the working copy, his sticky folder", FolderOwner::AnotherUser, 01777,
     Planted::AtWorkingCopy, IDYES},
    {"another user's link at the working copy, the saver's folder 0777", FolderOwner::Saver, 0777,
     Planted::AtWorkingCopy, IDYES},
    {"another user's link at the working copy, the saver's sticky folder", FolderOwner::Saver, 01777,
     Planted::AtWorkingCopy, IDNO},
    {"another user's link at Nový.XLS, his folder", FolderOwner::AnotherUser, 0755, Planted::AtNewProject, IDYES},
    {"another user's link at Nový.XLS, the saver's folder", FolderOwner::Saver, 0777, Planted::AtNewProject, IDNO},
    {"another user's link at Nový.XLS of the start, his folder", FolderOwner::AnotherUser, 0777, Planted::AtStart,
     IDYES},
    {"another user's link at the working copy of Save As, his folder", FolderOwner::AnotherUser, 0755,
     Planted::AtSaveAsCopy, IDYES},
    {"another user's link at the working copy of Save As, the saver's folder", FolderOwner::Saver, 01777,
     Planted::AtSaveAsCopy, IDNO},
    {"another user's link at the project's own name, his folder that only he may write", FolderOwner::AnotherUser,
     0755, Planted::AtProject, 0},
    {"another user's link at the project's own name, his folder that others may write", FolderOwner::AnotherUser,
     0777, Planted::AtProject, 0},
    {"another user's link at the project's own name, the saver's folder", FolderOwner::Saver, 0777,
     Planted::AtProject, 0},
    {"another user's link in a middle folder, his folder that only he may write", FolderOwner::AnotherUser, 0755,
     Planted::MiddleFolder, 0},
    {"another user's link in a middle folder, his sticky folder", FolderOwner::AnotherUser, 01777,
     Planted::MiddleFolder, 0},
    {"another user's link in a middle folder, the saver's folder", FolderOwner::Saver, 0777, Planted::MiddleFolder,
     0},
    {"the saver's link to another user's link", FolderOwner::Saver, 0777, Planted::BehindOwnLink, 0},
    {"the saver's link to another user's link, his folder", FolderOwner::AnotherUser, 0777, Planted::BehindOwnLink,
     0},
    {"root's own link into a project of another user's folder", FolderOwner::AnotherUser, 0755,
     Planted::RootsLinkIntoAnotherUsersFolder, 0},
};
} // namespace

// Another user plants links in a folder of his, of the saver's or of root's (the saver runs as
// root here) to the designer's private workbook elsewhere. At a name the program makes itself
// the link is never followed: the question says whose link it is and where it leads, Yes
// replaces the link itself, No sets it aside. At a name the designer chose (the project, a
// folder on the way) another user's link to the designer's private workbook, which he could
// neither read nor write himself, is refused with a message that names it, wherever his link
// lies, and so is root's own link into another user's folder. The designer's file keeps its bytes, mode, owner and
// inode through Open, New, Save As, a store, Save and the program's end, which removes only the
// files it made.
TEST_F(PlantedLinkTest, ALinkIsFollowedOnlyAtANameTheUserChoseAndOnlyTheUsersOwn)
{
    int index = 0;
    for (const LinkRow& row : kLinkRows)
    {
        SCOPED_TRACE(row.what);
        ++index;
        const std::string folder = Folder(row, index);
        const std::string victim = m_elsewhere;
        const std::string victimBefore = StateOf(victim);
        std::string planted;   // the link's name
        std::string opened;    // what File › Open is given
        bool refused = false;  // the program refuses the path
        const auto plant = [&](const std::string& name, const std::string& target)
        {
            planted = name;
            ASSERT_TRUE(PlantLink(target, name));
        };
        ScriptedAnswers::Reset();
        switch (row.planted)
        {
        case Planted::AtWorkingCopy:
            plant(folder + "/Dům.XLS", victim);
            opened = folder + "/Dům.kzn";
            break;
        case Planted::AtNewProject:
        case Planted::AtStart:
        case Planted::AtSaveAsCopy:
            Open(folder + "/Dům.kzn");
            ASSERT_EQ(AppSettings::Get().CurrentProjectPath(), CString(folder + "/Dům.XLS"));
            plant(folder + (row.planted == Planted::AtSaveAsCopy ? "/Kopie.XLS" : "/Nový.XLS"), victim);
            break;
        case Planted::AtProject:
            plant(folder + "/Cizí.kzn", victim);
            opened = planted;
            refused = true;
            break;
        case Planted::MiddleFolder:
            plant(folder + "/mezi", FolderPath("jinde"));
            opened = planted + "/Jiný.XLS";
            refused = true;
            break;
        case Planted::BehindOwnLink:
            plant(folder + "/x.kzn", victim);
            ASSERT_EQ(::symlink(planted.c_str(), (folder + "/Můj.kzn").c_str()), 0);
            opened = folder + "/Můj.kzn";
            refused = true;
            break;
        case Planted::RootsLinkIntoAnotherUsersFolder:
        {
            // The other user's project in his folder is the file that must stay as it is.
            const std::string theirs = folder + "/Dům.kzn";
            ASSERT_EQ(::chown(theirs.c_str(), AnotherUser::kUser, AnotherUser::kGroup), 0);
            opened = FolderPath("akce") + "/Můj" + std::to_string(index) + ".kzn";
            ASSERT_EQ(::symlink(theirs.c_str(), opened.c_str()), 0);
            planted = opened;
            refused = true;
            break;
        }
        }
        const std::string theirsBefore = StateOf(folder + "/Dům.kzn");
        const std::string plantedBefore = PlantedFiles::At(planted);
        ScriptedAnswers::ForgetShown();
        if (row.answer)
            ScriptedAnswers::AnswerBox(row.answer);
        switch (row.planted)
        {
        case Planted::AtNewProject:
            SendCommand(ID_FILE_NEW);
            break;
        case Planted::AtStart:
            Restart({});
            UseTestSettings();
            break;
        case Planted::AtSaveAsCopy:
            ScriptedAnswers::AnswerCommonDialog(IDOK, (folder + "/Kopie.kzn").c_str());
            SendCommand(ID_FILE_SAVE_AS);
            break;
        default:
            Open(opened);
        }
        const std::string shown = AllShown();
        if (row.answer)
        {
            // The question names the link, its owner and where it leads.
            EXPECT_TRUE(Shown("Soubor " + planted + " je odkaz uživatele " + std::to_string(AnotherUser::kUser) +
                              ", který vede na " + victim))
                << shown;
            EXPECT_EQ(AppSettings::Get().CurrentProjectPath(), CString(planted)) << shown;
            EXPECT_FALSE(FileOps::IdentityOfName(planted.c_str()).link);
            if (row.answer == IDNO)
            {
                const std::string aside = planted.substr(0, planted.size() - 4) + " (1).XLS";
                EXPECT_EQ(PlantedFiles::At(aside), plantedBefore);
            }
            // The store and Save write the working copy the program made, nothing through the link.
            ScriptedAnswers::ForgetShown();
            EXPECT_FALSE(Store(kInput, Fault::None)) << AllShown();
            if (row.planted == Planted::AtNewProject || row.planted == Planted::AtStart)
                ScriptedAnswers::AnswerCommonDialog(IDOK, (folder + "/Nový.kzn").c_str());
            SendCommand(ID_FILE_SAVE);
            EXPECT_EQ(Errors(), std::vector<CString>{});
        }
        if (refused)
        {
            EXPECT_TRUE(Shown(opened)) << shown;
            EXPECT_TRUE(Shown("odkaz")) << shown;
            EXPECT_EQ(PlantedFiles::At(planted), plantedBefore);
            EXPECT_NE(AppSettings::Get().CurrentProjectPath(), CString(opened));
            // No copy of the file the link leads to is left beside it.
            if (!opened.ends_with(".XLS"))
                EXPECT_FALSE(FileOps::Exists(ProjectFiles::WorkingCopyOf(CString(opened))));
        }
        EXPECT_EQ(StateOf(victim), victimBefore);
        if (row.planted == Planted::RootsLinkIntoAnotherUsersFolder)
            EXPECT_EQ(StateOf(folder + "/Dům.kzn"), theirsBefore);
        // The program's end removes the files it made, never the designer's file.
        AppSettings::Get().Modified.fill(0);
        Restart({});
        EXPECT_EQ(StateOf(victim), victimBefore);
        ExpectElsewhereUntouched();
        UseTestSettings();
    }
}
