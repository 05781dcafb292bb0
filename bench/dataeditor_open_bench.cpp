// The data editor's File > Open of a catalogue, from the file to the first painted screen: a
// workbook sheet of 65,535 rows x 10 columns and the engine's database file of 100,000 rows x 10
// columns (imported into a new document through the same loading of the view). Counters: the
// command's time, the paint after it, and the column sizing of the loaded table measured again
// on its own, each in wall and processor time. The editor started with the workbook named on its
// command line, to its first painted table, in this process and in a process of its own, beside
// gnumeric's ssconvert turning the same workbook into CSV in its process (the peer runs when
// ssconvert is installed); both comparisons are printed at the end. Then the idle editor: the processor time
// it takes over one second of its event loop with a table open and with none (both should be
// about nothing). Then the first Save after Open on a file system that keeps whole seconds.
// And the editor's File > Save of the 65,535-row workbook just opened, beside its open, against
// ssconvert reading and writing the same workbook in the same run, each in wall and processor
// time, the first apart from the later ones. Part of build/bench/dataeditor_bench.
#include "CommandTimes.h"
#include "CpuAndWall.h"
#include "DataEditorBench.h"
#include "EditorStart.h"
#include "platform/frame/CFrameWnd.h"
#include "platform/frame/FrameIds.h"
#include "platform/frame/CWinApp.h"
#include "platform/ui/CommonDialogs.h"
#include "testing/WholeSecondVolume.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace
{
struct StartFigures
{
    CpuAndWall inProcess, process, ssconvert;
    int rows = 0;
};
StartFigures g_startFigures;

// The workbook's File > Open and File > Save in the editor, each time in order, and ssconvert
// writing the same workbook.
struct SaveFigures
{
    std::vector<CpuAndWall> opens, saves;
    CpuAndWall ssconvert;
    int rows = 0;
};
SaveFigures g_saveFigures;

const CString& Catalogue(const QString& name, const CString& connect)
{
    static QTemporaryDir dir;
    static std::map<QString, CString> written;
    auto found = written.find(name);
    if (found == written.end())
        found = written.emplace(name, DataEditorBench::WriteCatalogue(dir.path() + "/" + name, connect, 100000)).first;
    return found->second;
}

// The processor time of one second of the running editor, as a share of that second.
double IdleShare(CWinApp& app)
{
    const CWinApp::IdleHook idle(app);
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    QElapsedTimer wall;
    const double before = CpuAndWall::ProcessSeconds();
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    return (CpuAndWall::ProcessSeconds() - before) / (wall.nsecsElapsed() / 1e9);
}

void OpenThroughFileOpen(benchmark::State& state, const QString& name, const CString& connect)
{
    const CString& path = Catalogue(name, connect);
    DataEditorBench editor;
    if (!editor.Start())
    {
        state.SkipWithError("the editor did not start");
        return;
    }
    CWnd* frame = editor.app->m_pMainWnd;
    CpuAndWall command, shown, sizing;
    int rows = 0;
    for (auto _ : state)
    {
        CommonDialogScript::AnswerNext(IDOK, path);
        const CpuAndWall::Stopwatch watch;
        command = CpuAndWall::Of([&] { frame->SendMessage(WM_COMMAND, ID_FILE_OPEN); });
        CSobrelDoc* document = editor.LastDocument();
        CGridCtrl* grid = DataEditorBench::TableGrid(document);
        if (!grid)
        {
            state.SkipWithError("the catalogue did not open");
            break;
        }
        const QImage screen = grid->GetClientWidget()->grab().toImage();
        benchmark::DoNotOptimize(screen.width());
        shown = watch.Elapsed();
        state.SetIterationTime(shown.wall);
        rows = grid->GetRowCount() - grid->GetFixedRowCount();
        sizing = CpuAndWall::Of([&] { grid->AutoSize(); });
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
    state.counters["command_s"] = command.wall;
    state.counters["command_cpu_s"] = command.cpu;
    state.counters["paint_s"] = shown.wall - command.wall;
    state.counters["shown_cpu_s"] = shown.cpu;
    state.counters["autosize_s"] = sizing.wall;
    state.counters["autosize_cpu_s"] = sizing.cpu;
    state.counters["rows"] = rows;
    editor.Stop();
}

// Runs the program with its arguments, its output dropped; its wall and processor time (its
// children's included), or a wall time of 0 when it could not run or failed.
CpuAndWall RunProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer wall;
    wall.start();
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {wall.nsecsElapsed() / 1e9, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// The editor started with the workbook on its command line until its table is painted; false
// when it did not start or showed no table.
bool StartAndPaint(const CString& path, CpuAndWall& start, int& rows)
{
    DataEditorBench editor;
    const CpuAndWall::Stopwatch watch;
    CGridCtrl* grid = editor.StartWith(path) ? DataEditorBench::TableGrid(editor.document) : nullptr;
    if (!grid)
        return false;
    const QImage screen = grid->GetClientWidget()->grab().toImage();
    benchmark::DoNotOptimize(screen.width());
    start = watch.Elapsed();
    rows = grid->GetRowCount() - grid->GetFixedRowCount();
    editor.Stop();
    return true;
}

// The editor started with the 65,535-row workbook on its command line, until its table is
// painted: in this process, and in a process of its own (this program run again to start it and
// end), beside ssconvert turning the same workbook into CSV in its process.
void StartWithWorkbook(benchmark::State& state)
{
    const CString& path = Catalogue("katalog.xls", "Excel 8.0");
    CpuAndWall start, process;
    int rows = 0;
    for (auto _ : state)
    {
        if (!StartAndPaint(path, start, rows))
        {
            state.SkipWithError("the editor did not start with the workbook");
            break;
        }
        state.SetIterationTime(start.wall);
        process = RunProgram({QCoreApplication::applicationFilePath().toStdString(), EditorStart::kOption,
                              path.GetString()});
    }
    const QString csv = QFileInfo(QString::fromUtf8(path.GetString())).absolutePath() + "/katalog.csv";
    const CpuAndWall peer = RunProgram({"ssconvert", path.GetString(), csv.toStdString()});
    state.counters["start_s"] = start.wall;
    state.counters["start_cpu_s"] = start.cpu;
    state.counters["rows"] = rows;
    if (process.wall > 0)
    {
        state.counters["process_s"] = process.wall;
        state.counters["process_cpu_s"] = process.cpu;
    }
    if (peer.wall > 0)
    {
        state.counters["ssconvert_s"] = peer.wall;
        state.counters["ssconvert_cpu_s"] = peer.cpu;
        state.counters["peer_over_start_cpu"] = start.cpu > 0 ? peer.cpu / start.cpu : 0;
        state.counters["peer_over_start_wall"] = start.wall > 0 ? peer.wall / start.wall : 0;
        if (process.wall > 0)
        {
            state.counters["peer_over_process_cpu"] = peer.cpu / process.cpu;
            state.counters["peer_over_process_wall"] = peer.wall / process.wall;
        }
    }
    g_startFigures = {start, process, peer, rows};
}

// The 65,535-row workbook opened through File > Open and saved at once through File > Save (its
// cells untouched, so each is written as it was read), a fresh copy each time; then gnumeric's
// ssconvert reading the same workbook and writing it as a workbook of the same kind, as a
// process. The first open and save of the benchmark are printed apart from the later ones.
void OpenAndSaveWorkbook(benchmark::State& state)
{
    const CString& source = Catalogue("katalog.xls", "Excel 8.0");
    DataEditorBench editor;
    if (!editor.Start())
    {
        state.SkipWithError("the editor did not start");
        return;
    }
    CWnd* frame = editor.app->m_pMainWnd;
    SaveFigures figures;
    int copies = 0;
    for (auto _ : state)
    {
        const QString copy = editor.dir.path() + QString("/ulozeny-%1.xls").arg(copies++);
        QFile::copy(QString::fromUtf8(source.GetString()), copy);
        CommonDialogScript::AnswerNext(IDOK, CString(copy.toUtf8().constData()));
        figures.opens.push_back(CpuAndWall::Of([&] { frame->SendMessage(WM_COMMAND, ID_FILE_OPEN); }));
        CSobrelDoc* document = editor.LastDocument();
        CGridCtrl* grid = DataEditorBench::TableGrid(document);
        if (!grid)
        {
            state.SkipWithError("the catalogue did not open");
            break;
        }
        figures.rows = grid->GetRowCount() - grid->GetFixedRowCount();
        const QDateTime before = QFileInfo(copy).lastModified();
        figures.saves.push_back(
            CpuAndWall::Of([&] { document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE); }));
        state.SetIterationTime(figures.saves.back().wall);
        const bool saved = !document->IsModified() && QFileInfo(copy).lastModified() != before;
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
        if (!saved)
        {
            state.SkipWithError("the catalogue was not saved");
            break;
        }
    }
    const QString written = editor.dir.path() + "/ssconvert.xls";
    figures.ssconvert = RunProgram({"ssconvert", "--export-type=Gnumeric_Excel:excel_biff8", source.GetString(),
                                    written.toStdString()});
    if (!figures.saves.empty())
    {
        state.counters["first_open_cpu_s"] = figures.opens.front().cpu;
        state.counters["first_save_cpu_s"] = figures.saves.front().cpu;
        state.counters["save_cpu_s"] = CommandTimes::MedianOf(figures.saves).cpu;
        state.counters["save_s"] = CommandTimes::MedianOf(figures.saves).wall;
        state.counters["open_cpu_s"] = CommandTimes::MedianOf(figures.opens).cpu;
        state.counters["rows"] = figures.rows;
    }
    if (figures.ssconvert.wall > 0)
    {
        state.counters["ssconvert_cpu_s"] = figures.ssconvert.cpu;
        state.counters["ssconvert_s"] = figures.ssconvert.wall;
    }
    g_saveFigures = figures;
    editor.Stop();
}

void PrintSaveFigures()
{
    const SaveFigures& f = g_saveFigures;
    if (f.saves.empty())
        return;
    const auto print = [](const char* what, const std::vector<CpuAndWall>& times) {
        std::printf("  %s: first %.3f s CPU (%.3f s wall)", what, times.front().cpu, times.front().wall);
        if (times.size() > 1)
        {
            const CpuAndWall later = CommandTimes::MedianOf(std::vector<CpuAndWall>(times.begin() + 1, times.end()));
            std::printf(", later (median of %zu) %.3f s CPU (%.3f s wall)", times.size() - 1, later.cpu, later.wall);
        }
        std::printf("\n");
    };
    std::printf("editor's File > Open and File > Save of a workbook of %d rows:\n", f.rows);
    print("open", f.opens);
    print("save", f.saves);
    if (f.ssconvert.wall <= 0)
    {
        std::printf("  ssconvert did not run: no peer\n");
        return;
    }
    std::printf("  ssconvert reading and writing the same workbook as a process %.3f s CPU (%.3f s wall); "
                "ssconvert over the editor's first save in CPU: %.2fx\n",
                f.ssconvert.cpu, f.ssconvert.wall, f.ssconvert.cpu / f.saves.front().cpu);
}

void OpenWorkbookSheet(benchmark::State& state) { OpenThroughFileOpen(state, "katalog.xls", "Excel 8.0"); }
void OpenDatabaseTable(benchmark::State& state) { OpenThroughFileOpen(state, "katalog.mdb", ""); }

void IdleEditor(benchmark::State& state)
{
    DataEditorBench editor;
    if (!editor.Start())
    {
        state.SkipWithError("the editor did not start");
        return;
    }
    double empty = 0, withTable = 0;
    for (auto _ : state)
    {
        empty = IdleShare(*editor.app);
        CommonDialogScript::AnswerNext(IDOK, Catalogue("katalog.xls", "Excel 8.0"));
        editor.app->m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_OPEN);
        withTable = IdleShare(*editor.app);
        state.SetIterationTime(withTable);
        if (CSobrelDoc* document = editor.LastDocument())
            document->OnCloseDocument();
    }
    state.counters["idle_cpu_empty_pct"] = empty * 100;
    state.counters["idle_cpu_table_pct"] = withTable * 100;
    editor.Stop();
}

// The first Save after Open of a catalogue of 2,000 rows, dated long ago, on a file system that
// keeps whole seconds (a memory stick; where the machine lets the benchmark mount one): the
// editor's own read-only mark, set at Open and cleared for the Save, is no change that a read
// waits out. Counters: the Save's wall and processor time.
void FirstSaveAfterOpenOnAWholeSecondVolume(benchmark::State& state)
{
    const WholeSecondVolume volume;
    if (volume.Folder().empty())
    {
        state.SkipWithError(volume.WhyNot().c_str());
        return;
    }
    const CString path = DataEditorBench::WriteCatalogue(
        QString::fromStdString(volume.Folder() + "/katalog.xls"), "Excel 8.0", 2000);
    DataEditorBench editor;
    if (!editor.Start())
    {
        state.SkipWithError("the editor did not start");
        return;
    }
    CpuAndWall save;
    for (auto _ : state)
    {
        const timespec past[2] = {{1600000000, 0}, {1600000000, 0}};
        ::utimensat(AT_FDCWD, path.GetString(), past, 0);
        CommonDialogScript::AnswerNext(IDOK, path);
        editor.app->m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_OPEN);
        CSobrelDoc* document = editor.LastDocument();
        CGridCtrl* grid = DataEditorBench::TableGrid(document);
        if (!grid)
        {
            state.SkipWithError("the catalogue did not open");
            break;
        }
        grid->SetItemText(1, 1, "Kotel");
        document->SetModifiedFlag();
        save = CpuAndWall::Of([&] { document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE); });
        state.SetIterationTime(save.wall);
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
    state.counters["save_s"] = save.wall;
    state.counters["save_cpu_s"] = save.cpu;
    editor.Stop();
}
} // namespace

