// The heat-loss calculation and the loading of the input sheet on the largest project the
// model holds: 98 rooms × 19 walls × 19 openings (37,338 element rows). The loading is run
// beside a plain read of the same cells through CData by column index. The input table opened
// on a realistic project (98 rooms × 6 walls × 2 openings) and on the largest one, and the
// model rebuilt from its rows after a Delete, on each: the cost a row should stay flat. The input
// table shown as the designer opens it (every stored cell kept to be written back as held), from
// the command until the dialog waits for him, at 98 rooms × 6 walls × 2 openings and at the
// model's capacity: its processor and wall time beside its goal (100 ms and 0.5 s) and its growth
// in the rows, printed at the end of the run; likewise a room deleted in that table (Delete) and a
// bulk change of every opening's height in it.
#include "CpuAndWall.h"
#include "GrowthFigures.h"
#include "InputSheetBook.h"

#include "common/AppSettings.h"
#include "common/RecreateProjectSheet.h"
#include "datalib/CData.h"
#include "heatloss/HeatLossCalculation.h"
#include "heatloss/InputSheet.h"
#include "heatloss/InputSheetLoader.h"
#include "heatloss/ProjectInfoFile.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/dialogs/CDataGridDialog.h"
#include "heatloss/dialogs/CVysledky.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "platform/dao/Workbook.h"
#include "platform/dao/WorkbookFile.h"
#include "platform/ui/CComboBox.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace
{

struct LargestProject
{
    QTemporaryDir dir;
    std::string path = dir.filePath("najvetsi.xls").toStdString();
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();

    LargestProject()
    {
        workbook::WriteWorkbook(ProjectBook(), path);
        model->Header.Te = -15;
        model->Header.B = 6;
        model->Header.p2 = 0.1;
        if (!LoadInputSheet(CString(path), *model).IsEmpty())
            throw std::runtime_error("the largest project does not load");
    }
};

LargestProject& Project()
{
    static LargestProject project;
    return project;
}

// The sheet open in a CData for the loop's iterations.
struct OpenSheet
{
    CData data;
    explicit OpenSheet(const std::string& path)
    {
        if (!data.Open(CString(path), "Excel 8.0", 0, 0) || !data.OpenTable(InputSheet::TableName(), "", 0))
            throw std::runtime_error("the input sheet does not open");
    }
    ~OpenSheet()
    {
        data.CloseTable();
        data.Close();
    }
};

void BM_CalculateLargestProject(benchmark::State& state)
{
    ProjectModel& model = *Project().model;
    const CalculationSwitches switches{true, true, true, true};
    for (auto _ : state)
    {
        const CalculationOutcome outcome = CalculateHeatLosses(model, switches);
        if (outcome.result != 1)
            state.SkipWithError("the calculation stopped");
        benchmark::DoNotOptimize(model.Totals.total);
    }
    state.counters["rooms"] = model.Rooms.count - 1;
}
BENCHMARK(BM_CalculateLargestProject)->Unit(benchmark::kMicrosecond);

// A project-info file of the largest size read (1 MB), all of it one line: a note (a key line
// with "=") or, argument 1, a line without "=" of the letters of the key "ZC", which the reader
// takes off the front one by one.
void BM_ReadProjectInfoOfOneLongLine(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/akce.ini";
    const std::string head = "[ZAKAZKA]\n";
    const std::size_t length = ProjectInfoFile::kMaxBytes - head.size();
    std::string line = "Poznamka=" + std::string(length - 9, 'p');
    if (state.range(0))
        for (std::size_t at = 0; at < length; ++at)
            line[at] = "ZC"[at % 2];
    std::ofstream(path, std::ios::binary) << head << line;
    for (auto _ : state)
    {
        const ProjectInfo info = ProjectInfoFile::ReadProjectInfo(CString(path));
        if (!info.message.IsEmpty())
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(info.note);
    }
}
BENCHMARK(BM_ReadProjectInfoOfOneLongLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The peer: every cell the loader reads, through CData by column index (indices looked up once).
void BM_ReadSheetCellsByIndex(benchmark::State& state)
{
    OpenSheet sheet(Project().path);
    std::array<int, InputSheet::Format> indices;
    for (int column = 0; column < InputSheet::Format; ++column)
        indices[column] = sheet.data.GetColIndex(InputSheet::ColumnName(InputSheet::Column(column)), 0);
    CString text;
    for (auto _ : state)
    {
        std::size_t bytes = 0;
        for (int row = 0; row < sheet.data.m_nRecordCount; ++row)
            for (const int index : indices)
            {
                sheet.data.GetStringValue(index, text, row, -1);
                bytes += text.ByteLength();
            }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = sheet.data.m_nRecordCount;
}
BENCHMARK(BM_ReadSheetCellsByIndex)->Unit(benchmark::kMillisecond);

void BM_LoadInputSheetIntoModel(benchmark::State& state)
{
    OpenSheet sheet(Project().path);
    auto model = std::make_unique<ProjectModel>();
    for (auto _ : state)
    {
        if (!LoadInputSheet(sheet.data, *model).IsEmpty())
            state.SkipWithError("the sheet was refused");
        benchmark::DoNotOptimize(model->Rooms.count);
    }
    state.counters["rows"] = sheet.data.m_nRecordCount;
}
BENCHMARK(BM_LoadInputSheetIntoModel)->Unit(benchmark::kMillisecond);

// A project workbook of 98 rooms with walls × openings, as the project's working copy.
struct InputProject
{
    QTemporaryDir dir;
    std::string path = dir.filePath("projekt.xls").toStdString();
    int rows = 0;

    InputProject(int walls, int openings)
    {
        workbook::WriteWorkbook(ProjectBook(walls, openings), path);
        rows = 1 + (MAX_ROOMS - 1) * (1 + walls * (1 + openings));
        AppSettings::Get().PathBase = CString(path);
        UiTest::EnsureApplication();
    }
};

void PerRow(benchmark::State& state, int rows)
{
    state.counters["rows"] = rows;
    state.counters["per_row"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}

// The table and the model loaded as the input dialog opens (the dialog then ends unseen).
void BM_OpenInputDialog(benchmark::State& state)
{
    InputProject project(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
    {
        CDataGridDialog dialog;
        dialog.m_bLoadOnly = TRUE;
        if (dialog.DoModal() != IDCANCEL)
            state.SkipWithError("the input did not load");
    }
    PerRow(state, project.rows);
}
BENCHMARK(BM_OpenInputDialog)->Args({6, 2})->Args({MAX_WALLS - 1, MAX_OPENINGS - 1})->Unit(benchmark::kMillisecond);

// The input table's steps the designer waits on, each at 98 rooms × 6 walls × 2 openings and at
// the model's capacity (walls and openings its arguments), named so in the figures.
void AtBothSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({6, 2})
        ->Args({MAX_WALLS - 1, MAX_OPENINGS - 1})
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
}

std::string SizeName(int walls)
{
    return walls == MAX_WALLS - 1 ? "capacity: 98 rooms x 19 walls x 19 openings" : "98 rooms x 6 walls x 2 openings";
}

// The input table as the designer opens it, until it waits for him (then cancelled unseen).
void BM_ShowInputTable(benchmark::State& state)
{
    const int walls = int(state.range(0));
    const int openings = int(state.range(1));
    InputProject project(walls, openings);
    const bool capacity = walls == MAX_WALLS - 1;
    const std::string size = SizeName(walls);
    for (auto _ : state)
    {
        CpuAndWall::Stopwatch watch;
        CpuAndWall shown;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog&) {
            shown = watch.Elapsed();
            return IDCANCEL;
        });
        CDataGridDialog dialog;
        if (dialog.DoModal() != IDCANCEL || !dialog.Loaded())
            state.SkipWithError("the input table did not load");
        state.SetIterationTime(shown.wall);
        GrowthFigures::Add("The input table shown", size, project.rows, "rows", capacity ? 0.5 : 0.1, shown);
    }
    ScriptedAnswers::Reset();
    PerRow(state, project.rows);
}
BENCHMARK(BM_ShowInputTable)->Apply(AtBothSizes);

// A step of the designer's in the input table opened on the project (then ended unseen): step
// does it and gives its time and whether it did what it should. Its time is the iteration's and
// goes into the figures under the step's name, beside its goal.
void TimeTableStep(benchmark::State& state, const InputProject& project, const std::string& stepName,
                   double goalSeconds, const char* failure,
                   const std::function<bool(CDataGridDialog&, CpuAndWall&)>& step)
{
    const std::string size = SizeName(int(state.range(0)));
    for (auto _ : state)
    {
        CpuAndWall time;
        bool done = false;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& d) {
            done = step(static_cast<CDataGridDialog&>(d), time);
            return IDCANCEL;
        });
        CDataGridDialog dialog;
        dialog.DoModal();
        if (!done)
            state.SkipWithError(failure);
        state.SetIterationTime(time.wall);
        GrowthFigures::Add(stepName, size, project.rows, "rows", goalSeconds, time);
    }
    ScriptedAnswers::Reset();
    PerRow(state, project.rows);
}

