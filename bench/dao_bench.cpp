// The workbook engine against two peers, FreeXL (a C reader, when installed) and python3-xlrd,
// on one 100,000-row x 10-column workbook (two sheets of 50,000 rows: an Excel 8.0 sheet
// holds at most 65,536 rows). The readers run on the file twice: plain:0 as it is, plain:1 with
// its date column formatted as plain numbers (FreeXL turns each date serial into a date day by
// day, which makes it slow on the first file; the second shows its speed otherwise). Each read
// is timed alone, warm (cold:0, right after a read of the same file, its memory at hand) and
// cold (cold:1, the heap given back to the system first, so that the read's memory comes from
// it again); a benchmark reports the median of its reads, in wall and in processor time, and,
// cold, the peak memory of a read against the file's size. At the end the medians are set side
// by side: the engine is to read at least 10 times as fast as xlrd and 1.5 times as fast as
// FreeXL in processor time, warm and cold, a cold read taking at most twice the file's size in
// memory; each figure is marked met or MISSED.
// Then each plain file, this one and one of 1,000,000 rows, is read in fresh processes, the
// engine and FreeXL taking turns (KALVENROD_DAO_ROUNDS rounds, 7 unless set), as a user opening
// a workbook in a program just started meets it.
#include "CpuAndWall.h"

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
// The large workbook of the reads in fresh processes: 1,000,000 rows in 16 sheets.
constexpr int kLargeRows = 1000000;
constexpr int kLargeSheets = 16;

workbook::Workbook MakeBook(bool dates = true, int allRows = kRows, int sheets = kSheets)
{
    workbook::Workbook book;
    for (int s = 0; s < sheets; ++s)
    {
        workbook::Worksheet& sheet = book.AddSheet("Data" + std::to_string(s + 1));
        for (int c = 0; c < kColumns; ++c)
            sheet.SetText(0, c, "Sloupec " + std::to_string(c + 1));
        const int rows = allRows / sheets;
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

// The median processor time of those reads, by the same keys.
std::map<std::string, double>& CpuMedians()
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
    std::vector<double> cpuMilliseconds;
    double peakMb = 0;
    for (auto _ : state)
    {
        if (cold)
            ResetPeakMemory();
        const long before = StatusKb("VmRSS:");
        bool done = false;
        const CpuAndWall took = CpuAndWall::Of([&] { done = read(path); });
        if (!done)
        {
            state.SkipWithError("the workbook could not be read");
            return;
        }
        state.SetIterationTime(took.wall);
        milliseconds.push_back(took.wall * 1000);
        cpuMilliseconds.push_back(took.cpu * 1000);
        peakMb = std::max(peakMb, (StatusKb("VmHWM:") - before) / 1024.0);
    }
    const double median = Median(milliseconds);
    Medians()[Key(reader, plain, cold)] = median;
    CpuMedians()[Key(reader, plain, cold)] = Median(cpuMilliseconds);
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
    state.counters["median_ms"] = median;
    state.counters["cpu_median_ms"] = Median(cpuMilliseconds);
    state.counters["file_MB"] = FileMegabytes();
    if (cold)
    {
        Peaks()[Key(reader, plain, cold)] = peakMb;
        state.counters["peak_MB"] = peakMb;
        state.counters["peak_per_file"] = peakMb / FileMegabytes();
    }
}

bool ReadWithEngine(const std::string& path)
{
    workbook::Workbook book = workbook::ReadWorkbook(path);
    benchmark::DoNotOptimize(book);
    return book.SheetCount() > 0;
}

void BM_ReadWorkbook(benchmark::State& state)
{
    MeasureRead(state, "engine", ReadWithEngine);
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

// ---- Reads in fresh processes -------------------------------------------------------------
// A user opens a workbook in a program just started: each read below runs in a process of its
// own (this program, started again with --read-in-process), the engine and FreeXL alternately,
// on the plain file and on a large one of 1,000,000 rows. A process reads its file twice: cold
// (the first read of the process) and warm (right after). Each read's processor time is taken
// inside the process, apart from its start; the peak is the process's memory at its highest
// over what it held before the first read.

struct ProcessRead
{
    CpuAndWall cold;
    CpuAndWall warm;
    double peakMb = 0;
};

// What a reader gave on a file, one entry a process.
std::map<std::string, std::vector<ProcessRead>>& FreshReads()
{
    static std::map<std::string, std::vector<ProcessRead>> reads;
    return reads;
}

bool ReadWith(const std::string& reader, const std::string& path)
{
#ifdef KALVENROD_HAVE_FREEXL
    if (reader == "FreeXL")
        return ReadWithFreeXl(path);
#endif
    return reader == "engine" && ReadWithEngine(path);
}

// The child's side: reads the file twice and prints "read <cpu s> <wall s>" for each, then
// "peak_kb <n>" for the process's peak over its memory before the first read.
int ReadInThisProcess(const std::string& reader, const std::string& path)
{
    const long before = StatusKb("VmRSS:");
    for (int read = 0; read < 2; ++read)
    {
        bool done = false;
        const CpuAndWall took = CpuAndWall::Of([&] { done = ReadWith(reader, path); });
        if (!done)
            return 2;
        std::printf("read %.6f %.6f\n", took.cpu, took.wall);
    }
    std::printf("peak_kb %ld\n", StatusKb("VmHWM:") - before);
    return 0;
}

bool ReadInFreshProcess(const std::string& reader, const std::string& path, ProcessRead& read)
{
    QProcess child;
    child.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
                {"--read-in-process", QString::fromStdString(reader), QString::fromStdString(path)});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return false;
    std::vector<CpuAndWall> reads;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
    {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "read")
            reads.push_back({words[2].toDouble(), words[1].toDouble()});
        else if (words.size() == 2 && words[0] == "peak_kb")
            read.peakMb = words[1].toDouble() / 1024.0;
    }
    if (reads.size() != 2)
        return false;
    read.cold = reads[0];
    read.warm = reads[1];
    return true;
}