const char* EditorStart::RequestedWorkbook(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], kOption) == 0)
            return argv[i + 1];
    return nullptr;
}

int EditorStart::StartAndEnd(const char* workbook)
{
    CpuAndWall start;
    int rows = 0;
    return StartAndPaint(CString(workbook), start, rows) && rows > 0 ? 0 : 1;
}

void EditorStart::PrintFigures()
{
    PrintSaveFigures();
    const StartFigures& f = g_startFigures;
    if (f.inProcess.wall <= 0)
        return;
    std::printf("editor start with a workbook of %d rows to its painted table: in this process %.3f s CPU "
                "(%.3f s wall)",
                f.rows, f.inProcess.cpu, f.inProcess.wall);
    if (f.process.wall > 0)
        std::printf(", as a process %.3f s CPU (%.3f s wall)", f.process.cpu, f.process.wall);
    else
        std::printf(", as a process: did NOT start");
    std::printf("\n");
    if (f.ssconvert.wall <= 0)
    {
        std::printf("ssconvert did not run: no peer\n");
        return;
    }
    std::printf("ssconvert as a process %.3f s CPU (%.3f s wall); ssconvert over the editor in CPU: "
                "%.2fx in this process",
                f.ssconvert.cpu, f.ssconvert.wall, f.ssconvert.cpu / f.inProcess.cpu);
    if (f.process.wall > 0)
        std::printf(", %.2fx as processes", f.ssconvert.cpu / f.process.cpu);
    std::printf("\n");
}

BENCHMARK(OpenAndSaveWorkbook)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(OpenWorkbookSheet)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(OpenDatabaseTable)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(StartWithWorkbook)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(IdleEditor)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(FirstSaveAfterOpenOnAWholeSecondVolume)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