// A room deleted in the input table (Delete, the question answered "Ano"): its rows go and the
// model is rebuilt from the rows left, until the table waits again.
void BM_DeleteRoomInInputTable(benchmark::State& state)
{
    const int walls = int(state.range(0));
    const int openings = int(state.range(1));
    InputProject project(walls, openings);
    TimeTableStep(state, project, "A room deleted in the input table", 0.1, "the room was not deleted",
                  [&](CDataGridDialog& dialog, CpuAndWall& deleted) {
                      const int rows = dialog.m_Grid.GetRowCount();
                      dialog.m_Grid.SetSelectedRange(2, 1, 2, dialog.m_Grid.GetColumnCount() - 1);
                      ScriptedAnswers::AnswerBox(IDYES);
                      dialog.m_Grid.SetFocus();
                      deleted = CpuAndWall::Of([&] {
                          UiTest::PressKey(VK_DELETE);
                          UiTest::ProcessEvents();
                      });
                      return dialog.m_Grid.GetRowCount() == rows - (1 + walls * (1 + openings));
                  });
}
BENCHMARK(BM_DeleteRoomInInputTable)->Apply(AtBothSizes);

// A bulk change in the input table: the height of every opening, 120 mm, to 121 mm (1,176 rows
// at 98 rooms x 6 walls x 2 openings, 35,378 at capacity), from the OK of the bulk change until
// the table waits again (the cells and the model's fields behind them changed).
void BM_BulkChangeInInputTable(benchmark::State& state)
{
    const int walls = int(state.range(0));
    const int openings = int(state.range(1));
    InputProject project(walls, openings);
    const auto choose = [](CDialog& d, int id, const char* text) {
        auto* list = static_cast<CComboBox*>(d.GetDlgItem(id));
        list->SetCurSel(list->FindStringExact(-1, text));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    };
    TimeTableStep(state, project, "A bulk change of every opening's height in the input table",
                  walls == MAX_WALLS - 1 ? 0.5 : 0.1, "the openings were not changed",
                  [&](CDataGridDialog& dialog, CpuAndWall& changed) {
                      CpuAndWall::Stopwatch watch;
                      ScriptedAnswers::OnDialog(IDD_DATA_MENENI, [&](CDialog& bulk) {
                          choose(bulk, IDC_BULK_COLUMN, InputSheet::ColumnName(InputSheet::Height).GetString());
                          choose(bulk, IDC_BULK_OLD_VALUE, "120");
                          bulk.SetDlgItemText(IDC_BULK_NEW_VALUE, "121");
                          watch.Start();
                          UiTest::Click(bulk.GetDlgItem(IDOK));
                          return IDCANCEL;
                      });
                      UiTest::Click(dialog.GetDlgItem(IDC_BULK_CHANGE));
                      changed = watch.Elapsed();
                      const ProjectModel& model = ProjectModel::Instance();
                      return model.Openings.At(MAX_ROOMS - 1, walls, openings).height == 121 &&
                             model.Openings.At(1, 1, 1).height == 121;
                  });
}
BENCHMARK(BM_BulkChangeInInputTable)->Apply(AtBothSizes);