// The large plain workbook, written when first asked for.
const std::string& LargePath()
{
    static const std::string path = []
    {
        const std::string large = Shared().dir.filePath("large.xls").toStdString();
        workbook::WriteWorkbook(MakeBook(false, kLargeRows, kLargeSheets), large);
        return large;
    }();
    return path;
}

double MegabytesOf(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).size() / 1048576.0;
}

// The rounds of fresh processes: KALVENROD_DAO_ROUNDS, else 7.
int Rounds()
{
    const int rounds = qEnvironmentVariableIntValue("KALVENROD_DAO_ROUNDS");
    return rounds > 0 ? rounds : 7;
}

std::vector<std::string> FreshReaders()
{
#ifdef KALVENROD_HAVE_FREEXL
    return {"engine", "FreeXL"};
#else
    return {"engine"};
#endif
}

std::string FileLabel(bool large)
{
    return large ? "1,000,000 rows" : "100,000 rows";
}

// Argument 0: the plain 100,000-row file; 1: the large one. The readers take turns, the one
// that starts a round changing from round to round.
void BM_ReadInFreshProcesses(benchmark::State& state)
{
    const bool large = state.range(0) == 1;
    const std::string& path = large ? LargePath() : Shared().plainPath;
    std::vector<std::string> readers = FreshReaders();
    for (auto _ : state)
        for (int round = 0; round < Rounds(); ++round)
        {
            for (const std::string& reader : readers)
            {
                ProcessRead read;
                if (!ReadInFreshProcess(reader, path, read))
                {
                    state.SkipWithError((reader + " did not read the workbook in a process of its own").c_str());
                    return;
                }
                FreshReads()[reader + "/" + FileLabel(large)].push_back(read);
            }
            std::reverse(readers.begin(), readers.end());
        }
    state.counters["file_MB"] = MegabytesOf(path);
}
BENCHMARK(BM_ReadInFreshProcesses)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kSecond)->Iterations(1);

template <class Value> double MedianOf(const std::vector<ProcessRead>& reads, Value value)
{
    std::vector<double> values;
    for (const ProcessRead& read : reads)
        values.push_back(value(read));
    return Median(values);
}

template <class Value> double SlowestOf(const std::vector<ProcessRead>& reads, Value value)
{
    double slowest = 0;
    for (const ProcessRead& read : reads)
        slowest = std::max(slowest, value(read));
    return slowest;
}

const char* Mark(bool met)
{
    return met ? "met" : "MISSED";
}

