// CData::Copy of a whole workbook as its sheets grow in number: 64, 128 and 255 small sheets
// (three rows of five columns each), and 8 sheets of 10,000 rows, so that the time a cell
// copied is seen beside the time a sheet. CPU beside wall time; the copy is to take time in
// proportion to the cells copied, 255 small sheets well under a second.
#include "CpuAndWall.h"

#include "datalib/CData.h"
#include "platform/dao/Workbook.h"
#include "platform/dao/WorkbookFile.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

// The five columns each sheet gets; the cell counts below take it as the width, with the header
// row, so 255 sheets of 3 rows make 255 × 4 × 5 = 5,100 cells.
constexpr int kColumns = 5;

// Builds the workbook in memory: sheets named List1, List2 and on, row 0 the header and rows 1 to
// rows the data. The name column numbers on across sheets (s × rows + r), so with 3 rows the
// second sheet starts at "těleso 4".
workbook::Workbook SheetsBook(int sheets, int rows)
{
    workbook::Workbook book;
    for (int s = 0; s < sheets; ++s)
    {
        workbook::Worksheet& sheet = book.AddSheet("List" + std::to_string(s + 1));
        sheet.SetText(0, 0, "Název");
        sheet.SetText(0, 1, "Výkon;0");
        sheet.SetText(0, 2, "Plocha;2");
        sheet.SetText(0, 3, "Poznámka");
        sheet.SetText(0, 4, "Platí");
        for (int r = 1; r <= rows; ++r)
        {
            sheet.SetText(r, 0, "těleso " + std::to_string(s * rows + r));
            sheet.SetNumber(r, 1, 500 + r * 10);
            sheet.SetNumber(r, 2, r * 0.25);
            sheet.SetText(r, 3, r % 2 ? "kuchyň" : "pokoj");
            sheet.SetBoolean(r, 4, r % 3 == 0);
        }
    }
    return book;
}

// One argument pair's results; the copies gather over the iterations, and sheets and rows are kept
// so the printout can count the cells again.
struct Figure
{
    int sheets = 0;
    int rows = 0;
    std::vector<CpuAndWall> copies;
};

// A function-local static, so the figures outlive the benchmark runs and are read by PrintFigures
// after them; the map's key order prints by sheets, then rows.
std::map<std::pair<int, int>, Figure>& Figures()
{
    static std::map<std::pair<int, int>, Figure> figures;
    return figures;
}

// Takes one member (cpu or wall) of each copy and returns the element at size / 2 of the sorted
// values: with four values, the third. With no copies it gives 0.
double MedianOf(const std::vector<CpuAndWall>& copies, double CpuAndWall::*part)
{
    std::vector<double> values;
    for (const CpuAndWall& copy : copies)
        values.push_back(copy.*part);
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Arguments: the sheets and the rows of each.
void CopyWorkbook(benchmark::State& state)
{
    const int sheets = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    QTemporaryDir dir;
    const std::string source = dir.filePath("source.xls").toStdString();
    workbook::WriteWorkbook(SheetsBook(sheets, rows), source);
    Figure& figure = Figures()[{sheets, rows}];
    figure.sheets = sheets;
    figure.rows = rows;
    // Numbers the targets copy0.xls, copy1.xls and on, so each copy writes a file of its own.
    int copy = 0;
    for (auto _ : state)
    {
        CData data;
        data.m_bShowErrors = 0;
        if (!data.Open(source.c_str(), "Excel 8.0", 0, 0))
        {
            state.SkipWithError("the workbook did not open");
            return;
        }
        const std::string target = dir.filePath(("copy" + std::to_string(copy++) + ".xls").c_str()).toStdString();
        // Open stays outside the stopwatch; only Copy is timed, and a zero result counts as
        // failure.
        CpuAndWall::Stopwatch watch;
        const int copied = data.Copy(target.c_str(), -1);
        const CpuAndWall took = watch.Elapsed();
        if (!copied)
        {
            state.SkipWithError("the workbook was not copied");
            return;
        }
        state.SetIterationTime(took.wall);
        figure.copies.push_back(took);
    }
    state.counters["cells"] = double(sheets) * (rows + 1) * kColumns;
    state.counters["cpu_ms"] = MedianOf(figure.copies, &CpuAndWall::cpu) * 1e3;
}
BENCHMARK(CopyWorkbook)
    ->Args({64, 3})
    ->Args({128, 3})
    ->Args({255, 3})
    ->Args({8, 10000})
    ->ArgNames({"sheets", "rows"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// CPU microseconds a cell are the median CPU milliseconds × 1e3 over the cells: 100 ms on 5,100
// cells gives about 19.6 µs. Only the 255-sheet, 3-row line is judged against 500 ms.
void PrintFigures()
{
    std::printf("\nCData::Copy of a whole workbook (median of the copies):\n");
    for (const auto& [key, figure] : Figures())
    {
        const double cells = double(figure.sheets) * (figure.rows + 1) * kColumns;
        const double cpu = MedianOf(figure.copies, &CpuAndWall::cpu) * 1e3;
        std::printf("  %3d sheets of %5d rows: CPU %8.1f ms, wall %8.1f ms, %6.2f µs of CPU a cell%s\n", figure.sheets,
                    figure.rows, cpu, MedianOf(figure.copies, &CpuAndWall::wall) * 1e3, cpu * 1e3 / cells,
                    figure.sheets == 255 && figure.rows == 3 ? (cpu < 500 ? "  under 0.5 s: met" : "  OVER 0.5 s: MISSED")
                                                             : "");
    }
}

} // namespace

// A main of its own, so that the figures print after the benchmarks shut down; unrecognised
// arguments end the run with 1 before any benchmark runs.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFigures();
    return 0;
}
