// The data editor's paste of records as new rows: a catalogue workbook of as many records as are
// pasted (ten columns of texts, reals, dates, Booleans and whole numbers) opened in the editor,
// every record selected whole and copied, pasted at its first row (the paste inserts the records
// as new rows) and the paste undone; at 1,000 and 10,000 records. The paste and its undo are each
// printed at the end of the run beside their goal (1 s at 10,000 records, a tenth of it at 1,000)
// and with their growth in the records. Likewise the deletion of as many records by the command
// and its undo. Part of build/bench/dataeditor_bench.
#include "CpuAndWall.h"
#include "DataEditorBench.h"
#include "GrowthFigures.h"

#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/view/CSobrelView.h"
#include "platform/frame/FrameIds.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// The editor started with a catalogue workbook of the records; its table's view, or null (the
// benchmark skipped) when it did not open.
CSobrelView* OpenCatalogue(DataEditorBench& editor, int records, benchmark::State& state)
{
    const CString path = DataEditorBench::WriteCatalogue(editor.dir.path() + "/katalog.xls", "Excel 8.0", records);
    CGridCtrl* shown = editor.StartWith(path) ? DataEditorBench::TableGrid(editor.document) : nullptr;
    if (!shown || shown->GetRowCount() != records + 1)
    {
        state.SkipWithError("the catalogue did not open");
        return nullptr;
    }
    return editor.document->View();
}

void PasteRecordsAsNewRows(benchmark::State& state)
{
    const int records = int(state.range(0));
    DataEditorBench editor;
    CSobrelView* view = OpenCatalogue(editor, records, state);
    if (!view)
        return;
    CSobrelGrid& grid = *view->Grid();
    const std::string size = std::to_string(records) + " records pasted";
    const double goal = records / 10000.0;
    for (auto _ : state)
    {
        grid.SetSelectedRange(1, 1, records, grid.GetColumnCount() - 1);
        grid.OnEditCopy();
        grid.SetFocusCell(1, 1);
        const CpuAndWall paste = CpuAndWall::Of([&] { view->SendMessage(WM_COMMAND, ID_EDIT_PASTE); });
        if (grid.GetRowCount() != 2 * records + 1)
            state.SkipWithError("the records were not pasted as new rows");
        const CpuAndWall undo = CpuAndWall::Of([&] { view->SendMessage(WM_COMMAND, ID_EDIT_UNDO); });
        if (grid.GetRowCount() != records + 1)
            state.SkipWithError("the paste was not undone");
        state.SetIterationTime(paste.wall + undo.wall);
        GrowthFigures::Add("The paste of records as new rows", size, records, "records", goal, paste);
        GrowthFigures::Add("The undo of that paste", size, records, "records", goal, undo);
    }
    editor.Stop();
}

// The first half of a catalogue of twice as many records as are deleted, deleted by the command
// ("Odstranit řádky"), and the deletion undone.
void DeleteRecords(benchmark::State& state)
{
    const int records = int(state.range(0));
    DataEditorBench editor;
    CSobrelView* view = OpenCatalogue(editor, 2 * records, state);
    if (!view)
        return;
    CSobrelGrid& grid = *view->Grid();
    const std::string size = std::to_string(records) + " records deleted";
    const double goal = records / 10000.0;
    for (auto _ : state)
    {
        grid.SetFocusCell(1, 1);
        grid.SetSelectedRange(1, 1, records, grid.GetColumnCount() - 1);
        const CpuAndWall deletion = CpuAndWall::Of([&] { view->SendMessage(WM_COMMAND, ID_ROW_DELETE); });
        if (grid.GetRowCount() != records + 1)
            state.SkipWithError("the records were not deleted");
        const CpuAndWall undo = CpuAndWall::Of([&] { view->SendMessage(WM_COMMAND, ID_EDIT_UNDO); });
        if (grid.GetRowCount() != 2 * records + 1)
            state.SkipWithError("the deletion was not undone");
        state.SetIterationTime(deletion.wall + undo.wall);
        GrowthFigures::Add("The deletion of records", size, records, "records", goal, deletion);
        GrowthFigures::Add("The undo of that deletion", size, records, "records", goal, undo);
    }
    editor.Stop();
}
} // namespace

BENCHMARK(PasteRecordsAsNewRows)->Arg(1000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteRecordsAsNewRows)->Arg(10000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteRecords)->Arg(1000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteRecords)->Arg(10000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
