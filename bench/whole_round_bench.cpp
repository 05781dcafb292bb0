// The whole round of a job, driven off screen through the program's commands as the whole-job
// test drives it: a project of 98 rooms opened, its heat losses computed and stored, the losses
// split with the system's gradient, the floor and the wall heating designed with their
// manifolds and bills, the distribution sized, all eleven reports printed into PDF files, the
// project saved, saved under another name, opened again from there and its eleven reports
// printed again. Run on a project of 98 rooms × 6 walls × 2 openings and on one at the model's
// capacity (98 × 19 × 19).
//
// A user waits on a command, not on a round: each command's own time (the median of the
// iterations) is printed after the run, for each project, in processor time and wall time, every
// command of one press but printing marked against 100 ms of processor time (on a shared machine
// the wall time measures the machine's load as well). The heat losses, the split and the floor
// and wall designs take many presses of the user each (the results' "Uložit", a room's split, a
// room's dialog, the manifolds, the bill): their steps, each from the press until the program
// waits for the user again, are printed with their medians and slowest times in both as well,
// each marked by its slowest time against 100 ms; the heat-loss command at the model's capacity
// is marked against 40 ms, its first press after the program started (the capacity project runs
// first) apart from the later ones.
// The first time of each command and step of the session (but printing) is printed apart, its
// processor time and its wall time each beside their goal of 100 ms.
//
// In the same run, on the project the round left, the parts are measured alone:
// - calculation: the heat-loss calculation of the loaded model, the floor design's press on the
//   loaded rooms, the wall design's calculation of its loaded rooms;
// - workbook I/O: one read of the working copy for every command that opens the project (open,
//   heat losses, split, floor, wall, sizing, reopen) and one write for every store (the results,
//   the split, the floor bill and design, the wall bill and design, the sizing, Save, Save As);
// - PDF writing: the eleven reports printed straight from the view, twice.
// One store of the project's workbook as the round left it, as each store of the round ends
// (jet::WorkbookDocument::Save), is timed alone as the command "one store of the workbook".
// The counter "ratio" is the round over the sum of its parts.
//
// With KALVENROD_ROUND_FILES set to a file's path, the run lists there, after every command and
// every step, each file of the round that changed with its SHA-256 (see RoundFiles.h), for
// comparing the files two builds write byte for byte (bench/compare_round_files.sh); the times
// of such a run mean nothing. The profile (config/) is left out: it names the run's own folder.
// With KALVENROD_ROUND_PDF set to a folder, the reports' PDF files of each project are kept
// there, in a folder of the project's size, for comparing them as pictures.

#include "../app/tests/DesignerRoad.h"
#include "CommandTimes.h"
#include "CpuAndWall.h"
#include "MekrBenchProgram.h"
#include "RoundFiles.h"

#include "app/ProgramDialogs.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/FloorDesign.h"
#include "floorwall/WallDesign.h"
#include "floorwall/dialogs/CNavrhStenovky.h"
#include "heatloss/HeatLossCalculation.h"
#include "heatloss/ProjectModel.h"
#include "platform/dao/WorkbookDocument.h"
#include "platform/frame/FrameIds.h"
#include "platform/gdi/PrintJob.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::string PathOf(const std::string& name)
{
    return MekrBenchProgram::PathOf(name);
}

constexpr int kReadsOfARound = 7;
constexpr int kWritesOfARound = 9;
constexpr int kReports = 11;
constexpr int kPrintsOfAReport = 2;
constexpr int kTimedStores = 5;
// The commands of many presses: the user waits on each of their steps, which are timed apart.
const std::vector<std::string> kManyPresses = {"heat loss + Uložit", "split", "floor design", "wall design"};

// The list of the round's files, when the run was asked for one.
RoundFiles* FilesOfTheRound()
{
    static const char* const list = std::getenv("KALVENROD_ROUND_FILES");
    static RoundFiles files(MekrBenchProgram::PathOf(""), list ? list : "", {"pdf", "zapis.xls", "config"});
    return list && files.Opened() ? &files : nullptr;
}

void LookAtTheFiles(const std::string& label)
{
    if (RoundFiles* files = FilesOfTheRound())
        files->Look(label);
}

double Seconds(const std::function<void()>& work)
{
    return CpuAndWall::Of(work).wall;
}