// The model rebuilt from the table's rows, as after a Delete.
void BM_RebuildModelAfterDelete(benchmark::State& state)
{
    InputProject project(int(state.range(0)), int(state.range(1)));
    ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& d) {
        auto& dialog = static_cast<CDataGridDialog&>(d);
        for (auto _ : state)
            dialog.RebuildModelFromGrid();
        return IDCANCEL;
    });
    CDataGridDialog dialog;
    dialog.DoModal();
    PerRow(state, project.rows);
}
BENCHMARK(BM_RebuildModelAfterDelete)->Args({6, 2})->Args({MAX_WALLS - 1, MAX_OPENINGS - 1})->Unit(benchmark::kMillisecond);

// The template project with the largest input sheet, or without an input sheet at all; the
// model holds the largest project's rooms.
struct ResultsProject
{
    QTemporaryDir dir;
    std::string path = dir.filePath("vysledky.xls").toStdString();

    explicit ResultsProject(bool withInput)
    {
        workbook::Workbook book = workbook::ReadWorkbook(std::string(KALVENROD_BIN_DIR) + "/MekrOrig.xls");
        const workbook::Workbook input = ProjectBook();
        for (int i = 0; i < book.SheetCount(); ++i)
            if (book.Sheet(i).Name() == "SeznamV")
                book.RemoveSheet(i--);
        for (int i = 0; i < input.SheetCount() && withInput; ++i)
            if (input.Sheet(i).Name() == "SeznamV")
                book.AddSheet("SeznamV") = input.Sheet(i);
        workbook::WriteWorkbook(book, path);
        AppSettings& settings = AppSettings::Get();
        settings.SetStartValues(0);
        settings.PathBase = CString(path);
        ProjectModel::Instance() = *Project().model;
        UiTest::EnsureApplication();
    }
};

