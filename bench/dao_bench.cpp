// The workbook engine against two peers, FreeXL (a C reader, when installed) and python3-xlrd,
// on one 100,000-row x 10-column workbook (two sheets of 50,000 rows: an Excel 8.0 sheet
// holds at most 65,536 rows). The readers run on the file twice: plain:0 as it is, plain:1 with
// its date column formatted as plain numbers (FreeXL turns each date serial into a date day by
// day, which makes it slow on the first file; the second shows its speed otherwise). Each read
// is timed alone, warm (cold:0, right after a read of the same file, its memory at hand) and
// cold (cold:1, the heap given back to the system first, so that the read's memory comes from
// it again); a benchmark reports the median of its reads and, cold, the peak memory of a read
// against the file's size. At the end the medians are set side by side: the engine is to read
// at least 10 times as fast as xlrd and 1.5 times as fast as FreeXL, warm and cold, a cold read
// taking at most twice the file's size in memory.
#include "platform/dao/LargeBlockResource.h"
#include "platform/dao/WorkbookFile.h"

#include <benchmark/benchmark.h>

#ifdef KALVENROD_HAVE_FREEXL
#include <freexl.h>
#endif

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kRows = 100000;
constexpr int kColumns = 10;
constexpr int kSheets = 2;

workbook::Workbook MakeBook(bool dates = true)
{
    workbook::Workbook book;
    for (int s = 0; s < kSheets; ++s)
    {
        workbook::Worksheet& sheet = book.AddSheet("Data" + std::to_string(s + 1));
        for (int c = 0; c < kColumns; ++c)
            sheet.SetText(0, c, "Sloupec " + std::to_string(c + 1));
        const int rows = kRows / kSheets;
        for (int r = 1; r <= rows; ++r)
        {
            const int n = s * rows + r;
            sheet.SetText(r, 0, "Místnost č. " + std::to_string(n));
            sheet.SetText(r, 1, n % 3 ? "obývací pokoj" : "kuchyň");
            sheet.SetNumber(r, 2, n);
            sheet.SetNumber(r, 3, n * 0.25);
            sheet.SetNumber(r, 4, n / 7.0);
            sheet.SetNumber(r, 5, 20.0 + (n % 5));
            sheet.SetNumber(r, 6, 44000 + n % 1000,
                            dates ? workbook::NumberFormatKind::Date : workbook::NumberFormatKind::General);
            sheet.SetNumber(r, 7, (n % 10000) * 1.5, workbook::NumberFormatKind::Currency);
            sheet.SetBoolean(r, 8, n % 2);
            sheet.SetText(r, 9, "poznámka " + std::to_string(n % 100));
        }
    }
    return book;
}

struct Fixture
{
    QTemporaryDir dir;
    std::string path;
    std::string plainPath;
    workbook::Workbook book = MakeBook();
    Fixture() : path(dir.filePath("bench.xls").toStdString()), plainPath(dir.filePath("plain.xls").toStdString())
    {
        workbook::WriteWorkbook(book, path);
        workbook::WriteWorkbook(MakeBook(false), plainPath);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::string(key).size()));
    return 0;
}