// Every seventh room shares its loss with the wall heating, every fifth with a radiator.
std::vector<DesignerRoad::RoomSplit> Splits()
{
    std::vector<DesignerRoad::RoomSplit> splits;
    for (int room = 1; room < MAX_ROOMS; ++room)
        if (room % 7 == 0 || room % 5 == 0)
            splits.push_back({"1." + std::to_string(room), true, room % 7 == 0, 0.3, room % 5 == 0 ? 0.2 : 0.0});
    return splits;
}

// The designer's steps in the commands of many presses: a step from the user's press to the
// program waiting for the user again, each step's times over every time it was taken.
class StepTimes : public DesignerRoad::StepWatch
{
public:
    void Starts(const char* step) override
    {
        Waits();
        m_step = step;
        m_watch.Start();
    }
    void Waits() override
    {
        if (m_step.empty())
            return;
        m_times.Add(m_step, m_watch.Elapsed());
        LookAtTheFiles(m_step);
        m_step.clear();
    }
    const CommandTimes& Times() const { return m_times; }

private:
    std::string m_step;
    CpuAndWall::Stopwatch m_watch;
    CommandTimes m_times;
};

struct ProjectTimes
{
    std::string project;
    CommandTimes commands;
    StepTimes steps;
};

// The times of every project the benchmark ran, in the order they ran.
std::vector<ProjectTimes>& TimesByProject()
{
    static std::vector<ProjectTimes> times;
    return times;
}

struct Designed
{
    size_t floorCircuits = 0;
    size_t wallCircuits = 0;
};

// The round on a fresh copy of the project, saved as the other project of the same folder and
// opened again from it; the project's PDF files go to the folder.
Designed Round(CWnd& frame, const std::string& project, const std::string& savedAs, const std::string& pdfFolder,
               CommandTimes& times)
{
    using namespace DesignerRoad;
    const auto time = [&times](const std::string& command, const std::function<void()>& work) {
        times.Time(command, work);
        LookAtTheFiles(command);
    };
    ScriptedAnswers::AnswerCommonDialog(IDOK, project.c_str());
    time("open", [&] { Command(frame, ID_FILE_OPEN); });
    time("heat loss + Uložit", [&] { CalculateAndStoreLosses(frame); });
    time("split", [&] { SplitWithGradient(frame, Splits(), "44", "39"); });
    Grid floor;
    time("floor design", [&] { floor = DesignFloor(frame); });
    WallGrids wall;
    time("wall design", [&] { wall = DesignWall(frame); });
    double floorFlow = 0.0, wallFlow = 0.0;
    const int floorColumn = ColumnOf(floor, "mH [kg/hod.]");
    for (size_t row = 1; floorColumn >= 0 && row < floor.size(); ++row)
        floorFlow += std::atof(floor[row][size_t(floorColumn)].GetString());
    const int wallColumn = ColumnOf(wall.circuits, "mH [kg/hod.]");
    for (size_t row = 1; wallColumn >= 0 && row < wall.circuits.size(); ++row)
        wallFlow += std::atof(wall.circuits[row][size_t(wallColumn)].GetString());
    time("sizing", [&] {
        SizeDistribution(frame,
                         {{"Podlahové vytápění", floorFlow, 6.0, 4.5}, {"Stěnové vytápění", wallFlow, 8.0, 4.5}}, 1);
    });
    for (int report = 0; report < kReports; ++report)
        time("report " + std::to_string(report), [&] {
            PrintReport(frame, report, pdfFolder + "/sestava-" + std::to_string(report) + ".pdf");
        });
    time("Save", [&] { Command(frame, ID_FILE_SAVE); });
    ScriptedAnswers::AnswerCommonDialog(IDOK, savedAs.c_str());
    time("Save As", [&] { Command(frame, ID_FILE_SAVE_AS); });
    ScriptedAnswers::AnswerCommonDialog(IDOK, savedAs.c_str());
    time("reopen", [&] { Command(frame, ID_FILE_OPEN); });
    for (int report = 0; report < kReports; ++report)
        time("reprint " + std::to_string(report), [&] {
            PrintReport(frame, report, pdfFolder + "/znovu-" + std::to_string(report) + ".pdf");
        });
    return {floor.size() - 1, wall.circuits.size() - 1};
}

// The calculations of the round alone, on the project as the round left it.
double CalculationSeconds()
{
    auto model = std::make_unique<ProjectModel>(ProjectModel::Instance());
    double seconds = Seconds([&] { CalculateHeatLosses(*model, CalculationSwitches{true, true, true, true}); });
    FloorDesign floor;
    floor.LoadProjectData();
    floor.m_bDesigned = 0;
    floor.m_nUserMode = 0;
    seconds += Seconds([&] { floor.Design(); });
    floor.ClearData();
    CNavrhStenovky wall;
    wall.LoadProjectData();
    seconds += Seconds([&] {
        WallDesign::CalculateRooms(wall.m_rooms, wall.m_dSupplyTemperature, wall.m_dReturnTemperature,
                                   AppSettings::Get().MinimSigmaSten);
    });
    return seconds;
}