// "Uložit" of the results on the largest project: the rooms' rows of "SeznamM$" with their
// areas for wall heating from the input sheet read once. Its peers: the read of the input
// sheet and the rebuild of the workbook for "SeznamM$"; the save should cost no more than
// twice their sum. Without an input sheet the save is the rewrite of a small workbook.
void BM_SaveResults(benchmark::State& state)
{
    ResultsProject project(state.range(0) != 0);
    for (auto _ : state)
    {
        ScriptedAnswers::OnDialog(IDD_VYSLEDKY, [](CDialog& d) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULTS_SAVE, BN_CLICKED), 0);
            return IDCANCEL;
        });
        CVysledky dialog;
        if (dialog.DoModal() != IDOK)
            state.SkipWithError("the results were not saved");
    }
    AppSettings::Get().Modified.fill(0);
    state.SetLabel(state.range(0) ? "with input sheet" : "results sheet alone");
}
BENCHMARK(BM_SaveResults)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The rewrite of "SeznamM$" alone on the largest project: the workbook rebuilt without its rows.
void BM_RecreateResultsSheet(benchmark::State& state)
{
    ResultsProject project(true);
    for (auto _ : state)
        if (RecreateProjectSheet("SeznamM$") != 0)
            state.SkipWithError("the sheet was not rebuilt");
}
BENCHMARK(BM_RecreateResultsSheet)->Unit(benchmark::kMillisecond);

void BM_ReadInputSheetOnce(benchmark::State& state)
{
    for (auto _ : state)
    {
        InputSheet sheet;
        if (!sheet.ReadWorkbook(CString(Project().path)).IsEmpty())
            state.SkipWithError("the sheet did not read");
        benchmark::DoNotOptimize(sheet.rows.size());
    }
}
BENCHMARK(BM_ReadInputSheetOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    GrowthFigures::Print();
    benchmark::Shutdown();
    return 0;
}