// Memory freed by earlier reads goes back to the system first, the engine's kept blocks too: a
// read that reused it would not show in the peak.
void ResetPeakMemory()
{
    workbook::LargeBlockResource::ReleaseKept();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double FileMegabytes()
{
    return QFileInfo(QString::fromStdString(Shared().path)).size() / 1048576.0;
}

// The median read of each reader, file and heap state ("engine/plain:0/cold:1"), for the
// comparison at the end.
std::map<std::string, double>& Medians()
{
    static std::map<std::string, double> medians;
    return medians;
}

// The peak memory of a cold read of each reader and file, in megabytes, by the same keys.
std::map<std::string, double>& Peaks()
{
    static std::map<std::string, double> peaks;
    return peaks;
}

std::string Key(const std::string& reader, bool plain, bool cold)
{
    return reader + "/plain:" + (plain ? "1" : "0") + "/cold:" + (cold ? "1" : "0");
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Times reads of one of the two files (the benchmark's first argument), warm or cold (the
// second), each alone; reports their median and, cold, the memory a read took at its peak.
template <class Read> void MeasureRead(benchmark::State& state, const std::string& reader, Read read)
{
    const bool plain = state.range(0) == 1;
    const bool cold = state.range(1) == 1;
    const std::string& path = plain ? Shared().plainPath : Shared().path;
    if (!cold && !read(path))
    {
        state.SkipWithError("the workbook could not be read");
        return;
    }
    std::vector<double> milliseconds;
    double peakMb = 0;
    for (auto _ : state)
    {
        if (cold)
            ResetPeakMemory();
        const long before = StatusKb("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        if (!read(path))
        {
            state.SkipWithError("the workbook could not be read");
            return;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000);
        peakMb = std::max(peakMb, (StatusKb("VmHWM:") - before) / 1024.0);
    }
    const double median = Median(milliseconds);
    Medians()[Key(reader, plain, cold)] = median;
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.counters["median_ms"] = median;
    state.counters["file_MB"] = FileMegabytes();
    if (cold)
    {
        Peaks()[Key(reader, plain, cold)] = peakMb;
        state.counters["peak_MB"] = peakMb;
        state.counters["peak_per_file"] = peakMb / FileMegabytes();
    }
}

void BM_ReadWorkbook(benchmark::State& state)
{
    MeasureRead(state, "engine",
                [](const std::string& path)
                {
                    workbook::Workbook book = workbook::ReadWorkbook(path);
                    benchmark::DoNotOptimize(book);
                    return book.SheetCount() == kSheets;
                });
}
// Reads take tens of milliseconds and the machine is shared: enough of them to even out.
BENCHMARK(BM_ReadWorkbook)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"plain", "cold"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

#ifdef KALVENROD_HAVE_FREEXL
// The peer: FreeXL opening the same file and fetching every cell of every sheet.
bool ReadWithFreeXl(const std::string& path)
{
    const void* handle = nullptr;
    bool read = freexl_open(path.c_str(), &handle) == FREEXL_OK;
    unsigned int sheets = 0;
    read = read && freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK;
    std::size_t cells = 0;
    for (unsigned short s = 0; read && s < sheets; ++s)
    {
        unsigned int rows = 0;
        unsigned short columns = 0;
        read = freexl_select_active_worksheet(handle, s) == FREEXL_OK &&
               freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK;
        for (unsigned int r = 0; read && r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c)
            {
                FreeXL_CellValue value;
                read = read && freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK;
                cells += value.type != FREEXL_CELL_NULL;
            }
    }
    freexl_close(handle);
    benchmark::DoNotOptimize(cells);
    return read;
}

void BM_FreeXlReadWorkbook(benchmark::State& state)
{
    MeasureRead(state, "FreeXL", ReadWithFreeXl);
}
// Seconds a read of the file with dates: three of them.
BENCHMARK(BM_FreeXlReadWorkbook)
    ->ArgsProduct({{0}, {0, 1}})
    ->ArgNames({"plain", "cold"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_FreeXlReadWorkbook)
    ->ArgsProduct({{1}, {0, 1}})
    ->ArgNames({"plain", "cold"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
#endif

void BM_WriteWorkbook(benchmark::State& state)
{
    const std::string out = Shared().dir.filePath("written.xls").toStdString();
    for (auto _ : state)
        workbook::WriteWorkbook(Shared().book, out);
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_WriteWorkbook)->Unit(benchmark::kMillisecond)->Iterations(5);

QString DebianPython()
{
    char buffer[256] = {};
    confstr(_CS_PATH, buffer, sizeof buffer);
    for (const QString& dir : QString::fromLatin1(buffer).split(':'))
        if (::access((dir + "/python3").toLocal8Bit().constData(), X_OK) == 0)
            return dir + "/python3";
    return "/usr/bin/python3";
}

// The peer: python3-xlrd opening the same file (the time of the open alone, measured inside
// Python, in a process of its own: a read of xlrd is always cold).
void BM_XlrdReadWorkbook(benchmark::State& state)
{
    const QString script = "import sys, time, xlrd\n"
                           "t = time.perf_counter()\n"
                           "b = xlrd.open_workbook(sys.argv[1])\n"
                           "print(time.perf_counter() - t)\n";
    std::vector<double> milliseconds;
    for (auto _ : state)
    {
        QProcess python;
        python.start(DebianPython(), {"-c", script, QString::fromStdString(Shared().path)});
        if (!python.waitForFinished(600000) || python.exitCode() != 0)
        {
            state.SkipWithError("python3-xlrd did not read the workbook");
            return;
        }
        const double seconds = python.readAllStandardOutput().trimmed().toDouble();
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * 1000);
    }
    const double median = Median(milliseconds);
    Medians()[Key("xlrd", false, true)] = median;
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.counters["median_ms"] = median;
}
BENCHMARK(BM_XlrdReadWorkbook)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The medians side by side: xlrd's read against the engine's warm and cold reads of the same
// file, FreeXL's against the engine's of each file.
void PrintComparison()
{
    const auto median = [](const std::map<std::string, double>& values, const std::string& key) {
        const auto found = values.find(key);
        return found == values.end() ? 0.0 : found->second;
    };
    std::printf("\nMedian reads of the 100,000 x 10 workbook (ms), and the peak memory of a cold read against "
                "the file's %.1f MB:\n", FileMegabytes());
    std::printf("%-8s %-5s %10s %10s %10s %12s %16s %16s %16s\n", "file", "heap", "engine", "FreeXL", "xlrd",
                "xlrd/engine", "FreeXL/engine", "engine peak/file", "FreeXL peak/file");
    for (const bool plain : {false, true})
        for (const bool cold : {false, true})
        {
            const double engine = median(Medians(), Key("engine", plain, cold));
            const double freexl = median(Medians(), Key("FreeXL", plain, cold));
            const double xlrd = plain ? 0.0 : median(Medians(), Key("xlrd", false, true));
            if (engine <= 0)
                continue;
            const double enginePeak = median(Peaks(), Key("engine", plain, cold)) / FileMegabytes();
            const double freexlPeak = median(Peaks(), Key("FreeXL", plain, cold)) / FileMegabytes();
            std::printf("%-8s %-5s %10.1f %10.1f %10.1f %12.1f %16.2f %16.2f %16.2f\n", plain ? "plain" : "dates",
                        cold ? "cold" : "warm", engine, freexl, xlrd, xlrd / engine, freexl / engine, enginePeak,
                        freexlPeak);
        }
    std::printf("The engine is to read at least 10 times as fast as xlrd (xlrd/engine >= 10) and 1.5 times as fast "
                "as FreeXL (FreeXL/engine >= 1.5), warm and cold, a cold read taking at most twice the file in "
                "memory (engine peak/file <= 2); a 0 is a reader or heap state not measured.\n");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintComparison();
    return 0;
}