double WorkbookSeconds(const std::string& working)
{
    workbook::Workbook book;
    const double read = Seconds([&] { book = workbook::ReadWorkbook(working); });
    const double write = Seconds([&] { workbook::WriteWorkbook(book, PathOf("zapis.xls")); });
    return kReadsOfARound * read + kWritesOfARound * write;
}

// Stores of the workbook at working, each timed as one store.
void TimeStores(const std::string& working, CommandTimes& times)
{
    const std::shared_ptr<jet::WorkbookDocument> document = jet::WorkbookDocument::Acquire(working, false);
    for (int store = 0; store < kTimedStores; ++store)
    {
        document->Touch();
        times.Time("one store of the workbook", [&] { document->Save(); });
    }
}

double PdfSeconds(CMekrView& view, const std::string& pdfFolder)
{
    return Seconds([&] {
        for (int print = 0; print < kPrintsOfAReport; ++print)
            for (int report = 0; report < kReports; ++report)
            {
                view.m_nSestava = report;
                Gdi::RunPrintToFile(view,
                                    QString::fromStdString(pdfFolder + "/primo-" + std::to_string(report) + ".pdf"));
            }
    });
}

// The heat-loss command from the press until its results are shown, against its own target at
// the model's capacity: the first press after the program started apart from the later ones,
// which find the process's memory touched and its caches warm.
void PrintHeatLossCommand(const ProjectTimes& times)
{
    constexpr double kTargetAtCapacity = 40.0;
    const std::vector<CpuAndWall> presses = times.steps.Times().TimesOf("heat loss: command");
    if (presses.empty() || times.project.find(" " + std::to_string(MAX_WALLS - 1) + " walls") == std::string::npos)
        return;
    const auto print = [](const char* which, CpuAndWall t) {
        const double cpu = t.cpu * 1e3;
        std::printf("  %s %.1f ms CPU, %.1f ms wall, %s\n", which, cpu, t.wall * 1e3,
                    cpu <= kTargetAtCapacity ? "at most 40 ms: met" : "OVER 40 ms: MISSED");
    };
    std::printf("\nThe heat-loss command on %s:\n", times.project.c_str());
    print("the first press after the program started:", presses.front());
    if (presses.size() > 1)
    {
        const std::vector<CpuAndWall> later(presses.begin() + 1, presses.end());
        const std::string which = "the later presses (median of " + std::to_string(later.size()) + "):";
        print(which.c_str(), CommandTimes::MedianOf(later));
    }
}

// The first time of each command and step of the session (on the project that ran first, the one
// at the model's capacity) apart from its later times: the first finds the program's code and
// its memory not yet touched. Each first time (but printing) is set beside its goal of 100 ms,
// its processor time and its wall time each, beside the median of the later times in both.
void PrintFirstTimes(const ProjectTimes& times)
{
    constexpr double kGoal = 100.0; // ms, of processor time and of wall time each
    std::printf("\nThe first time of each command and step of the session on %s, apart from the later ones "
                "(goal: under %.0f ms of CPU and of wall time):\n",
                times.project.c_str(), kGoal);
    int cpuMissed = 0, wallMissed = 0;
    const auto met = [kGoal](double seconds) { return seconds * 1e3 < kGoal ? "met" : "MISSED"; };
    const auto print = [&](const std::string& name, const std::vector<CpuAndWall>& all, bool marked) {
        if (all.empty())
            return;
        const CpuAndWall first = all.front();
        const std::string padded = name + std::string(name.size() < 28 ? 28 - name.size() : 0, ' ');
        std::printf("  %s first %7.1f ms CPU %7.1f ms wall", padded.c_str(), first.cpu * 1e3, first.wall * 1e3);
        if (marked)
        {
            std::printf("  goal %.0f ms: CPU %-6s wall %-6s", kGoal, met(first.cpu), met(first.wall));
            cpuMissed += first.cpu * 1e3 >= kGoal;
            wallMissed += first.wall * 1e3 >= kGoal;
        }
        if (all.size() > 1)
        {
            const CpuAndWall later = CommandTimes::MedianOf(std::vector<CpuAndWall>(all.begin() + 1, all.end()));
            std::printf("; later %3zu× %7.1f ms CPU %7.1f ms wall", all.size() - 1, later.cpu * 1e3, later.wall * 1e3);
        }
        std::printf("\n");
    };
    for (const std::string& command : times.commands.Names())
    {
        const bool printing = command.rfind("report", 0) == 0 || command.rfind("reprint", 0) == 0;
        const bool manyPresses =
            std::find(kManyPresses.begin(), kManyPresses.end(), command) != kManyPresses.end();
        print(command, times.commands.TimesOf(command), !printing && !manyPresses);
    }
    for (const std::string& step : times.steps.Times().Names())
        print(step, times.steps.Times().TimesOf(step), true);
    std::printf("  first times over %.0f ms: %d of CPU, %d of wall time\n", kGoal, cpuMissed, wallMissed);
}