// Each file's reads in fresh processes, cold and warm, CPU beside wall time, with the marks
// of the engine's targets: in the median at least 1.5 times as fast as FreeXL in CPU, its
// slowest read never slower than FreeXL's median, its peak at most twice the file.
void PrintFreshReads()
{
    for (const bool large : {false, true})
    {
        const auto engine = FreshReads().find("engine/" + FileLabel(large));
        if (engine == FreshReads().end())
            continue;
        const auto freexl = FreshReads().find("FreeXL/" + FileLabel(large));
        const std::vector<ProcessRead> none;
        const std::vector<ProcessRead>& peer = freexl == FreshReads().end() ? none : freexl->second;
        const double fileMb = MegabytesOf(large ? LargePath() : Shared().plainPath);
        std::printf("\nReads of the plain %s workbook (%.1f MB) in fresh processes, the engine and FreeXL "
                    "alternately, %zu processes each (ms, median and slowest):\n",
                    FileLabel(large).c_str(), fileMb, engine->second.size());
        std::printf("  %-5s %21s %21s %21s %21s %14s\n", "read", "engine CPU", "FreeXL CPU", "engine wall",
                    "FreeXL wall", "FreeXL/engine");
        for (const bool cold : {true, false})
        {
            const auto cpu = [cold](const ProcessRead& read) { return (cold ? read.cold : read.warm).cpu * 1e3; };
            const auto wall = [cold](const ProcessRead& read) { return (cold ? read.cold : read.warm).wall * 1e3; };
            const double engineCpu = MedianOf(engine->second, cpu);
            const double peerCpu = MedianOf(peer, cpu);
            const double ratio = engineCpu > 0 ? peerCpu / engineCpu : 0;
            const double slowest = SlowestOf(engine->second, cpu);
            std::printf("  %-5s %10.1f (%8.1f) %10.1f (%8.1f) %10.1f (%8.1f) %10.1f (%8.1f) %13.2fx\n",
                        cold ? "cold" : "warm", engineCpu, slowest, peerCpu, SlowestOf(peer, cpu),
                        MedianOf(engine->second, wall), SlowestOf(engine->second, wall), MedianOf(peer, wall),
                        SlowestOf(peer, wall), ratio);
            std::printf("        median at least 1.5x FreeXL in CPU: %s; slowest never over FreeXL's median: %s\n",
                        Mark(ratio >= 1.5), Mark(!peer.empty() && slowest <= peerCpu));
        }
        const auto peak = [](const ProcessRead& read) { return read.peakMb; };
        const double enginePeak = SlowestOf(engine->second, peak) / fileMb;
        std::printf("  peak over the file: engine %.2f (largest), FreeXL %.2f; engine at most 2: %s\n", enginePeak,
                    SlowestOf(peer, peak) / fileMb, Mark(enginePeak <= 2.0));
    }
}

// The marks of a row of the comparison: what was measured against its target (a 0 or less is
// a figure not measured, and not marked).
std::string Marks(double xlrdRatio, double freexlRatio, double peakPerFile)
{
    std::string marks;
    const auto add = [&marks](const char* target, double value, bool met)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s%s %.2f: %s", marks.empty() ? "" : "; ", target, value, Mark(met));
        marks += text;
    };
    if (xlrdRatio > 0)
        add("xlrd/engine >= 10", xlrdRatio, xlrdRatio >= 10);
    if (freexlRatio > 0)
        add("FreeXL/engine >= 1.5", freexlRatio, freexlRatio >= 1.5);
    if (peakPerFile > 0)
        add("peak/file <= 2", peakPerFile, peakPerFile <= 2);
    return marks;
}

// The medians side by side: xlrd's read against the engine's warm and cold reads of the same
// file, FreeXL's against the engine's of each file.
void PrintComparison()
{
    const auto median = [](const std::map<std::string, double>& values, const std::string& key) {
        const auto found = values.find(key);
        return found == values.end() ? 0.0 : found->second;
    };
    std::printf("\nMedian reads of the 100,000 x 10 workbook (ms, CPU and wall), and the peak memory of a cold "
                "read against the file's %.1f MB:\n", FileMegabytes());
    std::printf("%-6s %-5s %11s %11s %11s %11s %10s %12s %14s %17s %17s\n", "file", "heap", "engine CPU", "engine wall",
                "FreeXL CPU", "FreeXL wall", "xlrd wall", "xlrd/engine", "FreeXL/engine", "engine peak/file",
                "FreeXL peak/file");
    for (const bool plain : {false, true})
        for (const bool cold : {false, true})
        {
            const std::string engineKey = Key("engine", plain, cold);
            const std::string freexlKey = Key("FreeXL", plain, cold);
            const double engine = median(Medians(), engineKey);
            const double engineCpu = median(CpuMedians(), engineKey);
            const double freexlCpu = median(CpuMedians(), freexlKey);
            const double xlrd = plain ? 0.0 : median(Medians(), Key("xlrd", false, true));
            if (engine <= 0)
                continue;
            const double enginePeak = median(Peaks(), engineKey) / FileMegabytes();
            const double freexlPeak = median(Peaks(), freexlKey) / FileMegabytes();
            const double xlrdRatio = xlrd / engine;
            const double freexlRatio = engineCpu > 0 ? freexlCpu / engineCpu : 0;
            std::printf("%-6s %-5s %11.1f %11.1f %11.1f %11.1f %10.1f %12.1f %14.2f %17.2f %17.2f\n",
                        plain ? "plain" : "dates", cold ? "cold" : "warm", engineCpu, engine, freexlCpu,
                        median(Medians(), freexlKey), xlrd, xlrdRatio, freexlRatio, enginePeak, freexlPeak);
            std::printf("             %s\n", Marks(xlrdRatio, freexlRatio, cold ? enginePeak : -1).c_str());
        }
    std::printf("The engine is to read at least 10 times as fast as xlrd (xlrd/engine >= 10, in wall time: xlrd is "
                "timed inside Python) and 1.5 times as fast as FreeXL (FreeXL/engine >= 1.5, in CPU), warm and cold, a "
                "cold read taking at most twice the file in memory (engine peak/file <= 2); a 0 is a reader or heap "
                "state not measured.\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--read-in-process")
        return ReadInThisProcess(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintComparison();
    PrintFreshReads();
    return 0;
}
