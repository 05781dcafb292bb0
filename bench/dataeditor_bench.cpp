// The data editor's save against the engine: a 60,000-row x 10-column table saved through the
// document (grid texts, column sizing, a copy beside the workbook, the replace) and the same
// cells written by the engine directly, in the same run. Counters: both times in seconds and
// their ratio (the document is to cost at most twice the engine).
#include "DataEditorBench.h"
#include "EditorStart.h"
#include "GrowthFigures.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CSobrelDoc.h"
#include "dataeditor/view/CSobrelView.h"
#include "datalib/CData.h"
#include "platform/core/Profile.h"
#include "platform/frame/CDocTemplate.h"
#include "testing/UiTest.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace
{
// Times saving a 60,000-row by 10-column table two ways in the same iteration: through the editor
// document's OnSaveDocument, and by writing the same cells straight through CData in Engine.
// SaveThroughTheDocument starts the editor, fills its grid with the catalogue cells, then times
// each write in turn and reports only the document's time to the benchmark. The counters keep the
// last iteration's times and their ratio. main either starts the editor once on a requested
// workbook or runs the benchmarks and prints the collected figures.
constexpr int kRows = 60000;
constexpr int kColumns = 10;

void Engine(const CString& path)
{
    CData data;
    data.m_bShowErrors = FALSE;
    data.Create(path, "Excel 8.0");
    // Every column is declared before CreateTable; odd columns pass 7 and 8, even ones 10 and 40.
    for (int c = 0; c < kColumns; ++c)
    {
        CString name;
        name.Format("Sloupec%d", c);
        data.AddColBeforeCreateTable(name, c % 2 ? 7 : 10, c % 2 ? 8 : 40, -2);
    }
    data.CreateTable("Data");
    for (int r = 0; r < kRows; ++r)
    {
        data.AddRow();
        for (int c = 0; c < kColumns; ++c)
            data.SetStringValue(c, DataEditorBench::CatalogueCell(r, c), r);
    }
    data.Flush();
    data.Close();
}

void SaveThroughTheDocument(benchmark::State& state)
{
    DataEditorBench editor;
    if (!editor.Start())
    {
        state.SkipWithError("the editor did not start");
        return;
    }
    QTemporaryDir& dir = editor.dir;
    CSobrelDoc* document = editor.document;
    editor.FillTable(kRows, kColumns, DataEditorBench::CatalogueCell);
    document->tableName = "Data$";
    const CString documentPath = (dir.path() + "/dokument.xls").toUtf8().constData();
    const CString enginePath = (dir.path() + "/engine.xls").toUtf8().constData();
    double documentSeconds = 0, engineSeconds = 0;
    for (auto _ : state)
    {
        // Both outputs are deleted first, so each iteration writes fresh files instead of over the
        // previous run's.
        QFile::remove(QString::fromUtf8(LPCTSTR(documentPath)));
        QFile::remove(QString::fromUtf8(LPCTSTR(enginePath)));
        QElapsedTimer timer;
        timer.start();
        document->OnSaveDocument(documentPath);
        documentSeconds = timer.nsecsElapsed() / 1e9;
        timer.restart();
        Engine(enginePath);
        engineSeconds = timer.nsecsElapsed() / 1e9;
        // Under manual timing only the document's save counts as the iteration time; the engine's
        // time goes to the counters.
        state.SetIterationTime(documentSeconds);
    }
    state.counters["document_s"] = documentSeconds;
    state.counters["engine_s"] = engineSeconds;
    // A zero engine time gives 0 instead of dividing; 3 s against 1.5 s gives 2.
    state.counters["ratio"] = engineSeconds > 0 ? documentSeconds / engineSeconds : 0;
    editor.Stop();
}
} // namespace

BENCHMARK(SaveThroughTheDocument)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    // Run again with the start option, the program only starts the editor on that workbook and
    // exits 0 when rows were painted, 1 otherwise.
    if (const char* workbook = EditorStart::RequestedWorkbook(argc, argv))
        return EditorStart::StartAndEnd(workbook);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    EditorStart::PrintFigures();
    GrowthFigures::Print();
    benchmark::Shutdown();
    return 0;
}