void WholeRound(benchmark::State& state)
{
    const std::string generated = MekrBenchProgram::GeneratedProject(int(state.range(0)), int(state.range(1)));
    MekrBenchProgram program;
    if (!program.Started())
    {
        state.SkipWithError("the program did not start");
        return;
    }
    const char* const keptPdf = std::getenv("KALVENROD_ROUND_PDF");
    const std::string pdfFolder =
        keptPdf ? std::string(keptPdf) + "/" + std::to_string(state.range(0)) + "x" + std::to_string(state.range(1))
                : PathOf("pdf");
    QDir().mkpath(QString::fromStdString(pdfFolder));
    double round = 0.0, calculation = 0.0, io = 0.0, pdf = 0.0;
    int n = 0;
    Designed designed;
    const std::string name = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    ProjectTimes& measured = TimesByProject().emplace_back();
    measured.project = "98 rooms × " + std::to_string(state.range(0)) + " walls × " + std::to_string(state.range(1)) +
                      " openings";
    CommandTimes& times = measured.commands;
    DesignerRoad::WatchSteps(&measured.steps);
    for (auto _ : state)
    {
        const std::string project = PathOf("dum-" + name + "-" + std::to_string(n) + ".kzn");
        const std::string savedAs = PathOf("dum-" + name + "-" + std::to_string(n++) + "-jako.kzn");
        QFile::copy(QString::fromStdString(generated), QString::fromStdString(project));
        ScriptedAnswers::Reset();
        const double seconds = Seconds([&] { designed = Round(*program.Frame(), project, savedAs, pdfFolder, times); });
        state.SetIterationTime(seconds);
        round += seconds;
        const std::string working = AppSettings::Get().CurrentProjectPath().str();
        if (QFileInfo(QString::fromStdString(working)).baseName() != QFileInfo(QString::fromStdString(savedAs)).baseName())
            state.SkipWithError("the round did not work in the project it saved as and opened again");
        calculation += CalculationSeconds();
        io += WorkbookSeconds(working);
        TimeStores(working, times);
        pdf += PdfSeconds(program.View(), pdfFolder);
        // The parts' designs change nothing the user made: the next round opens without a question.
        AppSettings::Get().Modified.fill(0);
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            if (box.caption == AppSettings::Get().ErrorCaption())
                state.SkipWithError(("an error on the way: " + box.text.str()).c_str());
    }
    DesignerRoad::WatchSteps(nullptr);
    const double parts = calculation + io + pdf;
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["round_s"] = round / iterations;
    state.counters["calculation_s"] = calculation / iterations;
    state.counters["workbook_io_s"] = io / iterations;
    state.counters["pdf_s"] = pdf / iterations;
    state.counters["ratio"] = parts > 0.0 ? round / parts : 0.0;
    state.counters["floor_circuits"] = double(designed.floorCircuits);
    state.counters["wall_circuits"] = double(designed.wallCircuits);
}
// The project at the model's capacity first: its first heat-loss press is the first of the process.
BENCHMARK(WholeRound)
    ->Args({MAX_WALLS - 1, MAX_OPENINGS - 1})
    ->Args({6, 2})
    ->ArgNames({"walls", "openings"})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    UiTest::EnsureApplication();
    RegisterProgramDialogs();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const ProjectTimes& times : TimesByProject())
    {
        times.commands.Print("the round on " + times.project, kManyPresses);
        times.steps.Times().PrintSteps("Each step of the heat losses, the split and the designs on " + times.project +
                                       ", from the user's press until the program waits again");
        PrintHeatLossCommand(times);
    }
    // The project that ran first holds the first times of the session.
    if (!TimesByProject().empty())
        PrintFirstTimes(TimesByProject().front());
    benchmark::Shutdown();
    return 0;
}
